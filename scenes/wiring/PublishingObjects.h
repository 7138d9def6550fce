// scenes/wiring/PublishingObjects.h — the main scene's publishing objects: the analytics bound to the
// level events and the no-connection message.
#pragma once

void BuildAnalytics();
void BuildNoInternetHUD();
