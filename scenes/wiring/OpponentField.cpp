// scenes/wiring/OpponentField.cpp — the opponent template and the opponent controller of the main scene.
#include "scenes/wiring/OpponentField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "flow/GameController.h"
#include "racers/Opponent.h"
#include "racers/OpponentController.h"
#include "scenes/screens/MainScreens.h"
#include "scenes/wiring/RacePrefabs.h"

#include <optional>

namespace {

// The tuning, read once for the run; the built-in values when it cannot be read (the caller
// that needs the content, AddOpponentController, reports that).
const std::optional<OpponentControllerSettings>& LoadedSettings() {
    static const std::optional<OpponentControllerSettings> settings = OpponentControllerSettings::Load();
    return settings;
}

GameObject* FindPart(GameObject& root, std::string_view name) {
    GameObject* found = nullptr;
    World::WalkHierarchy(&root, true, [&](GameObject& part) {
        if (!found && part.Name() == name) found = &part;
    });
    return found;
}

PositionTextType LabelType() {
    const GameController* game = GameController::Instance();
    return game && game->gameSettings.IsOpponentTypeVisible ? PositionTextType::Position : PositionTextType::NickName;
}

}  // namespace

bool OpponentField::LoadContent() { return LoadedSettings().has_value(); }

const Prefab& OpponentField::OpponentTemplate() {
    static const Prefab opponent("Opponent", [](GameObject& root) {
        RacePrefabs::Racer().Build(root);
        root.SetTag("Opponent");
        auto* driver = root.AddComponent<Opponent>();
        driver->Configure(LoadedSettings().value_or(OpponentControllerSettings{}).Opponent);
        driver->crown = FindPart(root, "Crown");
        driver->opponentPositionView = BuildOpponentLabel(root.GetTransform(), LabelType());
    });
    return opponent;
}

OpponentController* OpponentField::AddOpponentController(GameObject& object) {
    if (!LoadedSettings()) return nullptr;
    World::ConstructionScope scope;  // the tuning and template are set before the controller wakes
    auto* controller = object.AddComponent<OpponentController>();
    controller->Configure(*LoadedSettings());
    controller->opponentTemplate = &OpponentTemplate();
    return controller;
}
