// scenes/GameScenes.h — registers every scene of the game by build index: the start-up
// scene (0), the main scene (1) and the track scenes (1 + k).
#pragma once

void RegisterGameScenes();
