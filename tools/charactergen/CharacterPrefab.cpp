/*
 * Turns a finished character into the text of its prefab. PrefabJson derives everything from the
 * Character: references to the model and its points on the root, then a table of components keyed
 * by part name for the glTF child. WritePrefabJson saves that text. The bone and part names used
 * here have to agree with the node names in the model. The ordered JSON type keeps keys in
 * insertion order, so the order of the assignments sets the layout of the output.
 */
#include "CharacterPrefab.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace CharacterGen {

namespace {

using Json = nlohmann::ordered_json;

// The slash path of a bone below the glTF root, e.g. "Hips/Spine/Chest".
std::string BonePath(const Skeleton& skeleton, int bone) {
    // Starts at the bone and puts each parent in front, ending at the root, whose parent is
    // negative.
    std::string path = skeleton.bones[static_cast<size_t>(bone)].name;
    for (int b = skeleton.bones[static_cast<size_t>(bone)].parent; b >= 0;
         b = skeleton.bones[static_cast<size_t>(b)].parent)
        path = skeleton.bones[static_cast<size_t>(b)].name + "/" + path;
    return path;
}

Json Component(const char* type) {
    return Json{{"type", type}};
}

}  // namespace

std::string PrefabJson(const Character& c) {
    const std::string model = "@" + c.name + "/Model";
    Json points = Json::array();
    for (const ReferencePoint& rp : c.points)
        points.push_back({{"Type", static_cast<int>(rp.element)},
                          {"point", model + "/" + c.name + "/" + BonePath(c.skeleton, rp.bone) +
                                        "/Point_" + ElementName(rp.element)}});
    Json characterModel = Component("CharacterModel");
    characterModel["Model"] = model;
    characterModel["Animator"] = model;
    characterModel["PointsByType"] = points;

    // Keyed by part name, so names must be unique within a character; a repeated name would
    // replace the earlier entry.
    Json nodes = Json::object();
    for (const Part& p : c.parts) {
        Json components = Json::array();
        if (!p.paintable) components.push_back(Component("UnSelectRender"));
        if (p.element != Element::None) {
            Json element = Component("ElementType");
            element["Type"] = static_cast<int>(p.element);
            components.push_back(element);
        }
        if (p.ignoreAutoFocus) components.push_back(Component("IgnoreAutoFocus"));
        // A paintable part with no element and no focus flag has nothing to add and gets no entry.
        if (!components.empty()) nodes[p.name] = Json{{"components", components}};
    }

    Json prefab;
    prefab["name"] = c.name;
    prefab["components"] = Json::array({characterModel});
    prefab["children"] =
        Json::array({Json{{"gltf", "Characters/" + c.name}, {"name", "Model"}, {"nodes", nodes}}});
    return prefab.dump(2) + "\n";
}

void WritePrefabJson(const Character& character, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << PrefabJson(character);
    // A failed open is caught here too, because writing to an unopened stream leaves it in a
    // failed state.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace CharacterGen
