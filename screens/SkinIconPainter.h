// screens/SkinIconPainter.h — the skins' icons, drawn from each skin's own look: the first time an
// icon is asked for, a camera of its own draws the icon racer, dressed in that skin, into a small
// texture for one frame, head and shoulders seen from in front and lit by the race's sun; the
// picture is kept for the scene. The painter's object is the stage of the camera and the racer.
// Without a window renderer (headless) the textures stay empty and show nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <deque>
#include <memory>
#include <vector>

class Camera;
class Character;
class Material;

class SkinIconPainter : public Component {
public:
    Ref<Camera> iconCamera;        // inactive between paintings
    Ref<Character> iconCharacter;  // on the icon camera's layer, inactive between paintings
    int iconSize = 384;            // texture pixels on each side
    float sunAngle = 30;           // degrees between the camera's line and the sunlight's

    // A material whose main texture is the icon of that catalogue skin (painted in this frame's
    // render when it was not yet); null outside the catalogue.
    std::shared_ptr<Material> Icon(int skinIndex);
    // Icons waiting for their frame.
    size_t WaitingCount() const { return waiting.size(); }

private:
    Routine PaintWaiting();
    void Prepare(int skinIndex);
    void Finish();

    std::vector<std::shared_ptr<Material>> icons;  // by skin index, made on first need
    std::deque<int> waiting;
    bool isPainting = false;
};
