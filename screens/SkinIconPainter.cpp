// screens/SkinIconPainter.cpp — one icon a frame, each in the frame it was first asked for.
#include "screens/SkinIconPainter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "screens/PreviewCamera.h"

// Hands out one cached material per skin and fills its picture in afterwards. A first request
// creates the material with its render texture, queues the index and starts the painting routine
// if none is running. The routine shares one camera and one racer between the icons, so it takes a
// single index through set-up, render and put-away before the next.
std::shared_ptr<Material> SkinIconPainter::Icon(int skinIndex) {
    const CharacterController* roster = CharacterController::Instance();
    const int count = roster ? static_cast<int>(roster->PlayerSkins().size()) : 0;
    if (skinIndex < 0 || skinIndex >= count) return nullptr;
    if (icons.size() < static_cast<size_t>(count)) icons.resize(static_cast<size_t>(count));
    std::shared_ptr<Material>& icon = icons[static_cast<size_t>(skinIndex)];
    if (icon) return icon;
    icon = std::make_shared<Material>(ShaderKind::Unlit, "SkinIcon" + std::to_string(skinIndex));
    icon->SetMainTexture(std::make_shared<RenderTexture>(iconSize, iconSize, icon->Name()));
    waiting.push_back(skinIndex);
    // A running routine picks the new index up from the queue; a second one would fight over the
    // single camera and racer.
    if (!isPainting) StartRoutine(PaintWaiting());
    return icon;
}

// Set up in the frame of the request, drawn in its render, put away once it is drawn.
Routine SkinIconPainter::PaintWaiting() {
    isPainting = true;
    while (!waiting.empty()) {
        Prepare(waiting.front());
        // Popped before the wait, so WaitingCount leaves out the icon being drawn.
        waiting.pop_front();
        co_await EndOfFrame();
        Finish();
    }
    isPainting = false;
}

void SkinIconPainter::Prepare(int skinIndex) {
    CharacterController* roster = CharacterController::Instance();
    if (!roster || !iconCamera || !iconCharacter) return;
    const auto& texture = icons[static_cast<size_t>(skinIndex)]->MainTexture();
    // The unchecked cast holds because Icon gives these materials a RenderTexture as their main
    // texture.
    iconCamera->SetTargetTexture(std::static_pointer_cast<RenderTexture>(texture));
    roster->ChangeCharacterSkin(*iconCharacter, roster->PlayerSkins()[static_cast<size_t>(skinIndex)].Initialize(0, false),
                                false);
    iconCharacter->SetCharacterScale(1);  // the portrait's framing, whatever size the races use
    PreviewCamera::FaceTheSun(GetTransform(), sunAngle);
    iconCharacter->GetGameObject().SetActive(true);
    iconCamera->GetGameObject().SetActive(true);
}

void SkinIconPainter::Finish() {
    if (iconCamera) iconCamera->GetGameObject().SetActive(false);
    if (iconCharacter) iconCharacter->GetGameObject().SetActive(false);
}
