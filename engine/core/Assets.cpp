// engine/core/Assets.cpp — the asset table.
#include "engine/core/Assets.h"

std::map<Assets::Key, std::shared_ptr<void>>& Assets::Table() {
    static std::map<Key, std::shared_ptr<void>> table;
    return table;
}
