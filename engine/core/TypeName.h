// engine/core/TypeName.h — the simple name of a type ("NimboWrapper"), for naming objects.
#pragma once

#include <string>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& type);

// The text after the last "::" of the type's full name.
template <class T>
std::string SimpleTypeName() {
    const std::string full = DemangledTypeName(typeid(T));
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}
