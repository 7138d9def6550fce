// scenes/wiring/PublishingObjects.h — the main scene's publishing objects: the analytics bound to the
// level events and the no-connection message; and the A/B test, which the start-up scene starts.
#pragma once

void BuildAnalytics();
void BuildNoInternetHUD();
// The A/B test's controller and the component it switches, on one object kept for the run.
void BuildABTest();
