// scenes/look/EffectLibrary.h — the authored effects of the slide world, from content/effects.json:
// named particle effects (each a set of particle systems under one object, with the object's own
// rotation) and named trails. Pooled effects are built from the templates here; the finish line
// and the racers add the systems of an effect to their own objects.
//
// Effects the game ships: "hit" (two racers bump), "splash" (a racer lands in the pool),
// "ripple" (rings round a finished racer, follows it), "finishLine" (confetti and water jets at
// the finish arch), "spray" (water thrown up behind a tube), "backBump" (the puff of a hit from
// behind). Trails: "wake" (the foam lines behind a tube).
#pragma once

#include <string_view>
#include <vector>

class GameObject;
class ParticleSystem;
class Prefab;
class TrailRenderer;

class EffectLibrary {
public:
    // Reads content/effects.json once; false after logging one line naming the file and the field.
    static bool Load();
    // The template of a named effect: its root carries a ParticleEffect (a RippleParticleEffect
    // for effects that follow a racer) above the systems. Null (after logging) for an unknown name.
    static const Prefab* Template(std::string_view name);
    // Adds the named effect's systems as child objects of `parent`; none play until asked.
    static std::vector<ParticleSystem*> AddSystems(GameObject& parent, std::string_view name);
    // A trail renderer on `object` set up from the named trail; null for an unknown name.
    static TrailRenderer* AddTrail(GameObject& object, std::string_view name);
};
