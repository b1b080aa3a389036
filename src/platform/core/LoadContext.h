#pragma once
// LoadContext: what one file's load collects — the errors (each naming the file and where in
// it), and the references to resolve once every object of the file exists.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    // Records "FILE: WHERE: MESSAGE"; the first error is the one reported.
    void Error(const std::string& where, const std::string& message);
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string FirstError() const { return errors_.empty() ? "" : errors_.front(); }

    // "@Path/To/Object" references: resolved by `resolver` after the file's objects are built.
    std::function<GameObject*(const std::string& path)> resolver;
    void Defer(std::function<void(LoadContext&)> step) { deferred_.push_back(std::move(step)); }
    void RunDeferred();

private:
    std::string file_;
    std::vector<std::string> errors_;
    std::vector<std::function<void(LoadContext&)>> deferred_;
};

}  // namespace Engine
