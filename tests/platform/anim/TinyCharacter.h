/*
 * Builds a binary glTF in memory and can write it to a temporary folder that belongs to the
 * object. Two things grow side by side: `bin` takes the raw numbers, and the JSON document
 * describes where they lie. Helpers append to both and return accessor indices, which the meshes,
 * the skin and the animations then refer to. A test's edit runs once the document is otherwise
 * built, but before the buffer length is set and the container is put together, so its changes and
 * extra data are counted.
 */
#pragma once
// A throwaway asset folder holding a tiny two-bone, two-part character written as a binary glTF
// the way the character generator writes them (right-handed, facing +Z, extras on materials).
//
//   Model ─ Hips (0, 1, 0) ─ Spine (0, 0.5, 0) ─ Point_Hair (0, 0.3, 0.2)
//         ├ Body: a triangle at z = +0.3 weighted to Hips, layers 0, 1, 2; "Part", 3 layers
//         └ Hair: a triangle weighted to Spine, layer 0; "Lit", unselect
//   animations: Pose1 (Spine still), Pose2 (Spine turns 90° about +Y), Win (Hips rise 1)
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/testing/TempFolder.h"

class TinyCharacter {
public:
    const std::string& root() const { return folder_.path(); }
    std::string Path(const std::string& file) const { return folder_ / file; }

    void WriteText(const std::string& file, const std::string& text) const {
        folder_.Write(file, text);
    }
    // Writes Characters/<name>.glb; returns its bytes.
    std::string WriteGlb(const std::string& name) const {
        const std::string bytes = Glb();
        WriteText("Characters/" + name + ".glb", bytes);
        return bytes;
    }

    // What a test may change before the file is written: the document, and `add` appends an
    // accessor of raw little-endian bytes (glTF component type, element count, element type).
    struct Editor {
        // Refers to the document under construction inside Glb, so an Editor must not be kept
        // after the callback returns.
        nlohmann::json& doc;
        // Returns the index of the new accessor, to be stored in the document wherever it is
        // needed.
        std::function<int(const std::string& bytes, int componentType, size_t count,
                          const char* type)>
            add;
    };

    static std::string Glb(const std::function<void(Editor&)>& edit = {}) {
        using nlohmann::json;
        json doc;
        std::vector<unsigned char> bin;
        doc["asset"] = {{"version", "2.0"}};
        doc["buffers"] = {json::object()};  // the binary chunk; its length is set at the end
        doc["bufferViews"] = json::array();
        doc["accessors"] = json::array();
        // Appends the numbers to `bin` with one buffer view and one accessor for them, and returns
        // the accessor's index. `width` is the numbers per element: 9 values of a VEC3 give a
        // count of 3. With `asShorts` the values are stored as unsigned 16-bit integers, which
        // joints and indices use.
        auto accessor = [&](const std::vector<float>& values, const char* type, int width,
                            bool asShorts = false) {
            const size_t offset = bin.size();
            for (float v : values) {
                if (asShorts) {
                    const uint16_t s = uint16_t(v);
                    const auto* p = reinterpret_cast<const unsigned char*>(&s);
                    bin.insert(bin.end(), p, p + 2);
                } else {
                    const auto* p = reinterpret_cast<const unsigned char*>(&v);
                    bin.insert(bin.end(), p, p + 4);
                }
            }
            // Padding keeps the next offset a multiple of four, as floats need. Three 16-bit
            // indices take 6 bytes and are padded to 8; the view's length, measured afterwards,
            // includes the padding.
            while (bin.size() % 4)
                bin.push_back(0);
            doc["bufferViews"].push_back(
                {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bin.size() - offset}});
            json a = {{"bufferView", doc["bufferViews"].size() - 1},
                      {"componentType", asShorts ? 5123 : 5126},
                      {"count", values.size() / size_t(width)},
                      {"type", type}};
            doc["accessors"].push_back(a);
            return int(doc["accessors"].size() - 1);
        };
        // Adds a mesh of one triangle whose three vertices share a normal and hang wholly on one
        // joint. `joint` is a position in the skin's joint list, not a node index, and `layers`
        // holds one value per vertex.
        auto mesh = [&](const char* name, std::vector<float> positions, int joint,
                        std::vector<float> layers, int material) {
            json attributes = {
                {"POSITION", accessor(positions, "VEC3", 3)},
                {"NORMAL", accessor({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 3)},
                {"JOINTS_0",
                 accessor({float(joint), 0, 0, 0, float(joint), 0, 0, 0, float(joint), 0, 0, 0},
                          "VEC4", 4, true)},
                {"WEIGHTS_0", accessor({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 4)},
                {"_LAYER", accessor(layers, "SCALAR", 1)}};
            // "meshes" starts out null, and push_back turns it into an array. The order of the
            // calls gives the mesh indices the nodes use: Body is 0 and Hair is 1.
            doc["meshes"].push_back({{"name", name},
                                     {"primitives",
                                      {{{"attributes", attributes},
                                        {"indices", accessor({0, 1, 2}, "SCALAR", 1, true)},
                                        {"material", material}}}}});
        };
        mesh("Body", {0, 1, 0.3f, 0.2f, 1, 0.3f, 0, 1.2f, 0.3f}, 0, {0, 1, 2}, 0);
        mesh("Hair", {0, 1.6f, 0, 0.2f, 1.6f, 0, 0, 1.8f, 0.1f}, 1, {0, 0, 0}, 1);
        doc["materials"] = {
            {{"name", "BodyPaint"},
             {"pbrMetallicRoughness", {{"baseColorFactor", {0.8, 0.8, 0.8, 1}}}},
             {"extras", {{"shader", "Part"}, {"layerCount", 3}, {"element", 0}}}},
            {{"name", "HairColour"},
             {"pbrMetallicRoughness", {{"baseColorFactor", {0.9, 0.5, 0.2, 1}}}},
             {"extras", {{"shader", "Lit"}, {"unselect", true}, {"ignoreAutoFocus", true}}}}};
        // Inverse bind matrices: the joints' world positions undone (column-major).
        const int ibm = accessor({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1,    0, 1,
                                  1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1.5f, 0, 1},
                                 "MAT4", 16);
        // Joint 0 is node 1 (Hips) and joint 1 is node 2 (Spine). The matrices follow the same
        // order: Spine's -1.5 undoes the heights 1 + 0.5 along its chain.
        doc["skins"] = {{{"name", "Skeleton"}, {"joints", {1, 2}}, {"inverseBindMatrices", ibm}}};
        // Children, skin joints and animation targets refer to nodes by their position in this
        // list: Model 0, Hips 1, Spine 2, Point_Hair 3, Body 4, Hair 5. A node inserted in the
        // middle would shift those indices.
        doc["nodes"] = {{{"name", "Model"}, {"children", {1, 4, 5}}},
                        {{"name", "Hips"}, {"translation", {0, 1, 0}}, {"children", {2}}},
                        {{"name", "Spine"}, {"translation", {0, 0.5, 0}}, {"children", {3}}},
                        {{"name", "Point_Hair"}, {"translation", {0, 0.3, 0.2}}},
                        {{"name", "Body"}, {"mesh", 0}, {"skin", 0}},
                        {{"name", "Hair"}, {"mesh", 1}, {"skin", 0}}};
        doc["scenes"] = {{{"nodes", {0}}}};
        doc["scene"] = 0;
        // Sine and cosine of 45°, half of the 90° turn, as a quaternion needs.
        const float s = 0.70710678f;
        // Adds an animation of one channel with two keys, at 0 s and 1 s. The poses repeat one
        // value in both keys and so hold still. Win moves from height 1 to 2; its keys replace the
        // node's translation, so they start at the resting height of Hips.
        auto animation = [&](const char* name, int node, const char* path,
                             std::vector<float> values, const char* type, int width) {
            const int input = accessor({0, 1}, "SCALAR", 1);
            const int output = accessor(values, type, width);
            doc["animations"].push_back(
                {{"name", name},
                 {"samplers", {{{"input", input}, {"output", output}}}},
                 {"channels", {{{"sampler", 0}, {"target", {{"node", node}, {"path", path}}}}}}});
        };
        animation("Pose1", 2, "rotation", {0, 0, 0, 1, 0, 0, 0, 1}, "VEC4", 4);
        animation("Pose2", 2, "rotation", {0, s, 0, s, 0, s, 0, s}, "VEC4", 4);
        animation("Win", 1, "translation", {0, 1, 0, 0, 2, 0}, "VEC3", 3);
        if (edit) {
            Editor editor{
                doc,
                [&](const std::string& bytes, int componentType, size_t count, const char* type) {
                    const size_t offset = bin.size();
                    // Here the view's length is that of the given bytes without the padding: 6
                    // bytes grow `bin` by 8 but are described as 6.
                    bin.insert(bin.end(), bytes.begin(), bytes.end());
                    while (bin.size() % 4)
                        bin.push_back(0);
                    doc["bufferViews"].push_back(
                        {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes.size()}});
                    doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1},
                                                {"componentType", componentType},
                                                {"count", count},
                                                {"type", type}});
                    return int(doc["accessors"].size() - 1);
                }};
            edit(editor);
        }
        // Has to follow the edit, which may have made `bin` longer.
        doc["buffers"][0]["byteLength"] = bin.size();

        std::string text = doc.dump();
        // Chunks must end on a multiple of four bytes. Spaces after the JSON leave it valid, and
        // the lengths written below have to be the padded ones.
        while (text.size() % 4)
            text.push_back(' ');
        std::string out;
        // Copies the number in the machine's own byte order, which gives the little-endian words
        // of the format on a little-endian host.
        auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        u32(0x46546C67);
        u32(2);
        // The total counts the 12-byte file header and an 8-byte header for each of the two
        // chunks: 2000 bytes of JSON and 800 of data make 12 + 8 + 2000 + 8 + 800 = 2828.
        u32(uint32_t(12 + 8 + text.size() + 8 + bin.size()));
        u32(uint32_t(text.size()));
        u32(0x4E4F534A);
        out += text;
        u32(uint32_t(bin.size()));
        u32(0x004E4942);
        out.append(reinterpret_cast<const char*>(bin.data()), bin.size());
        return out;
    }

private:
    Engine::Testing::TempFolder folder_{"brushling-painting"};
};
