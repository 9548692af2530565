// The name a component's class goes by: the name it is registered under for templates
// (engine/core/registry.h), else its C++ name. Kept apart from the registry so that code
// that only names objects needs none of the binding machinery.
#pragma once

#include <string>

namespace eng {

class Component;

namespace registry {
// Registered name of a component's class, else its C++ name.
std::string name_of(const Component& c);
}  // namespace registry

}  // namespace eng
