/*
 * Tests mesh upload, shader building and uniforms by drawing on a headless 8 by 8 device and
 * reading the middle pixel. The fixture makes the device and a test program, and a quad over the
 * whole frame puts the mesh under that pixel. Uploads and builds signal failure by their result
 * and describe it in an error string, whose wording the tests check in part. A mesh keeps its last
 * good upload, so a failed one must leave the picture as it was.
 */
#include <gtest/gtest.h>

#include "GlTestScene.h"

using Engine::VertexData;
using TestScene::Pixel;

namespace {

using Rgba = std::array<int, 4>;

// A GL context per test keeps the tests independent.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device comes first because compiling the program needs its GL context.
        device = TestScene::Headless(8, 8);
        ASSERT_TRUE(device);
        program = TestScene::Program();
        ASSERT_TRUE(program);
    }

    // The mode picks which vertex input becomes the colour. As the expected values show, 0 gives
    // the colours, 1 the normals, and 2 the uvs in red and green with a fixed blue of 128.
    Rgba Centre(const Engine::MeshBuffers& mesh, int mode) {
        return Pixel(TestScene::Draw(*device, *program, mesh, mode), 4, 4);
    }

    static VertexData Quad() { return TestScene::Rectangle(-1, -1, 1, 1); }

    // Members are destroyed in reverse order, so the program goes while the device and its context
    // still exist. Swapping the two would break that.
    std::unique_ptr<Engine::GraphicsDevice> device;
    std::unique_ptr<Engine::ShaderProgram> program;
};

TEST_F(GlTest, MissingArraysReadAsConstants) {
    Engine::MeshBuffers full, bare;
    VertexData data = Quad();
    for (int i = 0; i < 4; ++i)
        data.colors.insert(data.colors.end(), {1, 0, 0, 0});
    ASSERT_TRUE(full.Upload(data));
    ASSERT_TRUE(bare.Upload(Quad()));
    EXPECT_EQ(bare.vertexCount(), 4);
    EXPECT_EQ(bare.indexCount(), 6);

    Centre(full, 0);  // a mesh with colours drawn first must not tint the next
    // A bare mesh counts as white, with the normal (0, 1, 0) and the uv (0, 0).
    EXPECT_EQ(Centre(bare, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(Centre(bare, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Centre(bare, 2), (Rgba{0, 0, 128, 255}));
}

TEST_F(GlTest, UploadedArraysReachTheirLocations) {
    VertexData data = Quad();
    for (int i = 0; i < 4; ++i) {
        data.normals.insert(data.normals.end(), {0, 0, 1});
        data.uvs.insert(data.uvs.end(), {1, 1});
        data.colors.insert(data.colors.end(), {1, 0, 1, 1});
    }
    Engine::MeshBuffers mesh;
    std::string error;
    ASSERT_TRUE(mesh.Upload(data, &error)) << error;
    EXPECT_EQ(Centre(mesh, 0), (Rgba{255, 0, 255, 255}));
    EXPECT_EQ(Centre(mesh, 1), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(Centre(mesh, 2), (Rgba{255, 255, 128, 255}));

    // The move hands over the buffers: the source must be empty, the new owner must draw the same
    // picture, and the source can then take another upload, as it does below.
    Engine::MeshBuffers moved = std::move(mesh);
    EXPECT_TRUE(mesh.empty());
    EXPECT_EQ(Centre(moved, 0), (Rgba{255, 0, 255, 255}));

    // Without indices the vertices are drawn in order as triangles.
    VertexData triangles;
    // Six vertices make two triangles that together cover the same square as the quad.
    triangles.positions = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0};
    ASSERT_TRUE(mesh.Upload(triangles, &error)) << error;
    EXPECT_EQ(Centre(mesh, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(Engine::GraphicsDevice::TakeGlErrors(), "");
}

TEST_F(GlTest, MismatchedArraysAreRejected) {
    struct Case {
        const char* name;
        void (*spoil)(VertexData&);
        const char* mentions;
    };
    // Each case breaks one thing in a valid quad of 4 vertices and 6 indices. That quad needs 12
    // normal floats, 8 for uvs and 16 for colours; the cases give 3, 10 and 4. Index 4 is one past
    // the last vertex, 5 indices are no whole number of triangles, and neither are 4 vertices
    // without indices.
    const Case cases[] = {
        {"ragged positions", [](VertexData& d) { d.positions.push_back(1); }, "positions"},
        {"short normals",
         [](VertexData& d) {
             d.normals = {0, 1, 0};
         },
         "normals"},
        {"long uvs", [](VertexData& d) { d.uvs.assign(10, 0.f); }, "uvs"},
        {"short colours", [](VertexData& d) { d.colors.assign(4, 1.f); }, "colors"},
        {"index past the end", [](VertexData& d) { d.indices[5] = 4; }, "index 5"},
        {"partial triangle", [](VertexData& d) { d.indices.pop_back(); }, "indices"},
        {"unindexed partial triangle", [](VertexData& d) { d.indices.clear(); }, "triangles"},
    };
    Engine::MeshBuffers mesh;
    ASSERT_TRUE(mesh.Upload(Quad()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexData data = Quad();
        c.spoil(data);
        std::string error;
        EXPECT_FALSE(mesh.Upload(data, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // A failed upload keeps what was there before.
    EXPECT_EQ(Centre(mesh, 0), (Rgba{255, 255, 255, 255}));
}

TEST_F(GlTest, ShaderErrorsNameTheStageAndCarryTheLog) {
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* prefix;
    };
    const Case cases[] = {
        {"#version 330 core\nvoid main() { oops; }", TestScene::kFragment,
         "vertex shader failed to compile:\n"},
        {TestScene::kVertex, "#version 330 core\nout vec4 c;\nvoid main() { c = nothing; }",
         "fragment shader failed to compile:\n"},
        // Each stage compiles, but the fragment stage has no main.
        {TestScene::kVertex, "#version 330 core\nout vec4 c;\nvoid paint() { c = vec4(1.0); }",
         "shader program failed to link:\n"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Engine::ShaderProgram::Build(c.vertex, c.fragment, &error));
        // Searching backwards from position 0 can match only at the very start, so this means
        // "begins with the prefix".
        EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << error;
        EXPECT_GT(error.size(), std::string(c.prefix).size()) << "no driver log";
    }
}

TEST_F(GlTest, UniformsAreSetByName) {
    EXPECT_TRUE(program->HasUniform("uTint"));
    EXPECT_FALSE(program->HasUniform("uAbsent"));
    // A repeated lookup must agree with the first.
    EXPECT_EQ(program->UniformLocation("uTint"), program->UniformLocation("uTint"));

    Engine::MeshBuffers mesh;
    ASSERT_TRUE(mesh.Upload(Quad()));
    device->BeginFrame();
    device->Clear(0, 0, 0, 1);
    const float half[] = {0.5f, 0.0f, 1.0f, 1.0f};
    program->SetVec4("uTint", half);
    program->SetInt("uMode", 0);
    program->SetFloat("uAbsent", 1.0f);  // ignored, as GL ignores location -1
    mesh.Draw();
    device->EndFrame();
    // The quad has no colours and so counts as white, which leaves the tint itself: 0.5 * 255 =
    // 127.5 becomes 128.
    EXPECT_EQ(Pixel(device->ReadFrame(), 4, 4), (Rgba{128, 0, 255, 255}));
    EXPECT_EQ(Engine::GraphicsDevice::TakeGlErrors(), "");
}

}  // namespace
