// engine/core/PrefabLibrary.cpp — the path table.
#include "engine/core/PrefabLibrary.h"

#include <map>

namespace {
std::map<std::string, const Prefab*, std::less<>>& Table() {
    // Built on first use, so a Register call made during static initialization finds a ready
    // table. The transparent comparator lets Find search by string_view without building a string.
    static std::map<std::string, const Prefab*, std::less<>> table;
    return table;
}
}  // namespace

// Registering a path again replaces the earlier prefab.
void PrefabLibrary::Register(std::string path, const Prefab& prefab) { Table()[std::move(path)] = &prefab; }

const Prefab* PrefabLibrary::Find(std::string_view path) {
    auto it = Table().find(path);
    return it == Table().end() ? nullptr : it->second;
}
