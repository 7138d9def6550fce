// race/Slide.cpp — gathering the slide's boosters and ramps.
#include "race/Slide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"

// Sorts the enabled elements under the slide into boosters and ramps, which the randomizer later
// walks. Start clears both lists first, so running it again doesn't double the entries.
void Slide::Start() {
    speedBoosters.clear();
    ramps.clear();
    std::vector<SlideElement*> found;
    for (SlideElement* element : GetGameObject().GetComponentsInChildren<SlideElement>()) {
        if (element->Enabled()) found.push_back(element);
    }
    GameController* game = GameController::Instance();
    // Without a game controller, ramps count as enabled.
    const bool isWaterRampsEnabled = game ? game->GameSettings().IsWaterRampsEnabled : true;
    for (SlideElement* element : found) {
        if (element->Kind() == SlideElementKind::SpeedBooster) {
            speedBoosters.emplace_back(element);
        } else {
            // Switched-off ramps are hidden and also kept out of the list, so randomizing leaves
            // them alone.
            element->GetGameObject().SetActive(isWaterRampsEnabled);
            if (isWaterRampsEnabled) ramps.emplace_back(element);
        }
    }
    if (speedBoosters.empty()) Log::Warning("Speed Booster issue: Array is empty!");
    if (ramps.empty() && isWaterRampsEnabled) Log::Warning("Water Ramp issue: Array is empty!");
}

void Slide::RandomizeWaterRampAndSpeedBoosterPositions(bool overrideHorizontalOnly) {
    // Each element draws its own random numbers, so changing this order changes which element gets
    // which draw.
    for (const Ref<SlideElement>& ramp : ramps) {
        if (ramp) ramp->SetRandomPositionAndHorizontal(overrideHorizontalOnly);
    }
    for (const Ref<SlideElement>& booster : speedBoosters) {
        if (booster) booster->SetRandomPositionAndHorizontal(overrideHorizontalOnly);
    }
}
