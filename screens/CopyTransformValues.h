// screens/CopyTransformValues.h — a screen widget that sits on another widget, possibly on another
// canvas: each time it is enabled it moves onto the copied widget's pivot on screen and takes
// the ratio of the two canvases' scale factors as its scale (as its resting size when it pulses).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RectTransform;

class CopyTransformValues : public Component {
public:
    RectTransform* CopyTransform() const { return copyTransform.Get(); }
    void SetCopyTransform(RectTransform* value) { copyTransform = value; }

    // Copies now; nothing happens unless both widgets lie on a canvas.
    void SetCopyTransformValues();

protected:
    void OnEnable() override { SetCopyTransformValues(); }

private:
    Ref<RectTransform> copyTransform;
};
