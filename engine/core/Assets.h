// engine/core/Assets.h — shared data objects by name: every scene that asks for the asset
// "levelStarted" of a type gets the same instance, which lives for the whole run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

class Assets {
public:
    // The asset of type T with this name, made on first use.
    template <class T>
    static T& Get(const std::string& name) {
        auto& slot = Table()[{std::type_index(typeid(T)), name}];
        if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    template <class T>
    static bool Has(const std::string& name) {
        return Table().count({std::type_index(typeid(T)), name}) > 0;
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<void>>& Table();
};
