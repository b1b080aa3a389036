#pragma once
// The asset kinds the core loads: data assets (ScriptableObject), text assets and prefabs.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"

namespace Engine {

// A shipped, read-only configuration object, loaded from a JSON file whose "type" member names
// the registered type and whose other members are its fields.
class ScriptableObject : public Object {};

// The text of a file (.json, .txt, .csv).
class TextAsset : public Object {
public:
    std::string text;
};

// A file of objects that can be instanced into a scene: one object node at the top level.
class Prefab : public Object {
public:
    Prefab();
    ~Prefab() override;
    std::string path;
    // The file's object node; null until set.
    const nlohmann::json& document() const { return *document_; }
    void SetDocument(nlohmann::json document);

private:
    std::unique_ptr<nlohmann::json> document_;  // kept out of line: most includers never read it
};

}  // namespace Engine
