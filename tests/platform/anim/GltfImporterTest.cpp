/*
 * Checks how a binary glTF becomes objects and meshes: axes and winding, skinning, layer masks and
 * texture coordinates, and how bad input is refused. Most of the damage tests alter the tiny
 * character, write it below an asset root of their own, give that root to a harness and
 * instantiate a gltf scene node; others hand bytes straight to GltfModel::ReadBytes. A refusal
 * must return null and leave an error naming the file and the cause, and the table-driven tests
 * also require the scene to stay without root objects.
 */
#include <gtest/gtest.h>

#include "ImportedTiny.h"
#include "TinyCharacter.h"
#include "platform/anim/Animator.h"
#include "platform/anim/GltfImporter.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/PngCodec.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(GltfImporter, BuildsTheNodeHierarchyMirroredIntoOurSpace) {
    Imported t;
    ASSERT_NE(t.root, nullptr) << t.error;
    ASSERT_NE(t.Find("Model/Hips/Spine/Point_Hair"), nullptr);
    ExpectNear(t.Find("Model/Hips")->localPosition(), {0, 1, 0});
    // +z in the file is -z here: the character faces a camera at negative z.
    ExpectNear(t.Find("Model/Hips/Spine/Point_Hair")->position(), {0, 1.8f, -0.2f});
    const auto body = t.Baked("Body");
    ASSERT_EQ(body.vertices.size(), 3u);
    ExpectNear(body.vertices[0], {0, 1, -0.3f});
    ExpectNear(body.normals[0], {0, 0, -1});
    // One layer id a vertex, still in order 0, 1, 2: mirroring reorders the triangle's indices,
    // not the vertices.
    EXPECT_EQ(body.layerIds, (std::vector<float>{0, 1, 2}));
    // Mirroring flips the winding.
    EXPECT_EQ(t.Part("Body")->sharedMesh->triangles, (std::vector<uint32_t>{0, 2, 1}));
    SkinnedMeshRenderer* hair = t.Part("Hair");
    ASSERT_EQ(hair->bones.size(), 2u);
    EXPECT_EQ(hair->bones[1].get(), t.Find("Model/Hips/Spine"));
    EXPECT_EQ(hair->rootBone.get(), t.Find("Model/Hips"));
}

TEST(GltfImporter, SkinFollowsItsBones) {
    Imported t;
    ASSERT_NE(t.root, nullptr) << t.error;
    t.Find("Model/Hips")->SetLocalPosition({0, 1, 1});
    // The first vertex rested at z = -0.3 and hangs on the hips, so moving them by 1 gives -0.3 +
    // 1 = 0.7.
    ExpectNear(t.Baked("Body").vertices[0], {0, 1, 0.7f});
    // A quarter turn of the spine about y swings the hair's tip (0.2 to the right) round.
    t.Find("Model/Hips")->SetLocalPosition({0, 1, 0});
    t.Find("Model/Hips/Spine")->SetLocalEulerAngles({0, 90, 0});
    const Vector3 tip = t.Baked("Hair").vertices[1];
    // The absolute value leaves open which way round the tip swings; only its distance from the
    // axis counts.
    EXPECT_NEAR(std::abs(tip.z), 0.2f, 1e-4f);
    EXPECT_NEAR(tip.x, 0, 1e-4f);
    // The spine is a child of the hips, so turning it must leave a vertex bound to the hips where
    // it was.
    ExpectNear(t.Baked("Body").vertices[1], {0.2f, 1, -0.3f});
}

TEST(GltfImporter, MissingOrDamagedFilesAreErrorsNamingTheFile) {
    const std::string good = TinyCharacter::Glb();
    std::string badIndex = good;
    // The Body's indices (0, 1, 2 as shorts) pointed past the last vertex.
    const std::string indices("\0\0\1\0\2\0", 6);
    // The pattern's length is given explicitly because its first byte is zero. If it were not
    // found, the write below would land out of bounds, hence the assertion.
    const size_t at = badIndex.find(indices);
    ASSERT_NE(at, std::string::npos);
    // Byte 4 is the low byte of the third short, so index 2 becomes 9, while Body has only
    // vertices 0 to 2.
    badIndex[at + 4] = 9;
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"Garbage", "this is not a glb", "not a readable binary glTF"},
        {"Truncated", good.substr(0, good.size() / 2), "not a readable binary glTF"},
        {"BadIndex", badIndex, "points past the last vertex"},
    };
    // Each case gets its own folder and harness, so nothing left by an earlier one can satisfy a
    // check. The folder is declared first and so outlives the harness that reads from it.
    for (const auto& c : cases) {
        TinyCharacter assets;
        assets.WriteText("Characters/" + std::string(c.name) + ".glb", c.bytes);
        HarnessOptions o;
        o.extraAssetRoots = {assets.root()};
        Harness h(o);
        h.NewScene();
        std::string error;
        GameObject* g = SceneLoader::InstantiateNode(
            {{"gltf", "Characters/" + std::string(c.name)}}, "scene.json", nullptr, &error);
        EXPECT_EQ(g, nullptr) << c.name;
        EXPECT_NE(error.find(assets.Path("Characters/") + c.name + ".glb"), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(h.runtime().activeScene()->GetRootGameObjects().empty()) << c.name;
    }
    Harness h;
    h.NewScene();
    std::string error;
    // With no file to blame, the error must also name the place that asked for it, passed in as
    // the second argument.
    EXPECT_EQ(SceneLoader::InstantiateNode({{"gltf", "Characters/Nobody"}}, "scene.json", nullptr,
                                           &error),
              nullptr);
    EXPECT_NE(error.find("scene.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Characters/Nobody.glb"), std::string::npos) << error;
}

// Lays the values out back to back in the machine's byte order, which matches glTF's on a
// little-endian one. Callers spell out T, since a list mixing 0 and 1e10f would not let it be
// deduced.
template <class T>
std::string Bytes(std::initializer_list<T> values) {
    std::string out;
    for (T v : values)
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    return out;
}

// Values that do not fit what they are converted to are refused, never converted unchecked.
TEST(GltfImporter, ValuesOutOfRangeForTheirUseAreErrors) {
    using Editor = TinyCharacter::Editor;
    // The reference return type is needed: plain deduction would return a copy, and the edits
    // below would be lost with it.
    auto body = [](Editor& e) -> nlohmann::json& { return e.doc["meshes"][0]["primitives"][0]; };
    const int kFloat = 5126, kUint = 5125;
    const struct {
        const char* name;
        std::function<void(Editor&)> edit;
        const char* says;
    } cases[] = {
        // A weightless joint index far beyond any int.
        {"JointBeyondInt",
         [&](Editor& e) {
             // Three vertices of four joint slots each make twelve floats. The first vertex's
             // second slot holds 1e10, past the largest 32-bit int, 2147483647. The primitive is
             // then pointed at the new accessor whose index add returns.
             body(e)["attributes"]["JOINTS_0"] =
                 e.add(Bytes<float>({0, 1e10f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), kFloat, 3, "VEC4");
         },
         "JOINTS_0"},
        {"JointNegative",
         [&](Editor& e) {
             body(e)["attributes"]["JOINTS_0"] =
                 e.add(Bytes<float>({0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), kFloat, 3, "VEC4");
         },
         "JOINTS_0"},
        {"JointFraction",
         [&](Editor& e) {
             // 0.5 is within range, so a range check alone would let it through and the conversion
             // would cut it to joint 0.
             body(e)["attributes"]["JOINTS_0"] =
                 e.add(Bytes<float>({0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), kFloat, 3, "VEC4");
         },
         "JOINTS_0"},
        {"IndexAsHugeFloat",
         [&](Editor& e) {
             // 1e20 exceeds the largest unsigned 32-bit value, about 4.29e9, and converting such a
             // float to that type is undefined in C++, so the check must come before the
             // conversion.
             body(e)["indices"] = e.add(Bytes<float>({0, 2, 1e20f}), kFloat, 3, "SCALAR");
         },
         "indices"},
        // 2^32 - 1 is no vertex, even where a float would round it to 2^32.
        {"IndexLargestUint",
         [&](Editor& e) {
             body(e)["indices"] = e.add(Bytes<uint32_t>({0, 2, 0xFFFFFFFFu}), kUint, 3, "SCALAR");
         },
         "points past the last vertex"},
        {"LayerCountBeyondInt",
         [&](Editor& e) { e.doc["materials"][0]["extras"]["layerCount"] = 1e300; }, "layerCount"},
        {"ElementFraction", [&](Editor& e) { e.doc["materials"][0]["extras"]["element"] = 2.5; },
         "element"},
        {"TranslationBeyondFloat",
         [&](Editor& e) {
             // 1e300 fits the double a JSON number is parsed into but not a float, whose largest
             // value is about 3.4e38.
             e.doc["nodes"][1]["translation"] = {0, 1e300, 0};
         },
         "translation"},
        // Instancing recurses once a level.
        {"NodesTooDeep",
         [&](Editor& e) {
             int parent = 3;
             for (int i = 0; i < 300; ++i) {
                 // The size is read before the push, so it is the index the new link will get.
                 // With n nodes at the start, node 3 gets child n, n gets n + 1, and so on for 300
                 // levels.
                 e.doc["nodes"][size_t(parent)]["children"] = {e.doc["nodes"].size()};
                 parent = int(e.doc["nodes"].size());
                 e.doc["nodes"].push_back({{"name", "Link" + std::to_string(i)}});
             }
         },
         "nest deeper than"},
        // A character is one file; a buffer next to it is not read.
        {"OutsideBuffer",
         [&](Editor& e) {
             e.doc["buffers"].push_back({{"uri", "Outside.bin"}, {"byteLength", 4}});
             e.doc["bufferViews"].push_back({{"buffer", 1}, {"byteLength", 4}});
         },
         "Outside.bin"},
        {"MaskNamesNoTexture",
         [&](Editor& e) {
             e.doc["materials"][0]["extras"]["layerMask"] = {{"index", 5}};
         },
         "layer mask: no texture 5"},
        {"MaskIsNoPng",
         [&](Editor& e) {
             // An image names a buffer view, while add returns an accessor, so the view is looked
             // up through the accessor. 13 is the length of the text.
             const int bytes = e.add("not a picture", 5121, 13, "SCALAR");
             e.doc["images"] = {{{"bufferView", e.doc["accessors"][size_t(bytes)]["bufferView"]},
                                 {"mimeType", "image/png"}}};
             e.doc["textures"] = {{{"source", 0}}};
             e.doc["materials"][0]["extras"]["layerMask"] = {{"index", 0}};
         },
         "image 0"},
        // Wrapped round, the bounds check would pass and the copy would ask for exabytes.
        {"AccessorCountOverflows",
         [&](Editor& e) {
             // The count is 2^62. Times the 12 bytes of a position of three floats that is 3 *
             // 2^64, which is 0 in 64-bit arithmetic, so a plain multiplication would make the
             // data seem to fit.
             e.doc["accessors"][body(e)["attributes"]["POSITION"].get<int>()]["count"] =
                 4611686018427387904ull;
         },
         "runs past the end"},
    };
    for (const auto& c : cases) {
        TinyCharacter assets;
        assets.WriteText("Characters/" + std::string(c.name) + ".glb", TinyCharacter::Glb(c.edit));
        // Present in each case, so OutsideBuffer is refused for reaching outside the file and not
        // because Outside.bin is absent.
        assets.WriteText("Characters/Outside.bin", "abcd");
        HarnessOptions o;
        o.extraAssetRoots = {assets.root()};
        Harness h(o);
        h.NewScene();
        std::string error;
        GameObject* g = SceneLoader::InstantiateNode(
            {{"gltf", "Characters/" + std::string(c.name)}}, "scene.json", nullptr, &error);
        EXPECT_EQ(g, nullptr) << c.name;
        EXPECT_NE(error.find(std::string(c.name) + ".glb"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(h.runtime().activeScene()->GetRootGameObjects().empty()) << c.name;
    }
}

// A material's layer mask is decoded into the model, and texture coordinates turn to ours: glTF
// counts v from the image's top row, a texture here from its bottom row.
TEST(GltfImporter, ALayerMaskIsDecodedAndTextureCoordinatesTurnedToOurs) {
    // Red and green go into different rows of the left column, so a mask left upside down would
    // show them swapped.
    Engine::Image picture = Engine::Image::Filled(2, 2, 0, 0, 0);
    picture.pixel(0, 0)[0] = 255;  // top left: red
    picture.pixel(0, 1)[1] = 255;  // bottom left: green
    const std::vector<uint8_t> png = EncodePng(picture);
    const std::string glb = TinyCharacter::Glb([&](TinyCharacter::Editor& e) {
        // The pairs are (0, 0), (1, 0) and (0, 1). With v turned into 1 - v they are expected back
        // as (0, 1), (1, 1) and (0, 0).
        e.doc["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] =
            e.add(Bytes<float>({0, 0, 1, 0, 0, 1}), 5126, 3, "VEC2");
        const int bytes = e.add(std::string(png.begin(), png.end()), 5121, png.size(), "SCALAR");
        e.doc["images"] = {{{"bufferView", e.doc["accessors"][size_t(bytes)]["bufferView"]},
                            {"mimeType", "image/png"}}};
        e.doc["textures"] = {{{"source", 0}}};
        e.doc["materials"][0]["extras"]["layerMask"] = {{"index", 0}, {"texCoord", 0}};
    });
    Harness h;
    std::string error;
    auto model = GltfModel::ReadBytes(reinterpret_cast<const unsigned char*>(glb.data()),
                                      glb.size(), "Mask.glb", &error);
    ASSERT_NE(model, nullptr) << error;
    const GltfModel::PartInfo* body = model->PartOf("Body");
    ASSERT_TRUE(body && body->layerMask);
    EXPECT_EQ(model->PartOf("Hair")->layerMask, nullptr);
    EXPECT_EQ(body->layerMask->GetPixel(0, 1), Color::red()) << "row 1 is the top";
    EXPECT_EQ(body->layerMask->GetPixel(0, 0), Color::green());
    const Mesh& mesh = *model->meshes[0].primitives[0].mesh;
    ASSERT_EQ(mesh.uv.size(), 3u);
    EXPECT_EQ(mesh.uv[0], Vector2(0, 1));
    EXPECT_EQ(mesh.uv[1], Vector2(1, 1));
    EXPECT_EQ(mesh.uv[2], Vector2(0, 0));
}

// Joint indices stored as floats far out of range (found by fuzzing): a clear error.
TEST(GltfImporter, JointIndicesAsFloatsOutOfRangeAreAnError) {
    HarnessOptions o;
    o.extraAssetRoots = {Harness::FixturesDir() + "/Damaged"};
    Harness h(o);
    h.NewScene();
    std::string error;
    EXPECT_EQ(SceneLoader::InstantiateNode({{"gltf", "Characters/JointFloatToInt"}}, "scene.json",
                                           nullptr, &error),
              nullptr);
    EXPECT_NE(error.find("JointFloatToInt.glb"), std::string::npos) << error;
    EXPECT_NE(error.find("JOINTS_0"), std::string::npos) << error;
    EXPECT_NE(error.find("whole number"), std::string::npos) << error;
}

// The JSON of a glTF nested far deeper than any real file; tinygltf recurses once a level.
TEST(GltfImporter, JsonNestedTooDeeplyIsAnError) {
    // Recursing this deep could exhaust the stack and end the whole test run, so the depth has to
    // be found out before the text reaches the recursive parser.
    const size_t depth = 200000;
    std::string objects;
    for (size_t i = 0; i < depth; ++i)
        objects += "{\"a\":";
    // At a depth of 2 this would be {"a":{"a":1}}, and the lists below [[]]. Both are tried
    // because a count of one kind of bracket would miss the other.
    objects += "1" + std::string(depth, '}');
    const std::string lists = std::string(depth, '[') + std::string(depth, ']');
    for (const std::string& extras : {lists, objects}) {
        std::string json =
            R"({"asset": {"version": "2.0"}, "nodes": [{"name": "N", "extras": )" + extras + "}]}";
        while (json.size() % 4)
            json.push_back(' ');
        std::string glb;
        auto u32 = [&](uint32_t v) { glb.append(reinterpret_cast<const char*>(&v), 4); };
        u32(0x46546C67);
        u32(2);
        u32(uint32_t(12 + 8 + json.size()));
        u32(uint32_t(json.size()));
        u32(0x4E4F534A);
        glb += json;
        std::string error;
        EXPECT_EQ(GltfModel::ReadBytes(reinterpret_cast<const unsigned char*>(glb.data()),
                                       glb.size(), "Deep.glb", &error),
                  nullptr);
        EXPECT_NE(error.find("Deep.glb"), std::string::npos) << error;
        EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;
    }
}

// Parts are coloured by their materials' extras: an image in the file is skipped undecoded, so a
// damaged or huge one costs nothing and does not make the file unreadable.
TEST(GltfImporter, EmbeddedImagesAreNotDecoded) {
    // A PNG signature and a header claiming 30000 x 30000, then nothing.
    static const char header[] =
        "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0";
    // The length is passed because zero bytes follow the eight-byte signature, where a plain C
    // string would end. The minus one drops the literal's own terminator.
    const std::string png(header, sizeof header - 1);
    for (const std::string& image : {std::string("not an image at all"), png}) {
        TinyCharacter assets;
        assets.WriteText(
            "Characters/Pictured.glb", TinyCharacter::Glb([&](TinyCharacter::Editor& e) {
                const int view = e.add(image, 5121, image.size(), "SCALAR");
                e.doc["images"] = {{{"bufferView", e.doc["accessors"][size_t(view)]["bufferView"]},
                                    {"mimeType", "image/png"}}};
                // No material is given this texture as its layer mask. That is the difference from
                // MaskIsNoPng, where the image is needed and bad bytes are an error.
                e.doc["textures"] = {{{"source", 0}}};
            }));
        HarnessOptions o;
        o.extraAssetRoots = {assets.root()};
        Harness h(o);
        h.NewScene();
        std::string error;
        EXPECT_NE(SceneLoader::InstantiateNode({{"gltf", "Characters/Pictured"}}, "scene.json",
                                               nullptr, &error),
                  nullptr)
            << error;
    }
}
}  // namespace
