// scenes/look/WorldEffects.h — puts the slide world's effects onto objects, as an editor would: the
// effect controller with its templates from content/effects.json, and a racer's blob shadow.
// The racer's own particles and wakes come from EffectLibrary ("spray", "backBump", "wake").
#pragma once

#include <cstdint>

class EffectController;
class GameObject;
class ShadowProjector;

// Adds the effect controller (hit, splash and ripple from the effect library) to an object of
// the main scene; its ten of each are made at once, under that object.
EffectController* AddEffectController(GameObject& object);

// Adds a child "Shadow" to a racer object (which carries the racer's Movement) with a blob
// shadow projector that falls on the slide and the pool but not on the racer's own parts
// (objects on the layers in `racerLayers`, a bit mask).
ShadowProjector* AddRacerShadow(GameObject& racer, bool isPlayer, uint32_t racerLayers);
