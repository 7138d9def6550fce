// screens/TasksView.h — the tasks popup. On the start menu it lists the three tasks with a
// countdown to the next set and an OK button; after a race it animates each task's progress
// since the race start, fills the trophy of each task completed in the race, counts the
// trophy balance up, and its Next button leads on (the reward-skin popup, an advertisement,
// the next race).
#pragma once

#include "engine/core/Ref.h"
#include "screens/ViewBehaviour.h"

#include <array>
#include <string>
#include <vector>

class Button;
class GameObject;
class Image;
class Text;
class UIParticleSystem;
struct Task;

// One task row.
struct TaskViewContainer {
    Ref<Text> Description;
    Ref<Text> CompletedAmountText;  // progress
    Ref<Text> MaxText;              // the task's trophy reward
    Ref<Image> FillImage;           // progress bar
    Ref<Image> TrophyFillImage;     // the trophy icon, filled once the task is done
    Ref<UIParticleSystem> uIParticleSystem;  // the reward burst
};

class TasksView : public ViewBehaviour {
public:
    std::array<TaskViewContainer, 3> taskViewContainers;  // easy, medium, hard
    Ref<Text> timeText;
    Ref<Text> trophyText;
    Ref<Button> nextButton;  // carries the GameStateAction of the way on from the results
    Ref<Text> nextButtonText;
    Ref<GameObject> closeButton;
    Ref<GameObject> dailySkinText;
    Ref<GameObject> dailySkinImage;
    Ref<GameObject> risingSunImage;
    float animationTime = 1;  // seconds of each animation phase
    // Hidden while the popup is open on the start menu.
    std::vector<Ref<ViewBehaviour>> disabledViews;

    // The task's text: its localized text with "{X}" standing for the target, or its
    // description when it has no key or the text table has no text for it.
    static std::string TaskText(const Task& task);

    // OK on the start menu closes the popup; Next on the results leads on.
    void NextButtonPressed();
    bool IsNextButtonPressed() const { return isNextButtonPressed; }
    void UpdateView() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine CountdownRoutine();
    Routine ProgressRoutine();
    Routine AnimateProgress();
    Routine AnimateTrophies();
    Routine CountTrophies(int start, int total);
    void UpdateTimeText();
    void GoOn();

    RoutineHandle countdown;
    RoutineHandle progress;
    bool isNextButtonPressed = false;
    bool isNextStepStarted = false;  // the results' Next step is under way (an advertisement may be showing)
};
