// screens/WidgetAnimator.h — plays short widget animations on named triggers (a place that
// improves, points that pop up). A trigger set now starts its clip on the next frame unless
// it is reset before; a new clip replaces the one playing.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class WidgetAnimator : public Component {
public:
    // Applies the clip at a normalised time, 0 (start) to 1 (end).
    using Clip = std::function<void(float normalizedTime)>;

    void AddClip(std::string trigger, float duration, Clip clip);
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // The trigger whose clip is playing; empty when none.
    const std::string& PlayingClip() const { return playing; }
    const std::string& PendingTrigger() const { return pending; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Entry {
        std::string trigger;
        float duration;
        Clip clip;
    };
    const Entry* Find(std::string_view trigger) const;

    std::vector<Entry> clips;
    std::string pending;
    std::string playing;
    float time = 0;
};
