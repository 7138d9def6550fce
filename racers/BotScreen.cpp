// racers/BotScreen.cpp — reading the screens through the UI's own hit test and widgets.
#include "racers/BotScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cctype>
#include <limits>

namespace {

// The shown object at `path` below the first shown object named `within`.
GameObject* ShownAt(std::string_view within, std::string_view path) {
    GameObject* root = GameObject::Find(within);
    if (!root) return nullptr;
    const Transform* found = root->GetTransform().Find(path);
    if (!found) return nullptr;
    GameObject& object = found->GetGameObject();
    return object.ActiveInHierarchy() ? &object : nullptr;
}

// Where a press would reach the object now, when it is a button a press there would reach.
bool ReachablePoint(GameObject& object, Vector2& pixel) {
    const RectTransform* rect = RectTransform::Of(object);
    const PointerHandler* handler = object.GetComponent<PointerHandler>();
    if (!rect || !handler) return false;
    if (!handler->IsInteractable()) return false;  // asked first: the hit test lays the screen out
    const Vector2 centre = rect->ScreenCenter();
    if (EventSystem::HandlerAt(centre) != handler) return false;
    pixel = centre;
    return true;
}

}  // namespace

namespace BotScreen {

bool PressPoint(std::string_view buttonName, Vector2& pixel) {
    // Kept between calls: the bot looks every frame it is off the race.
    static std::vector<GameObject*> named;
    GameObject::FindAll(buttonName, named);
    for (GameObject* object : named) {
        if (ReachablePoint(*object, pixel)) return true;
    }
    return false;
}

bool FirstPressPoint(const std::vector<std::string>& names, size_t& which, Vector2& pixel) {
    for (which = 0; which < names.size(); ++which) {
        if (PressPoint(names[which], pixel)) return true;
    }
    return false;
}

bool CanPress(std::string_view buttonName) {
    Vector2 pixel;
    return PressPoint(buttonName, pixel);
}

std::optional<std::string> Label(std::string_view within, std::string_view path) {
    GameObject* object = ShownAt(within, path);
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    if (!text || !text->IsActiveAndEnabled()) return std::nullopt;
    return text->GetText();
}

bool IsShown(std::string_view within, std::string_view path) { return ShownAt(within, path) != nullptr; }

std::optional<int> NumberIn(std::string_view text) {
    long long value = 0;
    bool hasDigit = false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        hasDigit = true;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    if (!hasDigit) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace BotScreen
