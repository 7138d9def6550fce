// tests/engine/physics2d/PlaneTest.h — the real loop with helpers that make bodies and
// triggers, and a component that writes every physics notification to a journal.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

// "Ramp.enter(Racer)": the object that heard, what, and the other side's object.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct NotedCollision {
    std::string heardBy;
    Collision2D collision;
};

inline std::vector<NotedCollision>& Collisions() {
    static std::vector<NotedCollision> collisions;
    return collisions;
}

class PhysicsLog : public Component {
public:
    std::function<void(const Collision2D&)> onCollision;

protected:
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("collision", *c.Collider);
        Collisions().push_back({GetGameObject().Name(), c});
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider2D& other) {
        Journal().push_back(GetGameObject().Name() + "." + what + "(" + other.GetGameObject().Name() + ")");
    }
};

class PlaneTest : public EngineTest {
protected:
    static constexpr float Step = 1.0f / 60.0f;

    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        Collisions().clear();
    }

    // A circle body with a journal, at `at`.
    static Rigidbody2D* Body(const char* name, Vector2 at, float radius = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(Vector3(at, 0));
        auto* rb = go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        go->AddComponent<PhysicsLog>();
        return rb;
    }

    // A static box trigger with a journal, centred on `at`.
    static BoxCollider2D* Trigger(const char* name, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(Vector3(at, 0));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        go->AddComponent<PhysicsLog>();
        return box;
    }

    static int Count(const std::string& line) {
        int n = 0;
        for (const std::string& l : Journal()) n += l == line;
        return n;
    }
};
