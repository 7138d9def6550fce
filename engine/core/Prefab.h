// engine/core/Prefab.h — a named template: a factory that builds an object hierarchy.
// Instantiating calls it; the object pool keys on the template's identity (its address).
#pragma once

#include <functional>
#include <string>

class GameObject;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab(std::string name, Builder builder) : name(std::move(name)), builder(std::move(builder)) {}
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    const std::string& Name() const { return name; }
    // Fills `root` (a fresh object named after the prefab) with the hierarchy.
    void Build(GameObject& root) const { builder(root); }

    friend bool operator==(const Prefab& a, const Prefab& b) { return &a == &b; }

private:
    std::string name;
    Builder builder;
};
