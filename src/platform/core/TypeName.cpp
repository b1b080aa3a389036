/*
 * Turns compiler type names into readable ones with the C++ ABI's demangler, and shortens them to
 * their last part.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

namespace {
std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler returns malloc'ed memory, hence std::free. If it fails, the mangled name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}
}  // namespace

std::string DemangledName(const std::type_info& type) {
    return Demangle(type.name());
}

std::string DemangledName(std::type_index type) {
    return Demangle(type.name());
}

std::string BareName(const std::string& fullName) {
    // Template arguments may hold "::" too; only the outer name counts.
    size_t end = fullName.find('<');
    std::string head = fullName.substr(0, end);
    size_t pos = head.rfind("::");
    // Cuts the full name, so template arguments stay: "A::B<C::D>" gives "B<C::D>".
    return pos == std::string::npos ? fullName : fullName.substr(pos + 2);
}

}  // namespace Engine
