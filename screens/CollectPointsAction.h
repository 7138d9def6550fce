// screens/CollectPointsAction.h — the logic behind the two buttons of the double-points popup:
// collect the race points, or try to double them with a rewarded advertisement.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/CollectType.h"

#include <string>

class ScoreDoubleView;

class CollectPointsAction : public Component {
public:
    // The double button's action turns itself into Collect when doubling is impossible.
    CollectType collectType = CollectType::Collect;

    void Collect();

protected:
    void OnEnable() override;

private:
    static void Report(const std::string& result);
    void Pay(CollectType type, const std::string& result);

    Ref<ScoreDoubleView> scoreDoubleView;
};
