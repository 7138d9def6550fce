// engine/core/Component.cpp — enabling, routines and placement of a component.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

// Connects a component to the services that run it: World hears of enabling, and the scheduler
// starts and stops its routines.
uint32_t& detail::RoutineCountOf(Component& component) { return component.routineCount; }

Component::~Component() = default;

// Marks the hook as unused, one bit per phase (1, 2 and 4). An override that calls this base
// version would mark its own phase as unused.
void Component::FixedUpdate() { unusedHooks |= 1u << detail::FixedUpdatePhase; }
void Component::Update() { unusedHooks |= 1u << detail::UpdatePhase; }
void Component::LateUpdate() { unusedHooks |= 1u << detail::LateUpdatePhase; }

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    enabledSelf = value;
    World::OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineScheduler::Start(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
    // Emptied after the stop, which still needs to know the routine.
    handle.Reset();
}

void Component::StopAllRoutines() { RoutineScheduler::StopAll(*this); }
