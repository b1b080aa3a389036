/*
 * Checks the character generator from the outside: most tests load the GLB models and JSON
 * sidecars the build already wrote and measure them, while two run the generator itself to check
 * repeatability and exit codes. Load turns a file into a tinygltf model with its images left
 * undecoded; View then reads numbers straight out of that model's buffers, and MaskOf decodes the
 * PNG layer mask a material points to. LayerWhereRayHits joins these, casting a ray at a part and
 * looking up the mask where it lands. Geometry is read as stored, in the rest pose, with no
 * skinning applied.
 */
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <gtest/gtest.h>
#include <tiny_gltf.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Generator.h"
#include "LayerMask.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

// These are file stems too: each is looked up as name.glb and name.parts.json in the build output,
// and the sidecar's own name field must equal it.
const char* kNames[] = {"Fairy",    "Princess", "Dancer", "Astronaut",
                        "Dinosaur", "Robot",    "Pirate", "Knight"};

// Binary mode keeps the bytes as stored, which the byte-for-byte comparison relies on. A file that
// can't be opened reads as an empty string instead of raising an error here.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Component j of element i of an accessor, as a float.
struct View {
    // Both members are references into the model, so a View must not outlive the model it was made
    // from.
    const tinygltf::Model& m;
    const tinygltf::Accessor& a;
    View(const tinygltf::Model& model, int index) : m(model), a(model.accessors[index]) {}
    size_t Count() const { return a.count; }
    // Needs an accessor backed by a buffer view, and does no range check on i or j. The value is
    // widened to double, which holds floats and 32-bit indices exactly.
    double At(size_t i, int j) const {
        const auto& bv = m.bufferViews[a.bufferView];
        int comps = tinygltf::GetNumComponentsInType(a.type);
        int size = tinygltf::GetComponentSizeInBytes(a.componentType);
        // In glTF a stride of zero means tightly packed, so the element's own size is used. For
        // three floats that is 12 bytes, which puts component 1 of element 2 at 2 * 12 + 4 = 28
        // bytes past the two offsets.
        size_t stride = bv.byteStride ? bv.byteStride : size_t(comps * size);
        const unsigned char* p = m.buffers[bv.buffer].data.data() + bv.byteOffset + a.byteOffset +
                                 i * stride + size_t(j * size);
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                return *reinterpret_cast<const float*>(p);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return *reinterpret_cast<const std::uint16_t*>(p);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                return *reinterpret_cast<const std::uint32_t*>(p);
        }
        // Other component types, such as bytes, fail the running test here; the 0 only lets it
        // carry on to its remaining checks.
        ADD_FAILURE() << "unexpected component type " << a.componentType;
        return 0;
    }
    glm::vec3 Vec3(size_t i) const { return {At(i, 0), At(i, 1), At(i, 2)}; }
    glm::vec2 Vec2(size_t i) const { return {At(i, 0), At(i, 1)}; }
};

// The layer mask a material names, decoded; empty when it names none.
CharacterGen::LayerMask MaskOf(const tinygltf::Model& model, const tinygltf::Material& mat) {
    // Starts empty and is filled only after a successful decode, so a material without a mask and
    // a PNG that fails to decode both come back empty; the second also records a test failure.
    CharacterGen::LayerMask mask;
    const tinygltf::Value& info = mat.extras.Get("layerMask");
    if (!info.IsObject()) return mask;
    // The lookup goes from material extras to texture, image and buffer view. The at() calls throw
    // on a bad index, which ends the test instead of reading past a list.
    const tinygltf::Texture& texture = model.textures.at(info.Get("index").GetNumberAsInt());
    const tinygltf::Image& image = model.images.at(texture.source);
    EXPECT_EQ(image.mimeType, "image/png");
    const tinygltf::BufferView& view = model.bufferViews.at(image.bufferView);
    // The loader leaves images undecoded, so the PNG is still in its compressed form inside the
    // model's buffer.
    const unsigned char* png = model.buffers[view.buffer].data.data() + view.byteOffset;
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the PNG stores, which is why the copy below takes
    // width * height * 4 bytes; channels receives the file's own count and is not used.
    unsigned char* pixels = stbi_load_from_memory(png, int(view.byteLength), &w, &h, &channels, 4);
    EXPECT_NE(pixels, nullptr) << mat.name;
    if (!pixels) return mask;
    mask.width = w;
    mask.height = h;
    mask.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return mask;
}

// The layer the mask gives where a ray first meets the part's surface, or -1 for a miss.
int LayerWhereRayHits(const tinygltf::Model& model, const std::string& part, glm::vec3 origin,
                      glm::vec3 dir) {
    // Uses the first mesh node with the given name and only its first primitive. The ray is tested
    // against the raw vertex positions, so origin and dir must be in the mesh's own space.
    for (const tinygltf::Node& node : model.nodes) {
        if (node.mesh < 0 || node.name != part) continue;
        const tinygltf::Primitive& prim = model.meshes[node.mesh].primitives[0];
        View pos(model, prim.attributes.at("POSITION")),
            uv(model, prim.attributes.at("TEXCOORD_0"));
        View idx(model, prim.indices);
        // Doubles as the miss marker: it shrinks with each closer hit, and if it is still 1e9
        // after the loop, no triangle was struck.
        float nearest = 1e9f;
        glm::vec2 hitUv(0.0f);
        for (size_t t = 0; t < idx.Count(); t += 3) {
            size_t i[3] = {size_t(idx.At(t, 0)), size_t(idx.At(t + 1, 0)),
                           size_t(idx.At(t + 2, 0))};
            glm::vec3 a = pos.Vec3(i[0]), e1 = pos.Vec3(i[1]) - a, e2 = pos.Vec3(i[2]) - a;
            // The Möller–Trumbore test: it solves for the hit's weights on the second and third
            // corners (bu, bv) and its distance along dir (at) without computing the triangle's
            // plane first.
            glm::vec3 p = glm::cross(dir, e2);
            float det = glm::dot(e1, p);
            // A determinant near zero means the ray runs parallel to the triangle, and dividing by
            // it would blow up. Taking the absolute value lets triangles count from either side.
            if (std::abs(det) < 1e-12f) continue;
            glm::vec3 s = origin - a;
            float bu = glm::dot(s, p) / det;
            glm::vec3 q = glm::cross(s, e1);
            float bv = glm::dot(dir, q) / det, at = glm::dot(e2, q) / det;
            // A hit needs both weights non-negative and their sum at most 1, and must lie ahead of
            // the origin and nearer than the best so far. With bu = 0.7 and bv = 0.4 the sum is
            // 1.1, so the point lies outside.
            if (bu < 0 || bv < 0 || bu + bv > 1 || at <= 0 || at >= nearest) continue;
            nearest = at;
            // The first corner takes the remaining weight, so bu = 0.2 and bv = 0.3 blend the
            // three corners' coordinates as 0.5, 0.2 and 0.3.
            hitUv = uv.Vec2(i[0]) * (1 - bu - bv) + uv.Vec2(i[1]) * bu + uv.Vec2(i[2]) * bv;
        }
        if (nearest >= 1e9f) return -1;
        return MaskOf(model, model.materials[prim.material]).LayerAt(hitUv);
    }
    ADD_FAILURE() << "no part " << part;
    return -1;
}

// Sums half the cross product's length over the triangles: legs of 0.1 and 0.1 at a right angle
// give 0.005. Front and back surfaces both count, so a closed part reports its whole skin.
double Area(const tinygltf::Model& model, const tinygltf::Node& node) {
    const tinygltf::Primitive& prim = model.meshes[node.mesh].primitives[0];
    View pos(model, prim.attributes.at("POSITION")), idx(model, prim.indices);
    double area = 0;
    for (size_t t = 0; t < idx.Count(); t += 3) {
        glm::vec3 a = pos.Vec3(size_t(idx.At(t, 0))), b = pos.Vec3(size_t(idx.At(t + 1, 0))),
                  c = pos.Vec3(size_t(idx.At(t + 2, 0)));
        area += 0.5 * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

// Fixture with static helpers only: each test loads its own models, so no test depends on another
// having run first.
class CharacterGenTest : public ::testing::Test {
protected:
    // What the build generated, read by every test.
    static fs::path Built() { return fs::path(CHARACTERGEN_BUILD_OUTPUT); }

    // Uses EXPECT because gtest's ASSERT macros can't return from a function that yields a value.
    // After a failed load the test therefore goes on with whatever the model holds.
    static tinygltf::Model Load(const std::string& name) {
        tinygltf::TinyGLTF loader;
        // Masks are decoded where a test reads them.
        loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                                 const unsigned char*, int, void*) { return true; },
                              nullptr);
        tinygltf::Model model;
        std::string err, warn;
        bool ok =
            loader.LoadBinaryFromFile(&model, &err, &warn, (Built() / (name + ".glb")).string());
        EXPECT_TRUE(ok) << name << ": " << err;
        return model;
    }
    // A missing or malformed sidecar makes parse throw, and gtest reports the exception as a
    // failure of the calling test.
    static nlohmann::json Sidecar(const std::string& name) {
        return nlohmann::json::parse(ReadAll(Built() / (name + ".parts.json")));
    }
};

TEST_F(CharacterGenTest, TwoRunsWriteIdenticalBytes) {
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal that follows clears leftovers from an earlier process with the same id.
    const fs::path again =
        fs::temp_directory_path() / ("charactergen_test_" + std::to_string(getpid()));
    fs::remove_all(again);
    const std::string dir = again.string();
    const char* argv[] = {"charactergen", dir.c_str()};
    std::ostringstream err;
    ASSERT_EQ(CharacterGen::RunGenerator(2, argv, err), 0) << err.str();

    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(again))
        files.insert(entry.path().filename().string());
    // Checking the expected names first keeps the comparison below from passing merely because the
    // run wrote few files or none.
    for (const char* name : kNames) {
        EXPECT_TRUE(files.count(std::string(name) + ".glb")) << name;
        EXPECT_TRUE(files.count(std::string(name) + ".parts.json")) << name;
    }
    for (const std::string& f : files)
        EXPECT_EQ(ReadAll(again / f), ReadAll(Built() / f)) << f;
    fs::remove_all(again);
}

TEST_F(CharacterGenTest, EveryPartIsSoundSkinnedGeometryWithItsLayers) {
    for (const char* name : kNames) {
        tinygltf::Model model = Load(name);
        ASSERT_EQ(model.skins.size(), 1u) << name;
        const size_t joints = model.skins[0].joints.size();
        // Start beyond any real height in the wrong direction so the first vertex replaces both.
        // They gather over all of a character's parts, since no single part need reach from ground
        // to crown.
        float top = -1e9f, bottom = 1e9f;
        for (const tinygltf::Node& node : model.nodes) {
            if (node.mesh < 0) continue;
            SCOPED_TRACE(std::string(name) + "/" + node.name);
            EXPECT_EQ(node.skin, 0);
            const tinygltf::Primitive& prim = model.meshes[node.mesh].primitives.at(0);
            const tinygltf::Material& mat = model.materials.at(prim.material);
            EXPECT_EQ(mat.name, node.name);
            View pos(model, prim.attributes.at("POSITION"));
            // The shader name splits parts in two: a "Part" must have both a mask and texture
            // coordinates, any other must have neither.
            const bool paintable = mat.extras.Get("shader").Get<std::string>() == "Part";
            EXPECT_EQ(prim.attributes.count("_LAYER"), 0u) << "layers live in the mask";
            const CharacterGen::LayerMask mask = MaskOf(model, mat);
            EXPECT_EQ(!mask.Empty(), paintable);
            if (paintable) {
                EXPECT_GE(std::max(mask.width, mask.height), 8);
                EXPECT_LE(std::max(mask.width, mask.height), 512);
            }
            const auto uvAttribute = prim.attributes.find("TEXCOORD_0");
            // An ASSERT, because the iterator is dereferenced further down for paintable parts and
            // must not be the end iterator there.
            ASSERT_EQ(uvAttribute != prim.attributes.end(), paintable);
            View jnt(model, prim.attributes.at("JOINTS_0"));
            View wgt(model, prim.attributes.at("WEIGHTS_0"));
            View idx(model, prim.indices);
            ASSERT_GT(idx.Count(), 0u);
            View nor(model, prim.attributes.at("NORMAL"));
            // Triangles wound the way their normals point, so culling keeps the outside (a few
            // slivers where a surface closes at a pole or folds may lean over), and closed
            // surfaces that enclose their volume rather than turn it inside out.
            size_t inward = 0;
            // Each triangle adds the signed volume of the tetrahedron it forms with the origin.
            // Over a closed surface the pieces outside cancel, leaving the enclosed volume,
            // positive when the triangles wind outward.
            double volume = 0;
            for (size_t t = 0; t < idx.Count(); t += 3) {
                const size_t i[3] = {size_t(idx.At(t, 0)), size_t(idx.At(t + 1, 0)),
                                     size_t(idx.At(t + 2, 0))};
                glm::vec3 a = pos.Vec3(i[0]), b = pos.Vec3(i[1]), c = pos.Vec3(i[2]);
                const glm::vec3 face = glm::cross(b - a, c - a);
                // The cross product is twice the triangle's area; near zero it has no usable
                // direction, and the winding test below would mean nothing.
                ASSERT_GT(glm::length(face), 1e-12f) << "triangle " << t / 3;
                // Adds 1 when the face direction opposes the sum of its corner normals or is
                // square to it.
                inward += glm::dot(face, nor.Vec3(i[0]) + nor.Vec3(i[1]) + nor.Vec3(i[2])) <= 0;
                volume += glm::dot(a, glm::cross(b, c)) / 6.0;
            }
            EXPECT_GT(volume, 0.0);
            // Fewer than one triangle in a hundred may lean inward. Of 500, four pass (400 < 500)
            // and five fail (500 < 500 is false); a part of 100 or fewer may have none.
            EXPECT_LT(inward * 100, idx.Count() / 3)
                << inward << " triangles face against their normals";
            // The layers the mask shows over the surface, read on a few points of each triangle.
            std::set<int> used = {0};
            // A part that isn't paintable keeps the set {0}, so the checks further down demand a
            // layer count of exactly 1 from it.
            if (paintable) {
                used.clear();
                View uv(model, uvAttribute->second);
                for (size_t t = 0; t < idx.Count(); t += 3) {
                    glm::vec2 a = uv.Vec2(size_t(idx.At(t, 0))),
                              b = uv.Vec2(size_t(idx.At(t + 1, 0))),
                              c = uv.Vec2(size_t(idx.At(t + 2, 0)));
                    // Weights that sum to 1: the centroid, then a point drawn towards each corner,
                    // such as 4/6, 1/6, 1/6. They lie strictly inside the triangle, so no sample
                    // sits on an edge where two regions may meet.
                    for (glm::vec3 w : {glm::vec3(1, 1, 1) / 3.0f, glm::vec3(4, 1, 1) / 6.0f,
                                        glm::vec3(1, 4, 1) / 6.0f, glm::vec3(1, 1, 4) / 6.0f})
                        used.insert(mask.LayerAt(a * w.x + b * w.y + c * w.z));
                }
            }
            for (size_t v = 0; v < pos.Count(); ++v) {
                glm::vec3 p = pos.Vec3(v);
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
                top = std::max(top, p.y);
                bottom = std::min(bottom, p.y);
                if (paintable) {
                    glm::vec2 t = View(model, uvAttribute->second).Vec2(v);
                    ASSERT_TRUE(t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1) << t.x << "," << t.y;
                }
                // Four influences per vertex, matching the single JOINTS_0 and WEIGHTS_0 pair.
                // Joint values index the skin's joint list, not the node list, hence the bound.
                double sum = 0;
                for (int k = 0; k < 4; ++k) {
                    ASSERT_GE(wgt.At(v, k), 0.0);
                    ASSERT_LT(jnt.At(v, k), double(joints));
                    sum += wgt.At(v, k);
                }
                ASSERT_NEAR(sum, 1.0, 1e-5);
            }
            int count = mat.extras.Get("layerCount").GetNumberAsInt();
            EXPECT_GE(count, 1);
            EXPECT_LE(count, 5);
            // Together these three checks prove the layers run from 0 without a gap: three
            // distinct values with least 0 and greatest 2 can only be 0, 1 and 2. The set can't be
            // empty, as the part has at least one triangle.
            EXPECT_EQ(used.size(), size_t(count));
            EXPECT_EQ(*used.begin(), 0);
            EXPECT_EQ(*used.rbegin(), count - 1);
        }
        // 3 << 20 is 3 MiB, or 3145728 bytes.
        EXPECT_LT(fs::file_size(Built() / (std::string(name) + ".glb")), 3u << 20) << name;
        // Stands on the ground and is about 1.6 tall.
        EXPECT_NEAR(bottom, 0.0f, 0.02f) << name;
        EXPECT_NEAR(top, 1.6f, 0.1f) << name;
    }
}

// Known points of the patterns, found by rays towards the body's axis in the rest pose.
TEST_F(CharacterGenTest, TheMaskGivesEachPatternsLayerAtKnownPoints) {
    // The Fairy's blouse dots sit 0.07 apart round the ring at height 0.875 (radius 0.15 as
    // the pattern reckons it), the first 0.035 from the front.
    const float dot = 0.035f / 0.15f, between = 0.07f / 0.15f;
    // With the values above, dot is about 0.233 radians and the next dot about 0.7; between, about
    // 0.467, falls midway and so expects the base layer.
    const struct {
        const char* character;
        const char* part;
        float angle;  // about the vertical axis, 0 at the front
        float height;
        int layer;
    } cases[] = {
        {"Fairy", "Blouse", dot, 0.875f, 3},     {"Fairy", "Blouse", dot + between, 0.875f, 3},
        {"Fairy", "Blouse", between, 0.875f, 0}, {"Fairy", "Blouse", 0, 0.875f, 0},
        {"Fairy", "Blouse", 0, 0.73f, 2},        {"Fairy", "Blouse", 0, 0.99f, 1},
        {"Fairy", "Skirt", 0, 0.46f, 1},         {"Dancer", "Blouse", 0, 0.86f, 2},
        {"Dancer", "Blouse", 0.5f, 0.86f, 0},    {"Dancer", "Blouse", 0, 0.93f, 0},
        {"Princess", "Blouse", 0, 0.74f, 2},     {"Princess", "Blouse", 0, 0.9f, 3},
        {"Princess", "Blouse", 0.4f, 0.9f, 0},   {"Astronaut", "Body", 0, 0.635f, 2},
        {"Astronaut", "Body", 0, 0.5f, 0},       {"Dinosaur", "Body", 0, 0.5f, 1},
        {"Dinosaur", "Body", 0, 0.95f, 0},       {"Dinosaur", "Body", 1.2f, 0.6f, 0},
        {"Robot", "Body", 0, 0.87f, 2},          {"Robot", "Body", 0, 0.8f, 1},
        {"Robot", "Body", 0, 0.745f, 3},         {"Robot", "Body", 0, 0.53f, 4},
        {"Robot", "Body", 0, 0.64f, 0},          {"Robot", "Head", 0, 1.3f, 1},
        {"Robot", "Head", 0.9f, 1.3f, 0},        {"Astronaut", "Body", 0, 0.5f, 0},
        {"Pirate", "Shirt", 0, 0.875f, 1},       {"Pirate", "Shirt", 0, 0.825f, 0},
        {"Pirate", "Shirt", 0, 0.99f, 2},        {"Pirate", "Trousers", 0, 0.58f, 1},
        {"Pirate", "Trousers", 0, 0.52f, 0},     {"Knight", "Tunic", 0, 0.84f, 1},
        {"Knight", "Tunic", 0.7f, 0.84f, 0},     {"Knight", "Tunic", 0, 0.66f, 2},
    };
    // Many cases share a character, so each model is loaded once and kept for the rest of the
    // table.
    std::map<std::string, tinygltf::Model> models;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.character) + "/" + c.part + " at " + std::to_string(c.angle) +
                     ", " + std::to_string(c.height));
        if (!models.count(c.character)) models[c.character] = Load(c.character);
        // Scaling the depth by 0.8 aims the ray through the point at this angle parameter on an
        // ellipse 0.8 times as deep as it is wide. At angle 0 it starts at z = 0.8 and heads
        // straight along -z; at 0.5 it starts at about x = 0.48, z = 0.70.
        const glm::vec3 out(std::sin(c.angle), 0, 0.8f * std::cos(c.angle));
        EXPECT_EQ(LayerWhereRayHits(models[c.character], c.part, glm::vec3(0, c.height, 0) + out,
                                    -glm::normalize(out)),
                  c.layer);
    }
}

TEST_F(CharacterGenTest, SidecarMatchesTheModelAndPartThreeIsPaintable) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        tinygltf::Model model = Load(name);
        nlohmann::json side = Sidecar(name);
        EXPECT_EQ(side["name"], name);
        EXPECT_DOUBLE_EQ(side["height"].get<double>(), 1.6);
        // Pointers into model.nodes, valid because the model isn't changed afterwards. Their order
        // matters: the sidecar's parts are matched to mesh nodes by position.
        std::vector<const tinygltf::Node*> meshNodes;
        std::set<std::string> nodeNames;
        for (const auto& n : model.nodes) {
            if (n.mesh >= 0) meshNodes.push_back(&n);
            nodeNames.insert(n.name);
        }
        const auto& parts = side["parts"];
        ASSERT_EQ(parts.size(), meshNodes.size());
        bool anyIgnore = false;
        std::set<int> elements;
        for (size_t i = 0; i < parts.size(); ++i) {
            const auto& extras =
                model.materials[model.meshes[meshNodes[i]->mesh].primitives[0].material].extras;
            EXPECT_EQ(parts[i]["node"], meshNodes[i]->name);
            EXPECT_EQ(parts[i]["layers"].get<int>(), extras.Get("layerCount").GetNumberAsInt());
            EXPECT_EQ(parts[i]["element"].get<int>(), extras.Get("element").GetNumberAsInt());
            bool unselect = parts[i]["unselect"];
            EXPECT_EQ(unselect, extras.Get("unselect").Get<bool>());
            EXPECT_EQ(extras.Get("shader").Get<std::string>(), unselect ? "Lit" : "Part");
            anyIgnore |= parts[i]["ignoreAutoFocus"].get<bool>();
            // Only selectable parts contribute, and repeats collapse: elements 0, 0 and 1 call for
            // two entries in the sidecar's points.
            if (!unselect) elements.insert(parts[i]["element"].get<int>());
        }
        EXPECT_TRUE(anyIgnore);
        // Index 3 is the fourth entry, counting from zero; it also picks the fourth mesh node for
        // the area check.
        EXPECT_FALSE(parts[3]["unselect"].get<bool>()) << parts[3]["node"];
        EXPECT_GT(Area(model, *meshNodes[3]), 0.3) << "the first part to paint should be large";
        for (int e : elements)
            EXPECT_LT(e, 10);
        EXPECT_EQ(side["points"].size(), elements.size());
        for (const auto& [kind, point] : side["points"].items())
            EXPECT_TRUE(nodeNames.count(point.get<std::string>())) << point;
        std::vector<std::string> clips;
        for (const auto& a : model.animations)
            clips.push_back(a.name);
        // Both comparisons are between vectors, so the order of the clips is checked along with
        // their names.
        EXPECT_EQ(side["animations"].get<std::vector<std::string>>(), clips);
        EXPECT_EQ(clips,
                  (std::vector<std::string>{"Pose1", "Pose2", "Pose3", "Pose4", "Pose5", "Win"}));
    }
}

// What of a face shows in the rest pose: the skin's colour and the eyes' and mouth's extents.
struct FaceLook {
    // The skin holds the material's base colour factor; the other two hold six numbers each, the
    // minimum corner followed by the maximum. A feature that isn't found stays empty, so two faces
    // lacking it would compare equal and fail.
    std::vector<double> skin, eyes, mouth;
};

// Takes the bounds recorded on the accessor, which glTF requires for positions, so no vertices are
// read.
std::vector<double> Extent(const tinygltf::Model& model, const tinygltf::Node& node) {
    const tinygltf::Accessor& pos =
        model.accessors[model.meshes[node.mesh].primitives[0].attributes.at("POSITION")];
    std::vector<double> e = pos.minValues;
    e.insert(e.end(), pos.maxValues.begin(), pos.maxValues.end());
    // Rounding makes nearly equal faces count as equal: 0.0306 and 0.0314 both become 0.031.
    for (double& v : e)
        v = std::round(v * 1000) / 1000;  // to the millimetre
    return e;
}

TEST_F(CharacterGenTest, NoTwoCharactersShareAFace) {
    std::map<std::string, FaceLook> faces;
    for (const char* name : kNames) {
        const tinygltf::Model model = Load(name);
        FaceLook look;
        for (const tinygltf::Node& node : model.nodes) {
            if (node.mesh < 0) continue;
            const auto& material = model.materials[model.meshes[node.mesh].primitives[0].material];
            if (node.name == "Skin") look.skin = material.pbrMetallicRoughness.baseColorFactor;
            if (node.name == "Eyes") look.eyes = Extent(model, node);
            if (node.name == "Mouth") look.mouth = Extent(model, node);
        }
        // A character without a "Skin" node is left out of the comparison altogether.
        if (!look.skin.empty()) faces[name] = look;  // a child's face, not a robot's
    }
    // Starting the inner loop one past the outer visits each pair once and never sets a face
    // against itself.
    for (auto a = faces.begin(); a != faces.end(); ++a)
        for (auto b = std::next(a); b != faces.end(); ++b) {
            SCOPED_TRACE(a->first + " and " + b->first);
            EXPECT_NE(a->second.skin, b->second.skin) << "the same skin tone";
            EXPECT_NE(a->second.eyes, b->second.eyes) << "the same eyes";
            EXPECT_NE(a->second.mouth, b->second.mouth) << "the same mouth";
        }
}

TEST_F(CharacterGenTest, InverseBindMatricesUndoTheRestPose) {
    for (const char* name : kNames) {
        tinygltf::Model model = Load(name);
        // Until a node is visited, its entry holds its parent's world matrix, or the identity for
        // a root; the visit multiplies in the node's own translation.
        std::vector<glm::mat4> world(model.nodes.size(), glm::mat4(1.0f));
        // Parents come before children in the node list.
        for (size_t n = 0; n < model.nodes.size(); ++n) {
            const auto& t = model.nodes[n].translation;
            glm::mat4 local(1.0f);
            if (!t.empty()) local[3] = glm::vec4(t[0], t[1], t[2], 1);
            // Only translations are applied here, so a rotation on a node would make the computed
            // rest pose wrong.
            EXPECT_TRUE(model.nodes[n].rotation.empty());
            world[n] = world[n] * local;
            for (int child : model.nodes[n].children) {
                // A child placed before its parent would already have been visited without the
                // parent's matrix, so the order is checked instead of assumed.
                ASSERT_GT(size_t(child), n);
                world[child] = world[n];
            }
        }
        const tinygltf::Skin& skin = model.skins.at(0);
        View ibm(model, skin.inverseBindMatrices);
        ASSERT_EQ(ibm.Count(), skin.joints.size());
        for (size_t j = 0; j < skin.joints.size(); ++j) {
            glm::mat4 inv;
            // glTF and glm both store matrices by column, so k / 4 is the column and k % 4 the
            // row: k = 13 is column 3, row 1, the y translation.
            for (int k = 0; k < 16; ++k)
                inv[k / 4][k % 4] = float(ibm.At(j, k));
            glm::mat4 product = inv * world[skin.joints[j]];
            // Multiples of 5 (0, 5, 10, 15) are the diagonal, so this compares the product with
            // the identity matrix.
            for (int k = 0; k < 16; ++k)
                EXPECT_NEAR(product[k / 4][k % 4], k % 5 == 0 ? 1.0f : 0.0f, 1e-5f)
                    << name << " " << model.nodes[skin.joints[j]].name;
        }
    }
}

TEST_F(CharacterGenTest, FivePosesDifferPairwise) {
    for (const char* name : kNames) {
        tinygltf::Model model = Load(name);
        // First key of each bone rotation, per pose.
        std::vector<std::map<int, glm::quat>> poses;
        for (const auto& anim : model.animations) {
            // rfind with position 0 can match only at the start, so this is a prefix test; it
            // passes over "Win".
            if (anim.name.rfind("Pose", 0) != 0) continue;
            std::map<int, glm::quat> rot;
            for (const auto& ch : anim.channels) {
                if (ch.target_path != "rotation") continue;
                View out(model, anim.samplers[ch.sampler].output);
                // glTF stores quaternions as x, y, z, w while this glm constructor takes w first,
                // hence component 3 leads.
                rot[ch.target_node] = glm::quat(float(out.At(0, 3)), float(out.At(0, 0)),
                                                float(out.At(0, 1)), float(out.At(0, 2)));
            }
            poses.push_back(rot);
        }
        ASSERT_EQ(poses.size(), 5u) << name;
        for (size_t i = 0; i < poses.size(); ++i)
            for (size_t j = i + 1; j < poses.size(); ++j) {
                float largest = 0;
                // The inverse of one rotation times the other is the turn between them: 10° and
                // 40° about the same axis differ by 30°. One bone beyond the threshold is enough
                // to tell two poses apart. at() throws if the second pose has no rotation for that
                // bone.
                for (const auto& [node, q] : poses[i])
                    largest = std::max(
                        largest, glm::degrees(glm::angle(glm::inverse(q) * poses[j].at(node))));
                EXPECT_GT(largest, 15.0f) << name << " Pose" << i + 1 << " vs Pose" << j + 1;
            }
    }
}

TEST(CharacterGenCommandLine, BadArgumentsAndUnwritableFoldersFailClearly) {
    std::ostringstream err;
    const char* none[] = {"charactergen"};
    // Exit code 2 stands for wrong usage and 1, below, for output that can't be written, so a
    // caller can tell them apart.
    EXPECT_EQ(CharacterGen::RunGenerator(1, none, err), 2);
    EXPECT_NE(err.str().find("usage"), std::string::npos);

    fs::path file =
        fs::temp_directory_path() / ("charactergen_blocker_" + std::to_string(getpid()));
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // generator runs.
    std::ofstream(file) << "x";
    // A path beneath a regular file can't be made into a folder even by a privileged user, whom
    // permission bits might not stop.
    std::string inside = (file / "out").string();
    const char* blocked[] = {"charactergen", inside.c_str()};
    std::ostringstream err2;
    EXPECT_EQ(CharacterGen::RunGenerator(2, blocked, err2), 1);
    EXPECT_NE(err2.str().find("charactergen_blocker_"), std::string::npos) << err2.str();
    fs::remove(file);
}

}  // namespace
