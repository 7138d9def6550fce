// scenes/MainSceneLoader.cpp — loads the main scene in place of the start-up scene.
#include "scenes/MainSceneLoader.h"

#include "engine/core/SceneManager.h"
#include "flow/GameController.h"

void MainSceneLoader::Start() { SceneManager::LoadScene(GameController::MainSceneIndexOffset, LoadSceneMode::Single); }
