// engine/core/TypeName.cpp — demangling through the C++ runtime.
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

// Asks the C++ runtime for a type's readable name, falling back to the raw one on failure.
std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // The runtime allocates this buffer with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
