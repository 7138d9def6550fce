// screens/WidgetAnimator.cpp — trigger bookkeeping and clip playback.
#include "screens/WidgetAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

// Queues one trigger name and plays its clip from Update. SetTrigger refuses names without a clip
// and clips are only ever added, so a playing name can be found again. Durations are raised to at
// least 0.0001 s, which keeps the division in Update away from zero. The first clip added under a
// name wins.
void WidgetAnimator::AddClip(std::string trigger, float duration, Clip clip) {
    clips.push_back({std::move(trigger), std::max(duration, 0.0001f), std::move(clip)});
}

const WidgetAnimator::Entry* WidgetAnimator::Find(std::string_view trigger) const {
    for (const Entry& e : clips) {
        if (e.trigger == trigger) return &e;
    }
    return nullptr;
}

void WidgetAnimator::SetTrigger(std::string_view trigger) {
    if (!Find(trigger)) {
        Log::Warning("WidgetAnimator: {} has no clip for the trigger {}", GetGameObject().Name(), trigger);
        return;
    }
    pending = trigger;
}

void WidgetAnimator::ResetTrigger(std::string_view trigger) {
    if (pending == trigger) pending.clear();
}

void WidgetAnimator::Update() {
    if (!pending.empty()) {
        playing = std::move(pending);
        // A moved-from string has no guaranteed content, so it is emptied explicitly; leftover
        // text would start a clip again.
        pending.clear();
        time = 0;
    }
    if (playing.empty()) return;
    const Entry* entry = Find(playing);
    time += Time::DeltaTime();
    // A late frame still lands on the end pose: 0.6 s into a 0.5 s clip gives 1.2, capped to 1.
    const float t = std::min(time / entry->duration, 1.0f);
    entry->clip(t);
    if (t >= 1) playing.clear();
}

// A clip cut short by hiding ends at its last pose, so widgets come back at rest.
void WidgetAnimator::OnDisable() {
    if (const Entry* entry = playing.empty() ? nullptr : Find(playing)) entry->clip(1);
    playing.clear();
    pending.clear();
}
