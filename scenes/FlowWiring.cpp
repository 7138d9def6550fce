// scenes/FlowWiring.cpp — which controller carries out each step the game controller runs on
// a change of state. Each call goes through the controller's Instance(), so a controller
// that is not in the loaded scenes is skipped.
#include "scenes/FlowWiring.h"

#include "audio/AudioController.h"
#include "flow/GameFlow.h"
#include "race/TrackController.h"
#include "screens/LocalizationController.h"

namespace {

// Binds a step to a member of a controller, reached through its Instance() at call time.
template <class Controller>
void BindStep(FlowStep step, void (Controller::*action)()) {
    GameFlow::Bind(step, [action] {
        if (Controller* c = Controller::Instance()) (c->*action)();
    });
}

}  // namespace

void WireGameFlow() {
    GameFlow::UnbindAll();
    BindStep(FlowStep::LocalizationInitialize, &LocalizationController::Initialize);
    BindStep(FlowStep::AudioInitialize, &AudioController::Initialize);
    BindStep(FlowStep::TrackInitialize, &TrackController::Initialize);
    BindStep(FlowStep::TrackInitializeTrack, &TrackController::InitializeTrack);
    GameFlow::Bind(FlowStep::PlayCancelSound, [] {
        if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SoundType::UICancel, 1);
    });
}
