/*
 * Compiles and links a vertex and fragment pair into a GL program and sets its uniforms. Build
 * either returns an object owning the linked program or cleans up and returns null with the reason
 * in `error`. Locations are looked up once and cached, by name and by property id. The setters
 * that take a location write to the current program, so Use must come before them; those that take
 * a name call Use themselves and leave this program current.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/render/Shader.h"

namespace Engine {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL reports 0 when there is no log, otherwise a length that includes the closing zero. At
    // least one zeroed byte is kept, so data() is a valid empty string in the first case.
    std::vector<char> log(size_t(std::max(length, 1)));
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(std::max(length, 1)));
    glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

// Returns 0 on failure. The log has to be read before the shader object is deleted; `error` may be
// null when the caller does not want the text.
GLuint Compile(GLenum stage, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error)
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader failed to compile:\n" + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& vertexSource,
                                                    const std::string& fragmentSource,
                                                    std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return nullptr;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex shader has already compiled and nothing owns it yet, so it is deleted by
        // hand.
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A linked program keeps its own executable, so the shader objects are no longer needed.
    // Detaching them lets the deletes free them now rather than when the program goes.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = "shader program failed to link:\n" + ProgramLog(program);
        glDeleteProgram(program);
        return nullptr;
    }
    // From here the object owns the program name and its destructor deletes it.
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

// A missing uniform is cached as -1 like any other result, so the driver is asked once per name.
// The query names the program itself and does not need Use.
int ShaderProgram::UniformLocation(const std::string& name) {
    auto found = _locations.find(name);
    if (found != _locations.end()) return found->second;
    int location = glGetUniformLocation(_program, name.c_str());
    _locations.emplace(name, location);
    return location;
}

int ShaderProgram::UniformLocation(int propertyId) {
    // -1 is a real answer, "not in this program", so slots not looked up yet need a different
    // mark.
    constexpr int kUnknown = -2;
    if (propertyId < 0) return -1;
    // The table grows to the highest id asked for: id 5 on an empty table makes six slots, five of
    // which stay unknown until they are wanted. Negative ids were turned away above, as they would
    // wrap to huge indexes.
    if (size_t(propertyId) >= _locationsById.size())
        _locationsById.resize(size_t(propertyId) + 1, kUnknown);
    int& location = _locationsById[size_t(propertyId)];
    if (location == kUnknown) location = UniformLocation(Shader::IDToName(propertyId));
    return location;
}

// GL ignores a location of -1, so a uniform the program lacks needs no check here.
void ShaderProgram::SetFloat(int location, float value) {
    glUniform1f(location, value);
}

void ShaderProgram::SetInt(int location, int value) {
    glUniform1i(location, value);
}

void ShaderProgram::SetVec3(int location, const float* xyz) {
    glUniform3fv(location, 1, xyz);
}

void ShaderProgram::SetVec4(int location, const float* xyzw) {
    glUniform4fv(location, 1, xyzw);
}

// GL_FALSE means no transposing: the 16 floats are taken column by column.
void ShaderProgram::SetMat4(int location, const float* columnMajor16) {
    glUniformMatrix4fv(location, 1, GL_FALSE, columnMajor16);
}

// Reads 16 * `count` floats from one unbroken block; `location` is that of the array's first
// element.
void ShaderProgram::SetMat4Array(int location, const float* columnMajor16s, int count) {
    glUniformMatrix4fv(location, count, GL_FALSE, columnMajor16s);
}

// Costs a map lookup and a program switch on each call, which the overload taking a location
// avoids.
void ShaderProgram::SetFloat(const std::string& name, float value) {
    Use();
    glUniform1f(UniformLocation(name), value);
}

void ShaderProgram::SetInt(const std::string& name, int value) {
    Use();
    glUniform1i(UniformLocation(name), value);
}

void ShaderProgram::SetVec2(const std::string& name, const float* xy) {
    Use();
    glUniform2fv(UniformLocation(name), 1, xy);
}

void ShaderProgram::SetVec3(const std::string& name, const float* xyz) {
    Use();
    glUniform3fv(UniformLocation(name), 1, xyz);
}

void ShaderProgram::SetVec4(const std::string& name, const float* xyzw) {
    Use();
    glUniform4fv(UniformLocation(name), 1, xyzw);
}

void ShaderProgram::SetMat4(const std::string& name, const float* columnMajor16) {
    Use();
    glUniformMatrix4fv(UniformLocation(name), 1, GL_FALSE, columnMajor16);
}

}  // namespace Engine
