/*
 * Renders small scenes and judges the part shader by the pixels read back. A test sets up a
 * harness with graphics, a camera, a mesh and a material, steps frames so that the material's
 * colours and keywords take effect, then captures an image and samples its middle row. The mesh
 * comes with layer numbers on its vertices or with a mask texture, and both split the picture at x
 * = 0. The time-dependent effects are measured over many frames by PulseRanges. Shader-wide values
 * such as the blink colour and the ripple are set through Shader, the others on the material.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// The picture is square and the camera shows two world units, so one unit is 32 pixels and world x
// = 0 falls between columns 31 and 32. The pixel offsets in the tests rest on this.
constexpr int kSize = 64;

HarnessOptions Graphics() {
    HarnessOptions o;
    o.graphics = true;
    o.width = o.height = kSize;
    return o;
}

// An orthographic camera two units tall looking along +Z at the origin, over black.
Camera* AddCamera(Harness& h) {
    GameObject* go = h.Create("Main Camera");
    go->transform()->SetPosition({0, 0, -5});
    auto* camera = go->AddComponent<Camera>();
    // Without perspective, a distance in world units converts to the same number of pixels at any
    // depth.
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::black();
    return camera;
}

// Two quads facing the camera: x in [-1, 0] on layer 0 and x in [0, 1] on `rightLayer`.
std::unique_ptr<Mesh> TwoLayerQuad(float rightLayer) {
    auto mesh = std::make_unique<Mesh>();
    for (int side = 0; side < 2; ++side) {
        const float x0 = side == 0 ? -1.f : 0.f, x1 = x0 + 1;
        // Taken before the four vertices are added, so the indices of the second quad start at 4.
        // The quads share no vertices, which keeps the layer number constant within each and the
        // step at x = 0 sharp.
        const auto base = uint32_t(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(),
                              {{x0, -0.5f, 0}, {x1, -0.5f, 0}, {x1, 0.5f, 0}, {x0, 0.5f, 0}});
        mesh->normals.insert(mesh->normals.end(), 4, Vector3(0, 0, -1));
        mesh->layerIds.insert(mesh->layerIds.end(), 4, side == 0 ? 0.f : rightLayer);
        mesh->triangles.insert(mesh->triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->RecalculateBounds();
    return mesh;
}

// One quad over x in [-1, 1] whose layers come from a mask two texels wide: the left texel a
// quarter into `layer`, the right three quarters, so that the bilinear value passes the edge at
// x = 0, 32 pixels from either texel's centre.
struct MaskedQuad {
    std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();
    Texture2D mask{2, 1};
    // The layer counts from 1 to 4 and picks channel layer - 1; layer 0 has no channel and would
    // index outside the arrays.
    explicit MaskedQuad(int layer) {
        mesh->vertices = {{-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}, {-1, 0.5f, 0}};
        mesh->normals.assign(4, Vector3(0, 0, -1));
        mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        mesh->RecalculateBounds();
        std::array<uint8_t, 4> l{}, r{};
        // 64 and 191 of 255 are about 0.25 and 0.75, so the filtered value reaches one half midway
        // between the two texels.
        l[size_t(layer - 1)] = 64;
        r[size_t(layer - 1)] = 191;
        mask.SetPixels32({Color32(l[0], l[1], l[2], l[3]), Color32(r[0], r[1], r[2], r[3])});
    }
    void Use(Material& material) {
        // The texture and the keyword go together: the keyword selects the shader variant for
        // masked layers, the texture says where the layer lies.
        material.SetTexture("_LayerMask", mask.glId());
        material.EnableKeyword("_LAYER_MASK");
    }
};

MeshRenderer* AddRenderer(Harness& h, Mesh* mesh, Material* material) {
    // The caller keeps ownership of the mesh and the material, which have to stay alive while
    // frames are stepped.
    auto* r = h.Create("Part")->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    return r;
}

bool IsRed(const uint8_t* p) {
    // Judges by proportion, since lighting scales the colour: a red of 150 allows green and blue
    // up to 49. The lower bound on red rejects the black background.
    return p[0] > 80 && p[1] < p[0] / 3 && p[2] < p[0] / 3;
}
// The sky's ambient light tints greys a little blue.
bool IsGrey(const uint8_t* p) {
    // For example 161, 161, 170 passes: red and green agree and blue is 9 higher. The lower bound
    // on red keeps the black background from counting as grey.
    return p[0] > 60 && std::abs(p[0] - p[1]) < 8 && p[2] >= p[1] && p[2] - p[1] < 30;
}

TEST(PartShader, EachLayerColourFillsExactlyItsVertices) {
    const struct {
        float layer;
        const char* property;
    } cases[] = {{1, "_Color1"}, {2, "_Color2"}, {3, "_Color3"}, {4, "_Color4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        Harness h(Graphics());
        h.NewScene();
        AddCamera(h);
        auto mesh = TwoLayerQuad(c.layer);
        Material material("Part");
        // Only this one colour is set, so the left half must show the default grey, and a property
        // wired to the wrong layer would leave the right half grey.
        material.SetColor(c.property, Color::red());
        AddRenderer(h, mesh.get(), &material);
        h.Step();
        const Image frame = h.Capture();
        for (int x = 1; x < kSize - 1; ++x) {
            if (x == kSize / 2 - 1 || x == kSize / 2) continue;  // the seam
            const uint8_t* p = frame.pixel(x, kSize / 2);
            if (x > kSize / 2)
                EXPECT_TRUE(IsRed(p))
                    << "x " << x << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
            else
                EXPECT_TRUE(IsGrey(p))
                    << "x " << x << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
        }
        // The quad is one unit tall and covers the middle 32 rows, so row 4 lies outside it.
        EXPECT_EQ(frame.pixel(kSize / 2, 4)[0], 0) << "above the quad stays background";
    }
}

// The unpainted grey is 0.75 in every channel, alpha included; a part stays opaque all the
// same, or the legs would show through an unpainted skirt.
TEST(PartShader, ALayerColoursAlphaDoesNotMakeThePartSeeThrough) {
    Harness h(Graphics());
    h.NewScene();
    // Red behind the part would give away any blending: at alpha 0.75 a grey of 161 would turn to
    // about 184 in red and 121 in green, which IsGrey rejects.
    AddCamera(h)->backgroundColor = Color::red();
    auto mesh = TwoLayerQuad(1);
    Material material("Part");
    for (const char* layer : {"_Color", "_Color1"})
        material.SetColor(layer, Color(0.75f, 0.75f, 0.75f, 0.75f));
    AddRenderer(h, mesh.get(), &material);
    h.Step();
    const Image frame = h.Capture();
    // Columns 16 and 48 are the middles of the two halves, so layer 0 and layer 1 are both
    // checked.
    for (int x : {kSize / 4, 3 * kSize / 4}) {
        const uint8_t* p = frame.pixel(x, kSize / 2);
        EXPECT_TRUE(IsGrey(p)) << "x " << x << ": " << int(p[0]) << "," << int(p[1]) << ","
                               << int(p[2]);
    }
}

// Each channel of the mask is one layer, and its edge stays a pixel wide though the mask is
// magnified 32 times.
TEST(PartShader, EachMaskChannelFillsItsLayerWithASharpEdge) {
    const struct {
        int layer;
        const char* property;
    } cases[] = {{1, "_Color1"}, {2, "_Color2"}, {3, "_Color3"}, {4, "_Color4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        Harness h(Graphics());
        h.NewScene();
        AddCamera(h);
        MaskedQuad quad(c.layer);
        Material material("Part");
        material.SetColor(c.property, Color::red());
        quad.Use(material);
        AddRenderer(h, quad.mesh.get(), &material);
        h.Step();
        const Image frame = h.Capture();
        // Counts pixels that are neither clearly red nor clearly grey. Plain bilinear filtering
        // would spread the change over the 32 pixels between the texel centres, far more than the
        // two allowed here.
        int between = 0;
        for (int x = 1; x < kSize - 1; ++x) {
            const uint8_t* p = frame.pixel(x, kSize / 2);
            if (IsRed(p)) {
                // The edge lies between columns 31 and 32, and each colour may reach one pixel
                // across it.
                EXPECT_GE(x, kSize / 2 - 1) << "red left of the edge at " << x;
            } else if (IsGrey(p)) {
                EXPECT_LE(x, kSize / 2) << "grey right of the edge at " << x;
            } else {
                ++between;
            }
        }
        EXPECT_LE(between, 2) << "the edge blurs over a pixel or two";
        EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
    }
}

TEST(PartShader, OutlineIsDrawnOnlyUnderItsKeyword) {
    for (bool outline : {false, true}) {
        SCOPED_TRACE(outline ? "with _OUTLINE_USE" : "without");
        Harness h(Graphics());
        h.NewScene();
        AddCamera(h);
        auto sphere = Mesh::Create(Mesh::Primitive::Sphere);  // radius 0.5: 16 pixels
        Material material("Part");
        // 0.12 units are nearly 4 pixels, so the outline reaches from 16 to almost 20 pixels from
        // the centre.
        material.SetFloat("_Outline", 0.12f);
        material.SetColor("_OutlineColor", Color::green());
        if (outline) material.EnableKeyword("_OUTLINE_USE");
        AddRenderer(h, sphere.get(), &material);
        h.Step();
        const Image frame = h.Capture();
        // 18 pixels out is beyond the sphere yet within the outline's width, so it is green with
        // the keyword and black background without it.
        const uint8_t* ring = frame.pixel(kSize / 2 + 18, kSize / 2);
        EXPECT_EQ(ring[1] > 200 && ring[0] < 40, outline) << int(ring[0]) << "," << int(ring[1]);
        if (!outline) {
            EXPECT_EQ(ring[1], 0);
        }
        const uint8_t* centre = frame.pixel(kSize / 2, kSize / 2);
        EXPECT_TRUE(IsGrey(centre)) << "the hull never covers the part: " << int(centre[0]) << ","
                                    << int(centre[1]) << "," << int(centre[2]);
        EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
    }
}

TEST(PartShader, VariantsAreBuiltOncePerKeywordSet) {
    Harness h(Graphics());
    h.NewScene();
    AddCamera(h);
    auto mesh = TwoLayerQuad(1);
    Material material("Part");
    AddRenderer(h, mesh.get(), &material);
    Shader* part = Shader::Find("Part");
    ASSERT_NE(part, nullptr);
    // The test compares with this count rather than a fixed number, so variants that were built
    // earlier do not matter.
    const int before = part->variantCount();

    material.EnableKeyword("_LAYERSELECT_LAYER1");
    // Several frames with an unchanged keyword set may add one variant in total, not one for each
    // frame.
    h.Steps(3);
    EXPECT_EQ(part->variantCount(), before + 1);
    // The old keyword is removed first, so that the set holds a single selection and differs from
    // the previous one by the layer alone.
    material.DisableKeyword("_LAYERSELECT_LAYER1");
    material.EnableKeyword("_LAYERSELECT_LAYER2");
    h.Steps(2);
    EXPECT_EQ(part->variantCount(), before + 2);
    material.DisableKeyword("_LAYERSELECT_LAYER2");
    material.EnableKeyword("_LAYERSELECT_LAYER1");
    h.Step();
    EXPECT_EQ(part->variantCount(), before + 2) << "a set seen before is reused";
}

// The lowest and highest value of `channel` on the middle row at x = `left` and x = `right`, over
// two and a half seconds of stepped frames: more than one period of the selection pulse.
struct Range {
    // The limits start reversed, so the first sample sets both of them.
    int lo = 255, hi = 0;
    int span() const { return hi - lo; }
};
// The default columns 12 and 52 lie well inside the left and the right half, away from the seam.
// Channel 0 is red and 2 is blue.
std::array<Range, 2> PulseRanges(Harness& h, int channel, int left = 12, int right = 52) {
    std::array<Range, 2> ranges;
    for (int frame = 0; frame < 50; ++frame) {
        // 50 steps of 0.05 seconds make 2.5 seconds. Because this covers a full period, the result
        // does not depend on the phase at which the call begins, and calls can follow one another.
        h.Step(0.05);
        const Image image = h.Capture();
        for (int side = 0; side < 2; ++side) {
            const int v = image.pixel(side == 0 ? left : right, kSize / 2)[channel];
            ranges[size_t(side)].lo = std::min(ranges[size_t(side)].lo, v);
            ranges[size_t(side)].hi = std::max(ranges[size_t(side)].hi, v);
        }
    }
    return ranges;
}

// The shipped blink colour.
const Color kBlink(1, 1, 1, 0.6f);

TEST(PartShader, TheSelectedLayerPulsesAndOthersHoldStill) {
    const struct {
        const char* keyword;  // none: the part is not selected
        // NONE selects the base layer, number 0, and not nothing; a part that is not selected has
        // no keyword at all. LAYER2 names a layer that this mesh lacks, so nothing pulses.
        bool leftPulses, rightPulses;
    } cases[] = {{nullptr, false, false},
                 {"_LAYERSELECT_NONE", true, false},
                 {"_LAYERSELECT_LAYER1", false, true},
                 {"_LAYERSELECT_LAYER2", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword ? c.keyword : "no keyword");
        Harness h(Graphics());
        h.NewScene();
        AddCamera(h);
        auto mesh = TwoLayerQuad(1);
        Material material("Part");
        // Both layers get the same colour, so only the selection can make them differ. Its low red
        // leaves a white blink ample room to raise the red channel that is measured.
        material.SetColor("_Color", Color(0.2f, 0.2f, 0.8f, 1));
        material.SetColor("_Color1", Color(0.2f, 0.2f, 0.8f, 1));
        if (c.keyword) material.EnableKeyword(c.keyword);
        AddRenderer(h, mesh.get(), &material);
        Shader::SetGlobalColor("_BlinkColor", kBlink);
        const auto red = PulseRanges(h, 0);
        EXPECT_EQ(red[0].span() > 30, c.leftPulses) << "layer 0: " << red[0].span();
        EXPECT_EQ(red[1].span() > 30, c.rightPulses) << "layer 1: " << red[1].span();
        // No case lets both sides pulse, so the side with the smaller span must be the still one.
        // A span of 1 allows for rounding.
        EXPECT_LE(std::min(red[0].span(), red[1].span()), 1) << "the other layer holds still";
    }
}

TEST(PartShader, TheSelectedLayerPulsesOnlyOverItsMaskPixels) {
    const struct {
        const char* keyword;
        // The keywords for layers 1 and 2 swap roles compared with the vertex layers above: the
        // mask fills only layer 2, so selecting layer 1 makes nothing pulse.
        bool leftPulses, rightPulses;
    } cases[] = {{nullptr, false, false},
                 {"_LAYERSELECT_NONE", true, false},
                 {"_LAYERSELECT_LAYER2", false, true},
                 {"_LAYERSELECT_LAYER1", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword ? c.keyword : "no keyword");
        Harness h(Graphics());
        h.NewScene();
        AddCamera(h);
        MaskedQuad quad(2);  // the right half is layer 2
        Material material("Part");
        material.SetColor("_Color", Color(0.2f, 0.2f, 0.8f, 1));
        material.SetColor("_Color2", Color(0.2f, 0.2f, 0.8f, 1));
        quad.Use(material);
        if (c.keyword) material.EnableKeyword(c.keyword);
        AddRenderer(h, quad.mesh.get(), &material);
        Shader::SetGlobalColor("_BlinkColor", kBlink);
        const auto red = PulseRanges(h, 0);
        EXPECT_EQ(red[0].span() > 30, c.leftPulses) << "layer 0: " << red[0].span();
        EXPECT_EQ(red[1].span() > 30, c.rightPulses) << "layer 2: " << red[1].span();
        EXPECT_LE(std::min(red[0].span(), red[1].span()), 1) << "the other layer holds still";
    }
}

// "_LayerColor" is the number of the part's last layer, a float the viewer reads; it is not a
// colour and changes nothing drawn.
TEST(PartShader, TheLastLayerNumberIsAFloatThatChangesNothingDrawn) {
    Harness h(Graphics());
    h.NewScene();
    AddCamera(h);
    auto mesh = TwoLayerQuad(2);
    Material material("Part");
    material.SetColor("_Color2", Color::red());
    material.EnableKeyword("_LAYERSELECT_LAYER2");
    // A clear blink colour stops the pulse of the selected layer. Otherwise the two frames, taken
    // at different times, could differ without the number having any part in it.
    material.SetColor("_BlinkColor", Color::clear());
    AddRenderer(h, mesh.get(), &material);
    h.Step();
    const Image before = h.Capture();
    EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
    material.SetFloat("_LayerColor", 2);
    h.Step();
    const Image after = h.Capture();
    EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "") << "set as a float on a float uniform";
    for (int x : {12, 52}) {
        const uint8_t *a = before.pixel(x, kSize / 2), *b = after.pixel(x, kSize / 2);
        EXPECT_EQ((std::array<int, 3>{a[0], a[1], a[2]}), (std::array<int, 3>{b[0], b[1], b[2]}))
            << "x " << x;
    }
    // Equal frames alone would also pass if nothing were drawn, so this confirms that layer 2
    // really shows its colour.
    EXPECT_TRUE(IsRed(after.pixel(52, kSize / 2)));
}

TEST(PartShader, TheBlinkColourTintsOnlyTheSelectedLayersPulse) {
    Harness h(Graphics());
    h.NewScene();
    AddCamera(h);
    auto mesh = TwoLayerQuad(1);
    Material material("Part");
    material.SetColor("_Color", Color(0.75f, 0.75f, 0.75f, 1));  // unpainted grey on both layers
    AddRenderer(h, mesh.get(), &material);
    h.Steps(3);
    // The image is kept in a variable because pixel returns a pointer into it, which must not
    // outlive the image.
    const Image plainFrame = h.Capture();
    const uint8_t* plain = plainFrame.pixel(12, kSize / 2);
    const int grey = plain[0], greyBlue = plain[2];
    EXPECT_EQ((std::array<int, 3>{plain[0], plain[1], plain[2]}),
              (std::array<int, 3>{161, 161, 170}));

    // Not selected: the shipped blink colour leaves the grey as it is.
    Shader::SetGlobalColor("_BlinkColor", kBlink);
    for (int channel : {0, 2})
        for (const Range& r : PulseRanges(h, channel)) {
            // Lowest and highest both equal the plain value, so no frame of the whole period
            // strayed from it.
            EXPECT_EQ(r.lo, channel == 0 ? grey : greyBlue);
            EXPECT_EQ(r.hi, channel == 0 ? grey : greyBlue);
        }

    // Selected on layer 0: its pulse goes towards the blink colour, here blue; layer 1 stays.
    material.EnableKeyword("_LAYERSELECT_NONE");
    Shader::SetGlobalColor("_BlinkColor", Color(0, 0, 1, 1));
    const auto red = PulseRanges(h, 0), blue = PulseRanges(h, 2);
    // A blue blink contains no red, so the pulse pulls red down from 161 to below 131 while it
    // lifts blue from 170 to above 180.
    EXPECT_LT(red[0].lo, grey - 30) << "layer 0 loses red";
    EXPECT_GT(blue[0].hi, greyBlue + 10) << "and gains blue";
    EXPECT_EQ(red[1].span(), 0);
    EXPECT_EQ(red[1].lo, grey);

    // A material's own value wins over the global one.
    material.SetColor("_BlinkColor", Color::clear());
    // The layer is still selected and the global colour is still opaque blue, so a span of 0 can
    // only come from the material's clear colour.
    const auto own = PulseRanges(h, 0);
    EXPECT_EQ(own[0].span(), 0);
    EXPECT_EQ(own[0].lo, grey);
    EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
}

TEST(PartShader, TheRippleRingSweepsOnlyOverTheSelectedPart) {
    const struct {
        const char* keyword;
        // LAYER2 expects a ring although the mesh has only layer 0: unlike the pulse, the ring
        // covers the whole part as soon as any selection keyword is on.
        bool ring;
    } cases[] = {{nullptr, false}, {"_LAYERSELECT_NONE", true}, {"_LAYERSELECT_LAYER2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword ? c.keyword : "no keyword");
        Harness h(Graphics());
        h.NewScene();
        AddCamera(h);
        auto mesh = TwoLayerQuad(0);
        Material material("Part");
        // A dark grey leaves room for the ring to brighten the pixel by more than 40.
        material.SetColor("_Color", Color(0.3f, 0.3f, 0.3f, 1));
        material.SetColor("_BlinkColor", Color::clear());  // no pulse to tell apart from the ring
        if (c.keyword) material.EnableKeyword(c.keyword);
        AddRenderer(h, mesh.get(), &material);
        h.Step();
        // The reference is read from the same pixel before this case sets the ripple, so the
        // lighting is the same in both readings.
        const int plain = h.Capture().pixel(kSize / 2 + 16, kSize / 2)[0];
        // Half open: a ring of radius 0.5 world units, 16 pixels out from the centre.
        Shader::SetGlobalVector("_RippleOrigin", Vector4(0, 0, 0, 0.5f));
        // The full radius of 1 times the opening of 0.5 puts the ring at 0.5 units. Its width of
        // 0.1 is about 3 pixels, so the samples 2 and 28 pixels out stay clear of it.
        Shader::SetGlobalVector("_RippleRadiusWidth", Vector4(1, 0.1f, 0, 0));
        h.Step();
        const Image frame = h.Capture();
        const int onRing = frame.pixel(kSize / 2 + 16, kSize / 2)[0];
        if (c.ring)
            EXPECT_GT(onRing, plain + 40) << "on the ring";
        else
            EXPECT_NEAR(onRing, plain, 1) << "an unselected part shows no ring";
        EXPECT_NEAR(frame.pixel(kSize / 2 + 2, kSize / 2)[0], plain, 1) << "inside it";
        EXPECT_NEAR(frame.pixel(kSize / 2 + 28, kSize / 2)[0], plain, 1) << "outside it";
    }
}

TEST(PartShader, ABrokenOrUnknownShaderDrawsMagentaAndLogs) {
    const struct {
        const char* shader;
        bool broken;
        const char* logged;
    } cases[] = {{"Broken", true, "Shader \"Broken\" failed to build: fragment shader"},
                 {"NoSuchShader", false, "Shader \"NoSuchShader\" not found"}};
    // A broken shader's line goes on with the driver's message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shader);
        Harness h(Graphics());
        h.NewScene();
        AddCamera(h);
        if (c.broken) {
            Shader::Source source;
            source.vertex =
                "#version 330 core\nlayout(location = 0) in vec3 p;\n"
                "void main() { gl_Position = vec4(p, 1.0); }\n";
            // The name nothing is not declared, so compilation fails in the fragment stage, while
            // the vertex stage is valid. That is why the expected line names the fragment shader.
            source.fragment = "#version 330 core\nout vec4 c;\nvoid main() { c = nothing; }\n";
            Shader::Create(c.shader, source);
        }
        auto mesh = TwoLayerQuad(0);
        Material material(c.shader);
        AddRenderer(h, mesh.get(), &material);
        // A second frame is needed to show that the error is not logged again.
        h.Steps(2);
        const Engine::Image pFrame = h.Capture();
        const uint8_t* p = pFrame.pixel(kSize / 2 + 8, kSize / 2);
        EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{255, 0, 255}));
        int matches = 0;
        for (const std::string& line : h.log().Texts(LogLevel::Error))
            if (line.rfind(c.logged, 0) == 0) {
                ++matches;
                if (c.broken) {
                    // The extra length stands for the driver's message, whose wording differs
                    // between drivers and cannot be compared.
                    EXPECT_GT(line.size(), std::string(c.logged).size() + 20) << line;
                }
            }
        EXPECT_EQ(matches, 1) << "logged once, not every frame";
    }
}

}  // namespace
