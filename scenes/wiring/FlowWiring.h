// scenes/wiring/FlowWiring.h — binds each step of the game flow to the controller that performs it.
#pragma once

void WireGameFlow();
