// scenes/screens/MainScreens.h — the main scene's screens: one canvas with every view and popup, the
// view controller that switches them, and the UI particle controller; plus the label the
// racers put over each opponent.
#pragma once

#include "screens/OpponentPositionView.h"

class Transform;
class ViewController;

ViewController* BuildMainScreens();

// A label that follows the racer, under the canvas's racer-label layer (drawn below every
// view). Null when the main screens are not built.
OpponentPositionView* BuildOpponentLabel(Transform& racer, PositionTextType type);
