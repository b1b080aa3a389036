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
#include <set>
#include <sstream>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Generator.h"

namespace fs = std::filesystem;

namespace {

const char* kNames[] = {"Fairy", "Princess", "Dancer", "Astronaut"};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Component j of element i of an accessor, as a float.
struct View {
    const tinygltf::Model& m;
    const tinygltf::Accessor& a;
    View(const tinygltf::Model& model, int index) : m(model), a(model.accessors[index]) {}
    size_t Count() const { return a.count; }
    double At(size_t i, int j) const {
        const auto& bv = m.bufferViews[a.bufferView];
        int comps = tinygltf::GetNumComponentsInType(a.type);
        int size = tinygltf::GetComponentSizeInBytes(a.componentType);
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
        ADD_FAILURE() << "unexpected component type " << a.componentType;
        return 0;
    }
    glm::vec3 Vec3(size_t i) const { return {At(i, 0), At(i, 1), At(i, 2)}; }
};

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

class CharacterGenTest : public ::testing::Test {
protected:
    static fs::path Root() {
        return fs::temp_directory_path() / ("charactergen_test_" + std::to_string(getpid()));
    }
    static void SetUpTestSuite() {
        fs::remove_all(Root());
        for (const char* run : {"a", "b"}) {
            std::string dir = (Root() / run).string();
            const char* argv[] = {"charactergen", dir.c_str()};
            std::ostringstream err;
            ASSERT_EQ(CharacterGen::RunGenerator(2, argv, err), 0) << err.str();
        }
    }
    static void TearDownTestSuite() { fs::remove_all(Root()); }

    static tinygltf::Model Load(const std::string& name) {
        tinygltf::TinyGLTF loader;
        tinygltf::Model model;
        std::string err, warn;
        bool ok = loader.LoadBinaryFromFile(&model, &err, &warn,
                                            (Root() / "a" / (name + ".glb")).string());
        EXPECT_TRUE(ok) << name << ": " << err;
        return model;
    }
    static nlohmann::json Sidecar(const std::string& name) {
        return nlohmann::json::parse(ReadAll(Root() / "a" / (name + ".parts.json")));
    }
};

TEST_F(CharacterGenTest, TwoRunsWriteIdenticalBytes) {
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(Root() / "a"))
        files.insert(entry.path().filename().string());
    for (const char* name : kNames) {
        EXPECT_TRUE(files.count(std::string(name) + ".glb")) << name;
        EXPECT_TRUE(files.count(std::string(name) + ".parts.json")) << name;
    }
    for (const std::string& f : files)
        EXPECT_EQ(ReadAll(Root() / "a" / f), ReadAll(Root() / "b" / f)) << f;
}

TEST_F(CharacterGenTest, EveryPartIsSoundSkinnedGeometryWithItsLayers) {
    for (const char* name : kNames) {
        tinygltf::Model model = Load(name);
        ASSERT_EQ(model.skins.size(), 1u) << name;
        const size_t joints = model.skins[0].joints.size();
        float top = -1e9f, bottom = 1e9f;
        for (const tinygltf::Node& node : model.nodes) {
            if (node.mesh < 0) continue;
            SCOPED_TRACE(std::string(name) + "/" + node.name);
            EXPECT_EQ(node.skin, 0);
            const tinygltf::Primitive& prim = model.meshes[node.mesh].primitives.at(0);
            const tinygltf::Material& mat = model.materials.at(prim.material);
            EXPECT_EQ(mat.name, node.name);
            View pos(model, prim.attributes.at("POSITION"));
            View layer(model, prim.attributes.at("_LAYER"));
            View jnt(model, prim.attributes.at("JOINTS_0"));
            View wgt(model, prim.attributes.at("WEIGHTS_0"));
            View idx(model, prim.indices);
            ASSERT_GT(idx.Count(), 0u);
            for (size_t t = 0; t < idx.Count(); t += 3) {
                glm::vec3 a = pos.Vec3(size_t(idx.At(t, 0))),
                          b = pos.Vec3(size_t(idx.At(t + 1, 0))),
                          c = pos.Vec3(size_t(idx.At(t + 2, 0)));
                ASSERT_GT(glm::length(glm::cross(b - a, c - a)), 1e-12f) << "triangle " << t / 3;
                float l = float(layer.At(size_t(idx.At(t, 0)), 0));
                ASSERT_EQ(l, float(layer.At(size_t(idx.At(t + 1, 0)), 0))) << "layer not crisp";
                ASSERT_EQ(l, float(layer.At(size_t(idx.At(t + 2, 0)), 0))) << "layer not crisp";
            }
            std::set<int> used;
            for (size_t v = 0; v < pos.Count(); ++v) {
                glm::vec3 p = pos.Vec3(v);
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
                top = std::max(top, p.y);
                bottom = std::min(bottom, p.y);
                double l = layer.At(v, 0);
                ASSERT_EQ(l, std::floor(l));
                used.insert(int(l));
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
            EXPECT_EQ(used.size(), size_t(count));
            EXPECT_EQ(*used.begin(), 0);
            EXPECT_EQ(*used.rbegin(), count - 1);
        }
        // Stands on the ground and is about 1.6 tall.
        EXPECT_NEAR(bottom, 0.0f, 0.02f) << name;
        EXPECT_NEAR(top, 1.6f, 0.1f) << name;
    }
}

TEST_F(CharacterGenTest, SidecarMatchesTheModelAndPartThreeIsPaintable) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        tinygltf::Model model = Load(name);
        nlohmann::json side = Sidecar(name);
        EXPECT_EQ(side["name"], name);
        EXPECT_DOUBLE_EQ(side["height"].get<double>(), 1.6);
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
            if (!unselect) elements.insert(parts[i]["element"].get<int>());
        }
        EXPECT_TRUE(anyIgnore);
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
        EXPECT_EQ(side["animations"].get<std::vector<std::string>>(), clips);
        EXPECT_EQ(clips,
                  (std::vector<std::string>{"Pose1", "Pose2", "Pose3", "Pose4", "Pose5", "Win"}));
    }
}

TEST_F(CharacterGenTest, InverseBindMatricesUndoTheRestPose) {
    for (const char* name : kNames) {
        tinygltf::Model model = Load(name);
        std::vector<glm::mat4> world(model.nodes.size(), glm::mat4(1.0f));
        // Parents come before children in the node list.
        for (size_t n = 0; n < model.nodes.size(); ++n) {
            const auto& t = model.nodes[n].translation;
            glm::mat4 local(1.0f);
            if (!t.empty()) local[3] = glm::vec4(t[0], t[1], t[2], 1);
            EXPECT_TRUE(model.nodes[n].rotation.empty());
            world[n] = world[n] * local;
            for (int child : model.nodes[n].children) {
                ASSERT_GT(size_t(child), n);
                world[child] = world[n];
            }
        }
        const tinygltf::Skin& skin = model.skins.at(0);
        View ibm(model, skin.inverseBindMatrices);
        ASSERT_EQ(ibm.Count(), skin.joints.size());
        for (size_t j = 0; j < skin.joints.size(); ++j) {
            glm::mat4 inv;
            for (int k = 0; k < 16; ++k)
                inv[k / 4][k % 4] = float(ibm.At(j, k));
            glm::mat4 product = inv * world[skin.joints[j]];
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
            if (anim.name.rfind("Pose", 0) != 0) continue;
            std::map<int, glm::quat> rot;
            for (const auto& ch : anim.channels) {
                if (ch.target_path != "rotation") continue;
                View out(model, anim.samplers[ch.sampler].output);
                rot[ch.target_node] = glm::quat(float(out.At(0, 3)), float(out.At(0, 0)),
                                                float(out.At(0, 1)), float(out.At(0, 2)));
            }
            poses.push_back(rot);
        }
        ASSERT_EQ(poses.size(), 5u) << name;
        for (size_t i = 0; i < poses.size(); ++i)
            for (size_t j = i + 1; j < poses.size(); ++j) {
                float largest = 0;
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
    EXPECT_EQ(CharacterGen::RunGenerator(1, none, err), 2);
    EXPECT_NE(err.str().find("usage"), std::string::npos);

    fs::path file =
        fs::temp_directory_path() / ("charactergen_blocker_" + std::to_string(getpid()));
    std::ofstream(file) << "x";
    std::string inside = (file / "out").string();
    const char* blocked[] = {"charactergen", inside.c_str()};
    std::ostringstream err2;
    EXPECT_EQ(CharacterGen::RunGenerator(2, blocked, err2), 1);
    EXPECT_NE(err2.str().find("charactergen_blocker_"), std::string::npos) << err2.str();
    fs::remove(file);
}

}  // namespace
