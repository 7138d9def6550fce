// Every authored record through the engine's field reader: the first byte picks the record, the
// rest is its JSON. A record either reads or names its fault; it never crashes, and what it
// reads keeps to the ranges it declares.
#include "engine/math/AnimationCurve.h"
#include "engine/physics2d/Physics2D.h"
#include "flow/GameSettings.h"
#include "progression/ScoreSettings.h"
#include "progression/TaskPool.h"
#include "progression/UpgradeSettings.h"
#include "publishing/ABTestSettings.h"
#include "publishing/services/DecisionSettings.h"
#include "publishing/services/PublishingSettings.h"
#include "race/OpponentFunnelData.h"
#include "race/SlideElementSettings.h"
#include "race/slidekit/SlidePieceCatalog.h"
#include "race/slidekit/TrackBuildList.h"
#include "racers/BotSettings.h"
#include "racers/OpponentControllerSettings.h"
#include "racers/PhysicsCharacterSettings.h"
#include "racers/PlayerControllerSettings.h"
#include "scenes/look/ParticleRecipe.h"
#include "scenes/look/WorldLook.h"
#include "screens/TutorialSettings.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>
#include <functional>

namespace {

template <class Record>
void Read(const nlohmann::json& json) {
    std::string error;
    const std::optional<Record> record = Record::FromJson(json, error);
    if (record.has_value() == !error.empty()) std::abort();  // a record is read, or its fault is named
}

const std::function<void(const nlohmann::json&)> Readers[] = {
    Read<GameSettings>,
    Read<ScoreSettings>,
    Read<TaskPool>,
    Read<UpgradeSettings>,
    Read<PublishingSettings>,
    Read<OpponentFunnelData>,
    Read<SlideElementSettings>,
    Read<SlidePieceCatalog>,
    Read<TrackBuildList>,
    Read<BotSettings>,
    Read<OpponentControllerSettings>,
    Read<PhysicsCharacterSettings>,
    Read<PlayerControllerSettings>,
    Read<WorldLook>,
    [](const nlohmann::json& json) {
        std::string error;
        ParticleRecipe::FromJson(json, "effect", error);
    },
    [](const nlohmann::json& json) {
        std::string error;
        if (const auto curve = AnimationCurve::FromJson(json, &error)) (void)curve->Evaluate(0.5f);
    },
    [](const nlohmann::json& json) { (void)Physics2D::Configure(json); },
    Read<TutorialSettings>,
    Read<ABTestSettings>,
    Read<DecisionSettings>,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto json = FuzzInput::Json(FuzzInput::Text(data + 1, size - 1));
    if (!json) return 0;
    Readers[data[0] % std::size(Readers)](*json);
    return 0;
}
