// screens/ScoreDoubleView.h — the double-points popup on the results: take the race points
// as they are, or double them by watching a rewarded advertisement. The points are paid
// once, coins fly to the total and it counts up, and the flow moves on.
#pragma once

#include "engine/core/Ref.h"
#include "progression/CollectType.h"
#include "screens/ViewBehaviour.h"

class Button;
class CollectPointsAction;
class PulsingButtonAnimator;
class Text;
class UIParticleSystem;

class ScoreDoubleView : public ViewBehaviour {
public:
    bool IsAnyCollectButtonPressed = false;
    bool IsBackButtonPressed = false;

    Ref<Text> pointsText;
    Ref<Text> totalPointsText;
    Ref<Button> collectButton;
    Ref<Button> doubleButton;
    Ref<UIParticleSystem> pointsParticles;
    Ref<CollectPointsAction> collectAction;
    float scoreDoubleDelay = 0.3f;
    float scoreDoubleSpeed = 0.9f;
    float collectPointsDelay = 2;

    // Counts the points on offer up to double, then pays double (once).
    void OnDoublePoints();
    // Pays the points and moves on.
    void CollectPoints(CollectType collectType);
    // The choice is made: neither button nor the back key does anything more.
    void SetCollectButtonPressed();
    void UpdateView() override;

    int NormalCollectAmount() const { return normalCollectAmount; }
    int DoubleCollectAmount() const { return doubleCollectAmount; }
    int InitialTotalPoints() const { return initialTotalPoints; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    Routine DoublePointsRoutine();
    Routine MoveOnRoutine(int paidAmount);
    Routine CountUp(Ref<Text> text, int from, int to);
    void MoveOn();
    static bool IsIronTubeOfferDue();

    int normalCollectAmount = 0;
    int doubleCollectAmount = 0;
    int initialTotalPoints = 0;
    bool isDoublePointsInitialized = false;
};
