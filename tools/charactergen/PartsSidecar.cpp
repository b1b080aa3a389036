/*
 * Turns a Character into indented JSON text and writes it to disk, with parts and clips listed in
 * the order the Character holds them.
 */
#include "PartsSidecar.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace CharacterGen {

std::string PartsJson(const Character& c) {
    nlohmann::ordered_json j;
    j["name"] = c.name;
    j["parts"] = nlohmann::ordered_json::array();
    for (const Part& p : c.parts) {
        nlohmann::ordered_json e;
        e["node"] = p.name;
        e["element"] = static_cast<int>(p.element);
        e["layers"] = p.mesh.LayerCount();
        e["unselect"] = !p.paintable;
        e["ignoreAutoFocus"] = p.ignoreAutoFocus;
        j["parts"].push_back(e);
    }
    nlohmann::ordered_json points = nlohmann::ordered_json::object();
    // Points are keyed by element name, so two points for one element would leave a single entry.
    for (const ReferencePoint& rp : c.points)
        points[ElementName(rp.element)] = std::string("Point_") + ElementName(rp.element);
    j["points"] = points;
    j["animations"] = nlohmann::ordered_json::array();
    for (const Clip& clip : c.clips)
        j["animations"].push_back(clip.name);
    j["height"] = c.height;
    return j.dump(2) + "\n";
}

void WritePartsJson(const Character& character, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << PartsJson(character);
    // A failed open also leaves the stream in a failed state, so this one test covers opening and
    // inserting.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace CharacterGen
