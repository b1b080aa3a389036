#pragma once
// The GLSL sources of the built-in shaders, kept within the GLSL ES 3.0 subset.
#include <string>

namespace Engine::BuiltinShaders {

struct Source {
    const char* vertex;
    const char* fragment;
};

// "Lit": soft cartoon shading; "Unlit": the material colour as it is.
bool Find(const std::string& name, Source* out);

}  // namespace Engine::BuiltinShaders
