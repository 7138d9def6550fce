// race/FinishLineParticles.h — puts the finish line's particles (and whatever hangs under them)
// at the end of the slide: `offset` is given in the frame of the slide's last node, forward
// pointing back up the slide, up along the node's normal. Runs when the scene starts. Its
// celebration (the confetti) plays when the player splashes in on a podium place.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

class Movement;
class ParticleSystem;

class FinishLineParticles : public Component {
public:
    Vector3 Offset() const { return offset; }
    void SetOffset(const Vector3& value) { offset = value; }

    // Places the object now; nothing happens while it is inactive or no slide with at least two
    // nodes is loaded.
    void Validate();

    // The systems that play for a podium finish (stopped until then).
    void SetCelebration(std::vector<Ref<ParticleSystem>> systems) { celebration = std::move(systems); }
    // Plays the celebration when `racer` is the player and its place is 1 to 3; true when it did.
    bool Celebrate(Movement& racer);

protected:
    void Start() override { Validate(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 offset;
    std::vector<Ref<ParticleSystem>> celebration;
    EventSubscription finishLineCrossed;
};
