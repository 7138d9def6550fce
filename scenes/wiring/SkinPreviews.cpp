// scenes/wiring/SkinPreviews.cpp — the two stages, far below the slide, each a camera and a racer on
// the preview layer: the preview (the shop and the iron-tube offer show the same picture) and
// the icons.
#include "scenes/wiring/SkinPreviews.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "racers/PlayerController.h"
#include "scenes/look/CharacterLook.h"
#include "scenes/look/SkinCatalog.h"
#include "screens/IronTubeView.h"
#include "screens/PreviewCamera.h"
#include "screens/SkinIconPainter.h"
#include "screens/SkinUnlockView.h"
#include "screens/SkinsView.h"

namespace {

// The layer of the stages' racers: only the stages' cameras draw it (the race camera leaves it
// out). No physics body lives on it.
constexpr int PreviewLayer = 5;
// Out of the way of the slide, the scenery and their shadows (the layer keeps the cameras
// apart; the distance keeps anything else that draws everything clear of the stages).
constexpr Vector3 PreviewStagePosition{0, -10000, 0};
constexpr Vector3 IconStagePosition{200, -10000, 0};
// The preview camera, above the racer's line and looking down onto it (the views place the
// racer about ten units ahead, half a unit down).
constexpr Vector3 PreviewEye{0, 2.2f, 0};
constexpr float PreviewPitch = 12;
constexpr float PreviewFieldOfView = 13;
// The icon: the whole racer in its tube from a little above, with room round it so that no edge
// of the square cuts it.
constexpr Vector3 IconRacer{0, 0, 4};
constexpr Vector3 IconEye{0, 1.9f, 0};
constexpr float IconPitch = 15;
constexpr float IconFieldOfView = 29;
constexpr float IconHeading = 200;  // a little turned, as a portrait is

Camera* StageCamera(GameObject& stage, const char* name, Vector3 eye, float pitch, float fieldOfView, int layer) {
    GameObject* object = GameObject::Create(name, &stage.GetTransform());
    object->GetTransform().SetLocalPosition(eye);
    object->GetTransform().SetLocalRotation(Quaternion::Euler(pitch, 0, 0));
    auto* camera = object->AddComponent<Camera>();
    camera->SetFieldOfView(fieldOfView);
    camera->SetClipPlanes(0.5f, 40);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0, 0, 0, 0));  // the popup's backdrop shows round the racer
    camera->SetCullingMask(1u << layer);
    camera->SetAspect(1);
    camera->SetDepth(-10);  // before the race camera, which never shows its picture
    return camera;
}

// A racer dressed by the views, upright on no slide, on the preview layer.
Character* StageRacer(GameObject& stage, const char* name, Vector3 position, int layer) {
    GameObject* racer = GameObject::Create(name, &stage.GetTransform());
    racer->GetTransform().SetLocalPosition(position);
    CharacterLook look = CharacterLook::Build(*racer, {true});
    // The tube stands as path movement would leave it on a level slide.
    look.Tube->GetTransform().SetLocalRotation(CharacterLookOptions().TubeRotationOffset);
    World::WalkHierarchy(racer, true, [layer](GameObject& part) { part.SetLayer(layer); });
    return look.Character;
}

void BuildPreviewStage(int layer) {
    SkinsView* shop = Object::FindFirstObjectByType<SkinsView>(true);
    IronTubeView* offer = Object::FindFirstObjectByType<IronTubeView>(true);
    if (!shop || !shop->previewImage || !shop->previewImage->GetMaterial()) return;
    GameObject* stage = GameObject::Create("SkinPreviewStage");
    stage->GetTransform().SetPosition(PreviewStagePosition);
    Camera* camera = StageCamera(*stage, "SkinPreviewCamera", PreviewEye, PreviewPitch, PreviewFieldOfView, layer);
    const std::shared_ptr<Material>& picture = shop->previewImage->GetMaterial();
    camera->SetTargetTexture(std::dynamic_pointer_cast<RenderTexture>(picture->MainTexture()));
    Character* racer = StageRacer(*stage, "SkinPreviewRacer", {0, shop->previewHeight, shop->previewDepth}, layer);
    auto* preview = camera->GetGameObject().AddComponent<PreviewCamera>();
    preview->racer = &racer->GetTransform();
    preview->images = {shop->previewImage};
    camera->GetGameObject().SetActive(false);
    racer->GetGameObject().SetActive(false);

    shop->skinUICamera = camera;
    shop->skinCharacter = racer;
    if (const PlayerController* player = Object::FindFirstObjectByType<PlayerController>(true)) {
        shop->playerCharacter = player->PlayerCharacter();
    }
    if (const SkinCatalog* catalog = SkinCatalog::Load()) shop->skinCost = catalog->SkinCost;
    if (offer) {
        offer->skinUICamera = camera;
        offer->skinCharacter = racer;
        if (offer->previewImage) {
            offer->previewImage->SetMaterial(picture);
            preview->images.push_back(offer->previewImage);
        }
    }
}

void BuildIconStage(int layer) {
    SkinUnlockView* unlock = Object::FindFirstObjectByType<SkinUnlockView>(true);
    if (!unlock) return;
    GameObject* stage = GameObject::Create("SkinIconStage");
    stage->GetTransform().SetPosition(IconStagePosition);
    auto* painter = stage->AddComponent<SkinIconPainter>();
    painter->iconCamera = StageCamera(*stage, "SkinIconCamera", IconEye, IconPitch, IconFieldOfView, layer);
    painter->iconCharacter = StageRacer(*stage, "SkinIconRacer", IconRacer, layer);
    painter->iconCharacter->GetTransform().SetLocalRotation(Quaternion::Euler(0, IconHeading, 0));
    painter->iconCamera->GetGameObject().SetActive(false);
    painter->iconCharacter->GetGameObject().SetActive(false);
    unlock->iconPainter = painter;
}

}  // namespace

uint32_t PreviewLayerMask() { return 1u << PreviewLayer; }

void BuildSkinPreviews() {
    BuildPreviewStage(PreviewLayer);
    BuildIconStage(PreviewLayer);
}
