// publishing/InterstitialShowState.h — how an attempted interstitial went.
#pragma once

enum class InterstitialShowState { Waiting = 0, Showing = 1, Failed = 2 };
