// screens/TasksView.cpp — opening and closing the tasks popup, its rows, the countdown, the three
// animation phases after a race and the Next step.
#include "screens/TasksView.h"

#include "audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"
#include "flow/GameStateAction.h"
#include "progression/ScoreSource.h"
#include "progression/TaskSource.h"
#include "publishing/NimboWrapper.h"
#include "save/SaveController.h"
#include "screens/FormatUtility.h"
#include "screens/LocalizationText.h"
#include "screens/UIParticleSystem.h"
#include "screens/ViewController.h"

#include <algorithm>

namespace {

// Fills the three task rows from the current task source and drives two routines while the popup
// is open: one redraws the time left each second, the other plays the progress, trophy and balance
// animations in turn, then shows the Next button. Opening draws the resting values first, so the
// routines start from a complete picture, and closing stops both. The game state decides the rest:
// on the start menu other views are hidden meanwhile and the button closes the popup, while on the
// results it leads on, once.
constexpr std::string_view targetPlaceholder = "{X}";
constexpr float trophyCountDelay = 1;  // between the trophies filling and the balance counting up
constexpr float nextStepDelay = 0.2f;  // after the Next button shows, before the skin popup leads on

bool IsInState(GameState state) {
    const GameController* game = GameController::Instance();
    return game && game->GameState() == state;
}

// Without a task source this gives three null pointers, so each reader checks a task before using
// it.
std::array<Task*, 3> CurrentTasks() {
    TaskSource* tasks = TaskSource::Current();
    return tasks ? tasks->Tasks() : std::array<Task*, 3>{};
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A row's progress against its target: "12/15".
std::string ProgressText(int value, int max) { return std::to_string(value) + "/" + std::to_string(max); }

// Share of the target a progress stands for; 0 for a target below 1.
float Share(int value, int max) { return max > 0 ? float(value) / float(max) : 0; }

}  // namespace

// With Max 15, a localized "Collect {X}" becomes "Collect 15". Each placeholder is replaced, and
// the search resumes behind the inserted number, so inserted text is not scanned again.
std::string TasksView::TaskText(const Task& task) {
    if (task.LocalizationKey.empty()) return task.Description;
    std::string text = LocalizedText(task.LocalizationKey);
    if (text.empty()) return task.Description;
    const std::string target = std::to_string(task.Max);
    for (size_t at = text.find(targetPlaceholder); at != std::string::npos;
         at = text.find(targetPlaceholder, at + target.size())) {
        text.replace(at, targetPlaceholder.size(), target);
    }
    return text;
}

// The task source is initialized before UpdateView, because the rows and both routines read their
// tasks from it.
void TasksView::OnEnable() {
    if (IsInState(GameState::Start)) {
        GameFlow::Run(FlowStep::UpgradesHideViews);
        for (const Ref<ViewBehaviour>& view : disabledViews) {
            if (view) view->Disable(false);
        }
    }
    if (TaskSource* tasks = TaskSource::Current()) tasks->Initialize();
    UpdateView();
    if (nextButton) nextButton->GetGameObject().SetActive(false);
    // Stopping both handles first keeps a routine left from an earlier opening from writing to the
    // same texts and bars as the new one.
    StopRoutine(countdown);
    StopRoutine(progress);
    countdown = StartRoutine(CountdownRoutine());
    progress = StartRoutine(ProgressRoutine());
    const bool isDailySkinGiven = SaveController::IsDailySkinUsed();
    SetActive(dailySkinText, !isDailySkinGiven);
    SetActive(dailySkinImage, !isDailySkinGiven);
}

// Mirrors OnEnable: the hidden views return only when the popup closes on the start menu, while
// the routines stop in every state.
void TasksView::OnDisable() {
    if (IsInState(GameState::Start)) {
        GameFlow::Run(FlowStep::UpgradesShowViewsRefreshed);
        for (const Ref<ViewBehaviour>& view : disabledViews) {
            if (view) view->Enable(false);
        }
    }
    StopRoutine(countdown);
    StopRoutine(progress);
}

void TasksView::UpdateView() {
    const bool onStart = IsInState(GameState::Start);
    SetActive(closeButton, onStart);
    if (nextButtonText) {
        // The key doubles as the text shown when the table has no entry for it.
        const std::string key = onStart ? "OK" : "Next";
        const std::string text = LocalizedText(key);
        nextButtonText->SetText(text.empty() ? key : text);
    }
    const ScoreSource* score = ScoreSource::Current();
    // The balance is drawn without this race's trophies, leaving them for CountTrophies to add:
    // with a total of 130 and 30 from the race, it starts at 100.
    if (trophyText && score) trophyText->SetText(std::to_string(score->TotalTrophies() - score->CurrentRaceTrophies()));
    const std::array<Task*, 3> tasks = CurrentTasks();
    for (size_t i = 0; i < tasks.size(); ++i) {
        const TaskViewContainer& row = taskViewContainers[i];
        const Task* task = tasks[i];
        if (row.Description) row.Description->SetText(task ? TaskText(*task) : std::string());
        if (row.FillImage) row.FillImage->SetFillAmount(task ? Share(task->Value, task->Max) : 0);
        if (row.MaxText) row.MaxText->SetText(task ? std::to_string(task->TrophyCount) : std::string());
    }
}

void TasksView::UpdateTimeText() {
    const TaskSource* tasks = TaskSource::Current();
    if (!timeText || !tasks) return;
    // Once the time of the next set has passed, the difference turns negative; the clamp shows
    // zero instead.
    const TimeSpan left = std::max(tasks->NextTasksDateTime() - Clock::Now(), TimeSpan());
    // Total hours are used so that a span over a day keeps its full length: 26 hours and 5 minutes
    // gives 26 and 5.
    timeText->SetText(FormatUtility::DoubleDigitTime(static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds()));
}

Routine TasksView::CountdownRoutine() {
    for (;;) {
        UpdateTimeText();
        co_await Seconds(1);
    }
}

// Trophies earned earlier are full from the start, while those just completed begin empty so that
// AnimateTrophies can fill them. With none just completed, the trophy and balance phases are
// skipped and Next shows right after the bars.
Routine TasksView::ProgressRoutine() {
    for (size_t i = 0; i < taskViewContainers.size(); ++i) {
        const Task* task = CurrentTasks()[i];
        const Ref<Image>& trophy = taskViewContainers[i].TrophyFillImage;
        if (trophy) trophy->SetFillAmount(task && task->Completed && !task->JustCompleted ? 1 : 0);
    }
    co_await AnimateProgress();
    const std::array<Task*, 3> tasks = CurrentTasks();
    // This test must come before AnimateTrophies, which clears JustCompleted as it ends.
    if (std::any_of(tasks.begin(), tasks.end(), [](const Task* t) { return t && t->JustCompleted; })) {
        co_await AnimateTrophies();
        const ScoreSource* score = ScoreSource::Current();
        const int total = score ? score->TotalTrophies() : 0;
        const int start = score ? total - score->CurrentRaceTrophies() : 0;
        co_await Seconds(trophyCountDelay);
        co_await CountTrophies(start, total);
    }
    if (nextButton) nextButton->GetGameObject().SetActive(true);
    if (ScoreSource* score = ScoreSource::Current()) score->UpdateTrophies(0);
    co_await Seconds(nextStepDelay);
    const ScoreSource* score = ScoreSource::Current();
    // A newly unlocked daily skin leads on without a press, unless the player pressed Next
    // already, for instance during the short delay.
    if (IsInState(GameState::Score) && score && score->JustUnlockedDailySkin() && !isNextButtonPressed) {
        NextButtonPressed();
    }
}

// Each bar from where the task stood at the race start to where it stands now.
Routine TasksView::AnimateProgress() {
    for (float t = 0; t < animationTime; t += Time::DeltaTime()) {
        const float share = std::min(t / animationTime, 1.0f);
        // The tasks are fetched anew each frame, so no task pointer is held across a wait.
        const std::array<Task*, 3> tasks = CurrentTasks();
        for (size_t i = 0; i < tasks.size(); ++i) {
            const Task* task = tasks[i];
            const TaskViewContainer& row = taskViewContainers[i];
            if (!task) continue;
            if (row.FillImage) {
                row.FillImage->SetFillAmount(
                    Mathf::Lerp(Share(task->RaceStartValue, task->Max), Share(task->Value, task->Max), share));
            }
            if (row.CompletedAmountText) {
                // The text is capped at the target: from 4 to 10 with a target of 8, it reads 7/8
                // halfway and 8/8 from then on.
                const int shown = task->RaceStartValue + static_cast<int>(share * float(task->Value - task->RaceStartValue));
                row.CompletedAmountText->SetText(ProgressText(std::min(shown, task->Max), task->Max));
            }
        }
        co_await NextFrame();
    }
    // The last frame of the loop falls short of the full share, and an animationTime of 0 skips
    // the loop, so the final values are set here.
    const std::array<Task*, 3> tasks = CurrentTasks();
    for (size_t i = 0; i < tasks.size(); ++i) {
        const Task* task = tasks[i];
        const TaskViewContainer& row = taskViewContainers[i];
        if (row.FillImage) row.FillImage->SetFillAmount(task ? Share(task->CappedValue(), task->Max) : 0);
        if (row.CompletedAmountText) row.CompletedAmountText->SetText(task ? ProgressText(task->CappedValue(), task->Max) : "");
    }
}

// The trophy of every task completed in the race fills, then bursts.
Routine TasksView::AnimateTrophies() {
    for (float t = 0; t < animationTime; t += Time::DeltaTime()) {
        const std::array<Task*, 3> tasks = CurrentTasks();
        for (size_t i = 0; i < tasks.size(); ++i) {
            const Ref<Image>& trophy = taskViewContainers[i].TrophyFillImage;
            if (tasks[i] && tasks[i]->JustCompleted && trophy) trophy->SetFillAmount(t / animationTime);
        }
        co_await NextFrame();
    }
    const std::array<Task*, 3> tasks = CurrentTasks();
    for (size_t i = 0; i < tasks.size(); ++i) {
        Task* task = tasks[i];
        if (!task || !task->JustCompleted) continue;
        const TaskViewContainer& row = taskViewContainers[i];
        if (row.TrophyFillImage) row.TrophyFillImage->SetFillAmount(1);
        if (row.uIParticleSystem) row.uIParticleSystem->Emit(false);
        // Cleared only after the fill has run to its end, so a later opening does not play the
        // same reward again.
        task->JustCompleted = false;
    }
}

// Counts in whole trophies: from 100 to 130 the text reads 115 halfway. The exact total is written
// after the loop, which ends before reaching it.
Routine TasksView::CountTrophies(int start, int total) {
    for (float t = 0; t < animationTime; t += Time::DeltaTime()) {
        const int shown = start + static_cast<int>(t / animationTime * float(total - start));
        if (trophyText) trophyText->SetText(std::to_string(std::min(shown, total)));
        co_await NextFrame();
    }
    if (trophyText) trophyText->SetText(std::to_string(total));
}

// Acts only while the tasks popup is the current one. On the results the back key counts as a Next
// press, even before the button shows.
void TasksView::Update() {
    ViewController* views = ViewController::Instance();
    if (!Input::BackKeyDown() || !views || views->CurrentPopupViewState() != PopupViewState::Tasks) return;
    if (ViewController::IsExternalPopupActive()) return;
    if (IsInState(GameState::Start)) {
        views->HidePopupView();
    } else if (IsInState(GameState::Score) && !isNextButtonPressed) {
        NextButtonPressed();
    }
}

// Outside the results a press just hides the popup. On the results a new daily skin comes first
// and opens its own popup instead of moving on; otherwise an advertisement is shown if enabled,
// and GoOn follows.
void TasksView::NextButtonPressed() {
    if (AudioController* audio = AudioController::Instance()) audio->PlayVibration(HapticKind::Selection, false);
    ViewController* views = ViewController::Instance();
    if (!IsInState(GameState::Score)) {
        if (views) views->HidePopupView();
        return;
    }
    // One way on per results screen: a second press (or the back key) while an
    // advertisement is on its way must not ask for another.
    if (isNextStepStarted) return;
    isNextStepStarted = true;
    const ScoreSource* score = ScoreSource::Current();
    if (score && score->JustUnlockedDailySkin()) {
        if (views) {
            views->HidePopupView();
            views->ShowPopupView(PopupViewState::SkinUnlock);
        }
    } else if (NimboWrapper* nimbo = NimboWrapper::Instance(); nimbo && SaveController::GetAdsEnabled()) {
        Ref<TasksView> self = this;
        // The callback runs later, so the view is checked before use. Its result is ignored: the
        // game moves on whether it is true or false.
        nimbo->ShowInterstitialPostLevel().Done([self](bool) {
            Log::Info("post level shown");
            if (!self) return;
            self->GoOn();
            // Set only after the advertisement, which is why the branch returns early; until then
            // isNextStepStarted alone holds back further presses.
            self->isNextButtonPressed = true;
        });
        return;
    } else {
        GoOn();
    }
    isNextButtonPressed = true;
}

// The way on is the GameStateAction on the Next button's own object. Without it the state stays as
// it is and only an error is logged.
void TasksView::GoOn() {
    GameStateAction* action = nextButton ? nextButton->GetComponent<GameStateAction>() : nullptr;
    if (action) {
        action->SwitchGameState();
    } else {
        Log::Error("TasksView: the next button carries no GameStateAction; the results cannot move on");
    }
}
