// engine/core/PrefabLibrary.h — prefabs registered under a resource path, for code that
// creates objects from a named template.
#pragma once

#include <string>
#include <string_view>

class Prefab;

class PrefabLibrary {
public:
    // The prefab must outlive its registration (prefabs are long-lived statics).
    static void Register(std::string path, const Prefab& prefab);
    static const Prefab* Find(std::string_view path);
};
