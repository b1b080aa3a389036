#pragma once
// ShaderProgram: a linked vertex + fragment GLSL pair (`#version 330 core`, kept inside the
// GLSL ES 3.0 subset) with uniform setters by name. Needs a current GL context.
//
// Vertex inputs follow MeshBuffers: layout(location = 0) position, 1 normal, 2 uv, 3 colour,
// 4 colour layer, 5 bone indices, 6 bone weights.
// The setters make this program current first; a name the linker dropped or never saw is ignored,
// as GL does for location -1.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class ShaderProgram {
public:
    // Null on failure; *error names the stage and carries the driver's log.
    static std::unique_ptr<ShaderProgram> Build(const std::string& vertexSource,
                                                const std::string& fragmentSource,
                                                std::string* error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    unsigned id() const { return _program; }

    // -1 when the program has no active uniform of that name. Cached per name.
    int UniformLocation(const std::string& name);
    bool HasUniform(const std::string& name) { return UniformLocation(name) >= 0; }
    // The same for a property id (Shader::PropertyToID), cached per id: no name is hashed.
    int UniformLocation(int propertyId);

    void SetFloat(const std::string& name, float value);
    void SetInt(const std::string& name, int value);
    void SetVec2(const std::string& name, const float* xy);
    void SetVec3(const std::string& name, const float* xyz);
    void SetVec4(const std::string& name, const float* xyzw);
    void SetMat4(const std::string& name, const float* columnMajor16);

    // By location, into this program once it is in use (Use()); -1 is ignored.
    void SetFloat(int location, float value);
    void SetInt(int location, int value);
    void SetVec3(int location, const float* xyz);
    void SetVec4(int location, const float* xyzw);
    void SetMat4(int location, const float* columnMajor16);
    // `count` matrices into a uniform array starting at `location`.
    void SetMat4Array(int location, const float* columnMajor16s, int count);

private:
    explicit ShaderProgram(unsigned program) : _program(program) {}

    unsigned _program = 0;
    std::unordered_map<std::string, int> _locations;
    std::vector<int> _locationsById;  // kUnknown until looked up
};

}  // namespace Engine
