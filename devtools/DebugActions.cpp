// devtools/DebugActions.cpp — the developer tools' actions, each through the game's own services.
#include "devtools/DebugActions.h"

#include "engine/app/RunLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/DateTime.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "progression/ScoreController.h"
#include "progression/TaskController.h"
#include "publishing/NimboWrapper.h"
#include "race/Movement.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "racers/CharacterController.h"
#include "racers/PhysicsCharacter.h"
#include "racers/PhysicsController.h"
#include "racers/PlayerController.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"

#include <fmt/format.h>

#include <string>

namespace {

// The single stored line behind LastLine(). Report overwrites it, so only the newest action's
// outcome is kept, whether it succeeded or not.
RunLocal<std::string>& Last() {
    static RunLocal<std::string> line;
    return line;
}

// Stores and logs the line, then hands `done` back unchanged, so an action can end in one `return
// Report(...)`. Refusals pass through here too, which is how the popup can show why nothing
// happened.
bool Report(bool done, const std::string& what) {
    Last() = "DebugActions: " + what;
    Log::Info(Last().Value());
    return done;
}

// The save's two mirrors in the tuning record follow the store, as at the game controller's creation.
void MirrorSave(GameController& game) {
    // The track level comes from the save record the controller holds, so that record has to be
    // current before this runs. The ads flag is read from the store instead.
    game.GameSettings().TrackLevel = game.SaveSettings().TotalTrackLevel;
    game.GameSettings().AdsEnabled = SaveController::GetAdsEnabled();
}

// False as well when there is no game controller, so callers need no null check of their own.
bool IsIn(GameState state) {
    const GameController* game = GameController::Instance();
    return game && game->GameState() == state;
}

// The flow step runs first and runs in any case; the load itself is skipped when the main scene's
// index is not registered.
void LoadMainScene() {
    GameFlow::Run(FlowStep::UpgradesClearDidUpgradeBeforeRace);
    if (SceneManager::IsRegistered(GameController::MainSceneIndexOffset))
        SceneManager::LoadScene(GameController::MainSceneIndexOffset);
}

}  // namespace

bool DebugActions::ResetProgress() {
    // The store is reset first, and the fresh record it returns is what the running controller
    // gets. Without a controller the store alone is reset.
    const SaveSettings fresh = SaveController::ResetSave();
    if (GameController* game = GameController::Instance()) {
        // Set before MirrorSave, which copies the track level out of this record.
        game->SetSaveSettings(fresh);
        MirrorSave(*game);
    }
    LoadMainScene();
    return Report(true, "progress reset to a first run; the main scene reloads");
}

bool DebugActions::ResetSettingsAndProgress() {
    // Unlike ResetProgress this cannot work on the store alone: the reset is the controller's own,
    // so without one it returns before touching anything or reloading.
    GameController* game = GameController::Instance();
    if (!game) return Report(false, "no game controller: the tuning and progress were not reset");
    game->ResetDefaultGameSettings();
    LoadMainScene();
    return Report(true, "tuning back to its authored values and progress reset; the main scene reloads");
}

bool DebugActions::ReloadMainScene() {
    LoadMainScene();
    return Report(true, "the main scene reloads");
}

bool DebugActions::SwitchToTrack(int number) {
    const TrackController* tracks = TrackController::Instance();
    // A count of 0 means the number of tracks is unknown, and then only numbers below 1 are
    // refused. With 12 tracks, 13 is turned down; with no track controller, 13 is accepted.
    const int count = tracks ? tracks->TotalTrackAmount() : 0;
    if (number < 1 || (count > 0 && number > count)) {
        return Report(false, fmt::format("there is no track {} (tracks 1 to {})", number, count));
    }
    if (GameController* game = GameController::Instance()) {
        game->SaveSettings().TotalTrackLevel = number;
        game->SaveCurrentSettings();
    } else {
        // With no controller holding the record, the saved one is loaded, changed in one field and
        // written back, so its other fields keep their values.
        SaveSettings saved = SaveController::Load();
        saved.TotalTrackLevel = number;
        SaveController::Save(saved);
    }
    LoadMainScene();
    return Report(true, fmt::format("track level {}: track {} loads with the main scene", number, number));
}

bool DebugActions::AddPoints(int count) {
    if (count < 1) return Report(false, fmt::format("{} points: nothing added", count));
    // The score controller does the adding when there is one; otherwise the amount goes straight
    // to the store. AddTrophies follows the same pattern.
    ScoreController* score = ScoreController::Instance();
    if (score) {
        score->AddTotalPoints(count);
    } else {
        SaveController::AddPoints(count);
    }
    // The balance is read from the store after the add call has returned, whichever path was
    // taken.
    return Report(true, fmt::format("added {} points (balance {})", count, SaveController::GetPointCount()));
}

bool DebugActions::AddTrophies(int count) {
    if (count < 1) return Report(false, fmt::format("{} trophies: nothing added", count));
    ScoreController* score = ScoreController::Instance();
    if (score) {
        score->AddTotalTrophies(count);
    } else {
        SaveController::AddTrophies(count);
    }
    return Report(true, fmt::format("added {} trophies (balance {})", count, SaveController::GetTrophyCount()));
}

bool DebugActions::ToggleAds() {
    // Worked out once, before the store's flag changes, because the façade, the tuning record and
    // the message below all follow this one value.
    const bool turnOn = !SaveController::GetAdsEnabled();
    if (turnOn) {
        SaveController::EnableAds();
    } else {
        SaveController::DisableAds();
    }
    NimboWrapper* nimbo = NimboWrapper::Instance();
    // The façade's switch has the opposite sense: it disables, so turning advertising on passes
    // false.
    if (nimbo) nimbo->SetDebugDisableAds(!turnOn);
    if (GameController* game = GameController::Instance()) game->GameSettings().AdsEnabled = turnOn;
    // The banner follows at once where the game shows one (the start menu and the results).
    if (IsIn(GameState::Start) || IsIn(GameState::Score)) GameFlow::Run(FlowStep::BannerShowIfAdsEnabled);
    return Report(true, turnOn ? "advertising on" : "advertising off");
}

bool DebugActions::UnlockAllSkins() {
    const CharacterController* roster = CharacterController::Instance();
    if (!roster || roster->PlayerSkins().empty()) return Report(false, "no skin catalogue loaded: nothing unlocked");
    int tubes = 0;
    const auto& skins = roster->PlayerSkins();
    for (size_t skin = 0; skin < skins.size(); ++skin) {
        const int count = static_cast<int>(skins[skin].TubeMaterials.size());
        for (int tube = 0; tube < count; ++tube) SaveController::SaveUnlockedSkin(static_cast<int>(skin), tube);
        // A skin without tubes of its own is owned with its first.
        if (count == 0) SaveController::SaveUnlockedSkin(static_cast<int>(skin), 0);
        // Counts only tubes the skins list themselves. Skins with 3, 0 and 2 tubes save 3 + 1 + 2
        // = 6 unlocks but add up to 5 here.
        tubes += count;
    }
    return Report(true, fmt::format("unlocked {} skins and {} tubes", skins.size(), tubes));
}

bool DebugActions::MoveTaskDrawBackADay() {
    // The draw time is stored as a tick count in text. A missing key reads as "0", which the check
    // below treats as never drawn, just like text that does not parse.
    const std::string stored = HCKeyStore::GetString(TaskController::LastTaskDateKeyStoreKey, "0");
    const std::optional<DateTime> last = DateTime::ParseTicks(stored, DateTimeKind::Local);
    if (!last || last->Ticks() == 0) return Report(false, "no tasks drawn yet: the next race set-up draws them");
    const DateTime earlier = *last - TimeSpan::FromDays(1);
    HCKeyStore::SetString(TaskController::LastTaskDateKeyStoreKey, std::to_string(earlier.Ticks()));
    TaskController* tasks = TaskController::Instance();
    if (tasks && IsIn(GameState::Start)) {
        // Has to follow the write above, so that the controller works from the earlier date.
        // Outside the start menu only the stored date changes.
        tasks->Initialize();
        return Report(true, "task draw time a day earlier: tasks drawn anew if the set was due");
    }
    return Report(true, "task draw time a day earlier: the next race set-up draws anew if due");
}

bool DebugActions::FinishRaceNow() {
    if (!IsIn(GameState::Race)) return Report(false, "no race running: nothing to finish");
    const PlayerController* player = PlayerController::Instance();
    const PhysicsController* plane = PhysicsController::Instance();
    const TrackController* tracks = TrackController::Instance();
    // Each lookup falls back to null when the one before it found nothing, so the single check
    // below covers the whole chain.
    Movement* movement = player ? player->Movement() : nullptr;
    const Slide* slide = tracks && tracks->Track() ? tracks->Track()->Slide() : nullptr;
    PhysicsCharacter* body = movement && plane ? plane->GetPhysicsCharacter(*movement) : nullptr;
    // At least two node distances are needed: with fewer, `d.size() - 2` below would wrap around
    // to a huge index.
    if (!body || !body->Body() || !slide || !slide->NodeDistances() || slide->NodeDistances()->size() < 2) {
        return Report(false, "the player's racer or the slide is missing: nothing finished");
    }
    // Between the last two nodes: the player control's finish check fires on the next frame.
    const std::vector<float>& d = *slide->NodeDistances();
    // Halfway between the last two nodes: distances of 400 and 410 give 405.
    const float distance = 0.5f * (d[d.size() - 2] + d[d.size() - 1]);
    // Distance down the slide is negative y on the race plane, so 405 becomes y = -405. x is kept,
    // so the racer does not shift sideways.
    body->Body()->SetPosition({body->Body()->Position().x, -distance});
    return Report(true, fmt::format("the player's racer put at the finish, {:.0f} down the slide", distance));
}

// A reference, not a copy: the text may change with the next action, so copy it to keep it.
const std::string& DebugActions::LastLine() { return Last().Value(); }
