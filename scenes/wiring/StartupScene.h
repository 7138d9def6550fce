// scenes/wiring/StartupScene.h — the start-up scene (build index 0): the loader that brings up the
// publishing services and then the main scene, the splash, the services' overlay and the A/B test.
#pragma once

class Scene;

void BuildStartupScene(Scene& scene);
