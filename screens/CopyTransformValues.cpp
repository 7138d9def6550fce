// screens/CopyTransformValues.cpp — moving and scaling onto the copied widget.
#include "screens/CopyTransformValues.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/PulsingButtonAnimator.h"

void CopyTransformValues::SetCopyTransformValues() {
    RectTransform* own = GetComponent<RectTransform>();
    const Canvas* copiedCanvas = copyTransform ? copyTransform->GetCanvas() : nullptr;
    const Canvas* ownCanvas = own ? own->GetCanvas() : nullptr;
    if (!copiedCanvas || !ownCanvas) return;
    const float ratio = copiedCanvas->ScaleFactor() / ownCanvas->ScaleFactor();
    // A pulsing button pulses about its resting size, so the ratio becomes that size.
    if (auto* pulse = GetComponent<PulsingButtonAnimator>()) pulse->SetOverrideSize(ratio);
    else own->SetLocalScale({ratio, ratio, ratio});
    // Screen pixels are the space both canvases share.
    const Vector2 pixels = copiedCanvas->CanvasToScreenPoint(copyTransform->CanvasPosition());
    own->SetCanvasPosition(ownCanvas->ScreenToCanvasPoint(pixels));
}
