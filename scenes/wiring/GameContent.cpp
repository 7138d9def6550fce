// scenes/wiring/GameContent.cpp — reading the authored records.
#include "scenes/wiring/GameContent.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSetupLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "publishing/NetworkCheck.h"
#include "publishing/services/NimboMgr.h"
#include "scenes/look/SkinCatalog.h"
#include "scenes/wiring/OpponentField.h"
#include "scenes/wiring/ProgressionControllers.h"
#include "screens/LocalizationTable.h"


namespace {

// Reads the game's authored records into one process-wide store and hands them out by reference.
// Load works through the groups in a fixed order and stops at the first that fails; the publishing
// and decision settings go straight to the services that use them instead of being kept here. The
// getters for the tuning records fill an empty slot on first use, with default-constructed values
// as the fallback, so they also work without Load. Audio takes two stages: Load parses the
// recipes, and the first call to Music or Sounds turns them into clips.
struct Content {
    GameSettings settings;
    std::optional<AudioRecipes> audioRecipes;
    // Doubles as the marker that RenderAudio has run, for the sounds as well: no value means not
    // yet made, while an empty vector means made with nothing usable.
    std::optional<std::vector<MusicSetup>> music;
    std::vector<SoundSetup> sounds;
    std::optional<PhysicsCharacterSettings> physicsCharacter;
    std::optional<SlideElementSettings> slideElements;
    std::optional<UpgradeSettings> upgrades;
    std::optional<PlayerControllerSettings> playerControl;
    std::optional<BotSettings> bot;
    std::optional<TutorialSettings> tutorial;
    ABTestSettings abTest;
};

// A function-local static is built on the first call, so a getter used early finds the store ready
// whatever the order in which source files initialise.
Content& C() {
    static Content content;
    return content;
}

bool LoadSettings() {
    std::optional<GameSettings> settings = GameSettings::Load();
    if (!settings) return false;
    C().settings = *settings;
    return true;
}

// Only parsed here, so a bad recipe stops start-up; the clips are made when first needed.
bool LoadAudioRecipes() {
    ResourceResult<std::string> text = Resources::LoadText("audio");
    if (!text) {
        Log::Error(text.Error);
        return false;
    }
    std::string error;
    const std::string file = Resources::PathOf("audio").string();
    // The two checks after this need a value, so they cannot replace what Parse wrote to error
    // when it returned none.
    C().audioRecipes = AudioSetupLoader::Parse(*text.Value, file, error);
    // The game plays music and sounds: a file with neither has gone wrong.
    if (C().audioRecipes && C().audioRecipes->MusicSetups.empty()) error = file + ": MusicSetups: is missing or empty";
    else if (C().audioRecipes && C().audioRecipes->SoundSetups.empty()) error = file + ": SoundSetups: is missing or empty";
    // Recipes that parsed but lack music or sounds are dropped here too, so the result is false
    // and RenderAudio can never work from half a set.
    if (!error.empty()) {
        Log::Error(error);
        C().audioRecipes.reset();
    }
    return C().audioRecipes.has_value();
}

void RenderAudio() {
    Content& c = C();
    // Set before the early return, because Music dereferences it and both getters test it. Were it
    // left empty, each later call would render again and append every sound a second time.
    c.music.emplace();
    if (!c.audioRecipes) return;
    // Open without a sound card (headless, or none found), nothing would hear the clips: their names
    // and number are what the game's choices rest on, so a silent set keeps a run the same.
    const bool isHeard = !Audio::IsOpen() || Audio::IsAudible();
    const AudioLibrary library = isHeard ? AudioSetupLoader::Render(*c.audioRecipes) : AudioSetupLoader::Silent(*c.audioRecipes);
    for (const AudioSetup& m : library.Music) {
        const auto type = ParseMusicType(m.Type);
        if (!type || m.Clips.empty()) {
            Log::Error("audio.json: music type '{}' is not one the game plays", m.Type);
            continue;
        }
        // A music type keeps only its first clip, which is why an empty clip list is skipped
        // above; a sound type keeps its whole list.
        c.music->push_back(MusicSetup{*type, m.Clips.front(), m.Volume});
    }
    for (const AudioSetup& s : library.Sounds) {
        const auto type = ParseSoundType(s.Type);
        if (!type) {
            Log::Error("audio.json: sound type '{}' is not one the game plays", s.Type);
            continue;
        }
        c.sounds.push_back(SoundSetup{*type, s.Clips, s.Volume});
    }
}

// The local services' tuning goes straight to them: the manager and the connectivity check.
bool LoadPublishingSettings() {
    std::optional<PublishingSettings> settings = PublishingSettings::Load();
    if (!settings) return false;
    NetworkCheck::SetNetworkCheckUrl(settings->NetworkCheckUrl());
    // The move comes after the URL has been read, since it may leave the local settings emptied.
    NimboMgr::settings = std::move(*settings);
    std::optional<DecisionSettings> decisions = DecisionSettings::Load();
    if (!decisions) return false;
    NimboMgr::decisionSettings = std::move(*decisions);
    std::optional<ABTestSettings> abTest = ABTestSettings::Load();
    if (!abTest) return false;
    C().abTest = std::move(*abTest);
    return true;
}

// The race templates' records; false (after logging) when one is missing or faulty.
bool LoadRaceSettings() {
    // All four are tried before the result is formed, so one faulty record does not keep the
    // others from being read. A failed one leaves its slot empty, and its getter would then try
    // again.
    C().physicsCharacter = PhysicsCharacterSettings::Load();
    C().slideElements = SlideElementSettings::Load();
    C().playerControl = PlayerControllerSettings::Load();
    C().bot = BotSettings::Load();
    return C().physicsCharacter && C().slideElements && C().playerControl && C().bot;
}

bool LoadUpgradeSettings() {
    C().upgrades = UpgradeSettings::Load();
    return C().upgrades.has_value();
}

bool LoadTutorialSettings() {
    C().tutorial = TutorialSettings::Load();
    return C().tutorial.has_value();
}

}  // namespace

// Every file the game reads later is read here too, so that a bad one stops start-up.
bool GameContent::Load() {
    // The && chain runs left to right, so after a failure the remaining files are not read. For
    // the localization table only the success of the load counts here; the table itself is not
    // kept.
    return LoadSettings() && LoadAudioRecipes() && LoadPublishingSettings() && SkinCatalog::Load() != nullptr &&
           LoadRaceSettings() && LoadUpgradeSettings() && LoadTutorialSettings() &&
           ProgressionControllers::LoadContent() && OpponentField::LoadContent() &&
           LocalizationTable::Load("Localization").has_value();
}

// The result of the first read is stored even when it is the fallback, so an unreadable file is
// not tried again on each call. The reference points into the store, so a later Load changes what
// it refers to.
const PhysicsCharacterSettings& GameContent::PhysicsCharacter() {
    std::optional<PhysicsCharacterSettings>& s = C().physicsCharacter;
    if (!s) s = PhysicsCharacterSettings::Load().value_or(PhysicsCharacterSettings{});
    return *s;
}

const SlideElementSettings& GameContent::SlideElements() {
    std::optional<SlideElementSettings>& s = C().slideElements;
    if (!s) s = SlideElementSettings::Load().value_or(SlideElementSettings{});
    return *s;
}

const UpgradeSettings& GameContent::Upgrades() {
    std::optional<UpgradeSettings>& s = C().upgrades;
    if (!s) s = UpgradeSettings::Load().value_or(UpgradeSettings{});
    return *s;
}

const PlayerControllerSettings& GameContent::PlayerControl() {
    std::optional<PlayerControllerSettings>& s = C().playerControl;
    if (!s) s = PlayerControllerSettings::Load().value_or(PlayerControllerSettings{});
    return *s;
}

const BotSettings& GameContent::Bot() {
    std::optional<BotSettings>& s = C().bot;
    if (!s) s = BotSettings::Load().value_or(BotSettings{});
    return *s;
}

const TutorialSettings& GameContent::Tutorial() {
    std::optional<TutorialSettings>& s = C().tutorial;
    if (!s) s = TutorialSettings::Load().value_or(TutorialSettings{});
    return *s;
}

const std::vector<MusicSetup>& GameContent::Music() {
    if (!C().music) RenderAudio();
    return *C().music;
}

// Tests music, not sounds, because one render fills both; an empty sound list could not be told
// from one not yet made.
const std::vector<SoundSetup>& GameContent::Sounds() {
    if (!C().music) RenderAudio();
    return C().sounds;
}

// Has no read on first use: before a successful Load this gives default-constructed settings, and
// so does ABTest.
const GameSettings& GameContent::Settings() { return C().settings; }

const ABTestSettings& GameContent::ABTest() { return C().abTest; }
