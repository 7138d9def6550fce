// screens/RaceProgressView.h — the bar across the top from the start menu through the race:
// how far down the slide the player is (with a marker for every racer), the track level,
// and the player's place, animated when it changes.
#pragma once

#include "engine/core/Ref.h"
#include "progression/IRaceProgressView.h"
#include "racers/RaceSource.h"
#include "screens/ViewBehaviour.h"

#include <string>
#include <vector>

class Image;
class RectTransform;
class Text;
class WidgetAnimator;

class RaceProgressView : public ViewBehaviour, public IRaceProgressView {
public:
    Ref<Image> progressFill;
    Ref<Text> trackNumber;
    Ref<Text> positionText;
    Ref<WidgetAnimator> positionAnimator;
    std::string increaseAnimatorTrigger = "Increase";
    std::string decreaseAnimatorTrigger = "Decrease";
    float updateViewDelay = 0.3f;
    // Markers along the bar: the player's, and a pool for the other racers.
    Ref<RectTransform> playerMarker;
    std::vector<Ref<RectTransform>> opponentMarkers;

    // Shows or hides the place.
    void Enable(bool isInstant) override { ViewBehaviour::Enable(isInstant); }
    void Disable(bool isInstant) override { ViewBehaviour::Disable(isInstant); }
    void ShowRacePosition(bool isVisible) override;
    void UpdateView() override;
    int LastRacePosition() const { return lastRacePosition; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateMarkers(const RaceSource& race);

    int lastRacePosition = 0;
    bool isInitialized = false;
    std::vector<RacerProgress> progress;
};
