#pragma once
// WebForm: the fields of a POST form, sent url-encoded (application/x-www-form-urlencoded) in the
// order they were added.
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class WebForm {
public:
    void AddField(std::string name, std::string value) {
        _fields.emplace_back(std::move(name), std::move(value));
    }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return _fields; }

private:
    std::vector<std::pair<std::string, std::string>> _fields;
};

}  // namespace Engine
