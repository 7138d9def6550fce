// publishing/LoadingBar.cpp — the sweep, the steps of the load and the splash's fade.
#include "publishing/LoadingBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"

void LoadingBar::Start() {
    // Over the main scene's own screens while they load; below the services' overlay.
    Object::DontDestroyOnLoad(&GetGameObject());
    group = GetComponent<CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<CanvasGroup>();
}

bool LoadingBar::IsMainSceneLoaded() {
    return SceneManager::GetSceneByBuildIndex(GameController::MainSceneIndexOffset) != nullptr;
}

// The track is there (or nobody answers for one) and the game has left its Loading state.
bool LoadingBar::IsGameReady() const {
    if (!IsMainSceneLoaded()) return false;
    if (GameFlow::Ask(FlowQuery::TrackLoadPercent).value_or(100) < 100) return false;
    const GameController* game = GameController::Instance();
    return !game || game->GameState() != GameState::Loading;
}

// The waits and the main scene's build give no steps; once the main scene is there, it is one
// step of two, and the track scene's share the other.
float LoadingBar::Progress() const {
    if (!IsMainSceneLoaded()) return -1;
    const int track = GameFlow::Ask(FlowQuery::TrackLoadPercent).value_or(100);
    return 0.5f + 0.5f * Mathf::Clamp01(static_cast<float>(track) / 100);
}

void LoadingBar::Sweep() {
    if (!sweep) return;
    const RectTransform* track = sweep->ParentRect();
    const float room = track ? (track->GetRect().width - sweep->SizeDelta().x) / 2 : 0;
    const float t = static_cast<float>(Time::UnscaledTime() / sweepSeconds);
    sweep->SetAnchoredPosition({Mathf::Lerp(-room, room, Mathf::PingPong(t, 1)), sweep->AnchoredPosition().y});
}

void LoadingBar::LateUpdate() {
    const float progress = Progress();
    if (sweep) sweep->GetGameObject().SetActive(progress < 0);
    if (progress < 0) Sweep();
    if (fill) fill->SetFillAmount(Mathf::Max(progress, 0.0f));
    if (fadeStartedAt < 0 && IsGameReady()) {
        fadeStartedAt = Time::UnscaledTime();
        group->SetBlocksRaycasts(false);  // the start menu takes the pointer from now on
    }
    if (fadeStartedAt < 0) return;
    const float faded = static_cast<float>((Time::UnscaledTime() - fadeStartedAt) / fadeSeconds);
    group->SetAlpha(1 - Mathf::Clamp01(faded));
    if (faded >= 1) Object::Destroy(&GetGameObject());
}
