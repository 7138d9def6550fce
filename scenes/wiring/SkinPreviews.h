// scenes/wiring/SkinPreviews.h — the stages of the skin popups: the preview racer with its camera,
// which the shop and the iron-tube offer show, and the icon racer with its own, which paints the
// skins' icons for the new-skin popup. Build them once the screens, the roster and the player are
// in the scene.
#pragma once

#include <cstdint>

void BuildSkinPreviews();
// The layer bit of the stages' racers, which only the stages' cameras draw.
uint32_t PreviewLayerMask();
