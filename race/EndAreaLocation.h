// race/EndAreaLocation.h — the three sides of the finish pool a racer can land on.
#pragma once

enum class EndAreaLocation { Left = 0, Center = 1, Right = 2 };
