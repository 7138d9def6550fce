// race/SpeedBoosterArrowPlacer.cpp — placing one arrow, and stepping aside at run time.
#include "race/SpeedBoosterArrowPlacer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// Stamps out arrows from a template with the placer's own position, turn, scale and tint. Waking
// switches the placer's object off, while PlaceArrow works from the stored values alone.
void SpeedBoosterArrowPlacer::Awake() { GetGameObject().SetActive(false); }

GameObject* SpeedBoosterArrowPlacer::PlaceArrow(Transform& parent) const {
    if (!speedBoosterArrow) return nullptr;
    GameObject* arrow = Object::Instantiate(*speedBoosterArrow, &parent);
    arrow->GetTransform().SetLocalPositionAndRotation(localPosition, localRotation);
    arrow->GetTransform().SetLocalScale(localScale);
    // Multiplying by white changes nothing, so the materials are not cloned.
    if (color == Color::White()) return arrow;
    for (MeshRenderer* renderer : arrow->GetComponentsInChildren<MeshRenderer>(true)) {
        std::vector<std::shared_ptr<Material>> tinted;
        for (const std::shared_ptr<Material>& m : renderer->Materials()) {
            // The tint goes on a clone, leaving the template's shared material as it was. An empty
            // slot stays empty to keep the material order.
            auto copy = m ? m->Clone() : nullptr;
            if (copy) copy->SetColor(copy->GetColor() * color);
            tinted.push_back(std::move(copy));
        }
        renderer->SetMaterials(std::move(tinted));
    }
    return arrow;
}
