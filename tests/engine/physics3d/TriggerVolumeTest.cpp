// 3D trigger volumes through the loop: a moving sphere enters a box once and both sides
// hear; rotated and offset boxes use their orientation; the layer matrix and switched-off
// volumes keep pairs apart.
#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/BoxTriggerVolume.h"
#include "engine/physics3d/SphereTriggerVolume.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class EnterLog : public Component {
protected:
    void OnTriggerEnter(TriggerVolume& other) override {
        Journal().push_back(GetGameObject().Name() + ".enter(" + other.GetGameObject().Name() + ")");
    }
};

// Moves its object along +z each fixed step, as path movement moves a racer.
class Glider : public Component {
public:
    float step = 0.2f;

protected:
    void FixedUpdate() override { GetTransform().Translate(Vector3(0, 0, step), true); }
};

BoxTriggerVolume* Box(const char* name, Vector3 at, Vector3 size, Quaternion rotation = Quaternion::Identity()) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPositionAndRotation(at, rotation);
    auto* box = go->AddComponent<BoxTriggerVolume>();
    box->SetSize(size);
    go->AddComponent<EnterLog>();
    return box;
}

SphereTriggerVolume* Sphere(const char* name, Vector3 at, float radius) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition(at);
    auto* sphere = go->AddComponent<SphereTriggerVolume>();
    sphere->SetRadius(radius);
    go->AddComponent<EnterLog>();
    return sphere;
}

}  // namespace

class TriggerVolumes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
};

TEST_F(TriggerVolumes, AMovingSphereEntersABoxOnceAndBothSidesHear) {
    Box("Booster", Vector3(0, 0, 10), Vector3(4, 1, 2));
    Box("Elsewhere", Vector3(30, 0, 10), Vector3(4, 1, 2));
    SphereTriggerVolume* racer = Sphere("Racer", Vector3(0, 0.5f, 0), 0.5f);
    Glider* glider = racer->GetGameObject().AddComponent<Glider>();

    Frames(100);  // z from 0 to 20: through the booster, many steps inside it
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Booster.enter(Racer)", "Racer.enter(Booster)"}));

    glider->step = -0.2f;  // back through: having left, it enters again
    Frames(100);
    EXPECT_EQ(Journal().size(), 4u);
}

TEST_F(TriggerVolumes, BoxesUseTheirRotationAndTheirTurnedCentre) {
    // A long thin box turned 45 degrees about y: its length runs along (1, 0, -1).
    const Quaternion turn = Quaternion::Euler(0, 45, 0);
    struct Case {
        const char* name;
        Vector3 center;  // the box's centre in its object's frame
        Vector3 sphere;
        bool enters;
    };
    const Case cases[] = {
        {"along the length", Vector3::Zero(), Vector3(2.5f, 0, -2.5f), true},
        {"in the bounds but off the box", Vector3::Zero(), Vector3(2.5f, 0, 2.5f), false},
        {"beyond the end", Vector3::Zero(), Vector3(4, 0, -4), false},
        {"on a turned centre", Vector3(0, 0, 4), Vector3(2.83f, 0, 2.83f), true},
        {"where the centre would be unturned", Vector3(0, 0, 4), Vector3(0, 0, 4), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        Journal().clear();
        const Vector3 origin(i * 100.0f, 0, 0);
        BoxTriggerVolume* box = Box("Box", origin, Vector3(10, 1, 1), turn);
        box->SetCenter(cases[i].center);
        Sphere("Ball", origin + cases[i].sphere, 0.2f);
        Frames(1);
        EXPECT_EQ(Journal().size(), cases[i].enters ? 2u : 0u);
    }
}

TEST_F(TriggerVolumes, IgnoredLayersAndSwitchedOffVolumesNeverEnter) {
    Physics2D::IgnoreLayerCollision(12, 0);
    Box("Booster", Vector3::Zero(), Vector3(4, 4, 4));
    SphereTriggerVolume* airborne = Sphere("Airborne", Vector3::Zero(), 0.5f);
    airborne->GetGameObject().SetLayer(12);
    SphereTriggerVolume* off = Sphere("Off", Vector3::Zero(), 0.5f);
    off->SetEnabled(false);
    BoxTriggerVolume* hidden = Box("Hidden", Vector3::Zero(), Vector3(4, 4, 4));
    hidden->GetGameObject().SetActive(false);
    Frames(5);
    EXPECT_TRUE(Journal().empty());

    // Switched on inside the box, it enters at the next step.
    off->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Booster.enter(Off)", "Off.enter(Booster)"}));
}
