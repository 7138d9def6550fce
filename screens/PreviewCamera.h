// screens/PreviewCamera.h — the second camera of the skin popups: it draws the preview racer alone
// (on a layer no other camera draws) into the texture the popups' raw images show, at twice the
// largest of their sizes on screen, lit by the race's sun from in front; the racer turns slowly
// on the spot. The popups activate the camera and the racer while they show them, so a closed
// shop draws nothing and turns nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class Camera;
class RawImage;
class Transform;

class PreviewCamera : public Component {
public:
    Ref<Transform> racer;                 // turned about its own up axis
    std::vector<Ref<RawImage>> images;    // where the picture is shown, for its size
    float turnSpeed = 24;                 // degrees per second
    float sunAngle = 35;                  // degrees between the camera's line and the sunlight's
    float supersampling = 2;              // texture pixels per screen pixel, on each axis
    int maximumSize = 2048;               // texture pixels on the longer side

    // The racer's turn about its up axis, degrees.
    float Heading() const { return heading; }
    // Turns a stage about the up axis so that its forward (its camera's line) runs along the
    // sunlight, `sunAngle` degrees off to the side: what the camera faces is lit from the front.
    static void FaceTheSun(Transform& stage, float sunAngle);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void FitTexture();

    float heading = 200;  // starts turned a little away from facing the camera
};
