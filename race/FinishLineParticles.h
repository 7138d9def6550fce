// race/FinishLineParticles.h — puts the finish line's particles (and whatever hangs under them)
// at the end of the slide: `offset` is given in the frame of the slide's last node, forward
// pointing back up the slide, up along the node's normal. Runs when the scene starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class FinishLineParticles : public Component {
public:
    Vector3 Offset() const { return offset; }
    void SetOffset(const Vector3& value) { offset = value; }

    // Places the object now; nothing happens while it is inactive or no slide with at least two
    // nodes is loaded.
    void Validate();

protected:
    void Start() override { Validate(); }

private:
    Vector3 offset;
};
