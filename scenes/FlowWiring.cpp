// scenes/FlowWiring.cpp — which controller carries out each step the game controller runs on
// a change of state. Each call goes through the controller's Instance(), so a controller
// that is not in the loaded scenes is skipped.
#include "scenes/FlowWiring.h"

#include "flow/GameFlow.h"

void WireGameFlow() {
    GameFlow::UnbindAll();
}
