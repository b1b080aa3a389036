// 3D text: where the glyph quads sit for each anchor and line alignment, line spacing and scale,
// when the mesh is rebuilt, a missing font, and the pixels a camera sees.
#include "platform/ui/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngCodec.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Font.h"

using namespace Engine;

namespace {

// The ink extents of the quads whose top lies above (upper) or below a height.
struct Extent {
    // Starts inverted so that the first vertex sets every limit. Mesh coordinates have y upwards,
    // so y1 is the top edge here.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    float midX() const { return (x0 + x1) / 2; }
    float midY() const { return (y0 + y1) / 2; }
};
// Walks the mesh four vertices at a time, one glyph quad each, and takes the quad's second vertex
// as a top corner. The height limits choose whole quads by that top, which lets a caller pick out
// one line of text; the default limits take in the entire mesh.
Extent ExtentOf(const Mesh& mesh, float minY = -1e9f, float maxY = 1e9f) {
    Extent e;
    for (size_t q = 0; q + 3 < mesh.vertices.size(); q += 4) {
        const float top = mesh.vertices[q + 1].y;
        if (top < minY || top > maxY) continue;
        for (size_t i = q; i < q + 4; ++i) {
            e.x0 = std::min(e.x0, mesh.vertices[i].x), e.x1 = std::max(e.x1, mesh.vertices[i].x);
            e.y0 = std::min(e.y0, mesh.vertices[i].y), e.y1 = std::max(e.y1, mesh.vertices[i].y);
        }
    }
    return e;
}

// Adds the text to a new object, so a harness has to exist before the call. The font size of 40 at
// 0.01 units per pixel makes an em 0.4 units, and the tolerances in the tests are scaled to that.
UI::TextMesh* MakeText(const std::string& text) {
    auto* t = GameObject::Create("Sign")->AddComponent<UI::TextMesh>();
    t->text = text;
    t->fontSize = 40;
    t->characterSize = 0.01f;  // 1 world unit = 100 font pixels
    return t;
}

}  // namespace

TEST(TextMesh, AnchorPlacesTheBlockAndAlignmentLinesUpTheLines) {
    Testing::Harness h;
    // One wide line over a narrow one; the narrow one moves with the alignment.
    const std::string text = "Wide wide line\nab";
    // Keeps the default anchor and alignment. Only its size and the place where its lines divide
    // are used, since neither may change with the anchor.
    UI::TextMesh* reference = MakeText(text);
    const Mesh* ref = reference->UpdatedMesh();
    ASSERT_NE(ref, nullptr);
    const Extent all = ExtentOf(*ref);
    const float width = all.x1 - all.x0, height = all.y1 - all.y0;
    // Quads with tops above this height belong to the first line, the others to the second. For a
    // block 0.8 high it lies 0.36 below the top.
    const float split = all.y1 - height * 0.45f;  // between the two lines' tops
    const float slack = 4 * 0.01f;                // side bearings and rounding: a few font pixels
    ASSERT_GT(width, 1.0f);

    for (int a = 0; a < 9; ++a) {
        for (int l = 0; l < 3; ++l) {
            SCOPED_TRACE("anchor " + std::to_string(a) + " alignment " + std::to_string(l));
            UI::TextMesh* t = MakeText(text);
            t->anchor = TextAnchor(a);
            t->alignment = UI::TextAlignment(l);
            const Mesh* mesh = t->UpdatedMesh();
            ASSERT_NE(mesh, nullptr);
            const Extent block = ExtentOf(*mesh);
            // Anchor and alignment may move the glyphs but not change the block's size, because
            // the wide line sets the width whichever way the narrow one is aligned.
            EXPECT_NEAR(block.x1 - block.x0, width, 1e-4f);
            EXPECT_NEAR(block.y1 - block.y0, height, 1e-4f);
            // Horizontally the origin is the block's left edge, centre or right edge.
            const float wantX = (a % 3 == 0) ? block.x0 : (a % 3 == 1) ? block.midX() : block.x1;
            EXPECT_NEAR(wantX, 0, slack);
            // Vertically: hanging below, centred, or standing above the origin.
            const int row = a / 3;
            // y points up, so an upper anchor leaves the block's top at or just below 0, and a
            // lower anchor its bottom at or just above 0. The margin of 0.15 leaves room between
            // the ink and the edge of the line.
            if (row == 0) EXPECT_TRUE(block.y1 <= 0 && block.y1 > -0.15f) << block.y1;
            if (row == 1) EXPECT_NEAR(block.midY(), 0, 0.1f);
            if (row == 2) EXPECT_TRUE(block.y0 >= 0 && block.y0 < 0.15f) << block.y0;

            // The dividing height was measured on the reference, so it has to move with the block:
            // if the top went from -0.05 to 0.75, the split rises by 0.8 as well.
            const float shiftY = block.y1 - all.y1;
            const Extent wide = ExtentOf(*mesh, split + shiftY);
            const Extent narrow = ExtentOf(*mesh, -1e9f, split + shiftY);
            // Confirms that the split really separated the two lines; otherwise the alignment
            // checks would compare the wrong glyphs.
            ASSERT_LT(narrow.x1 - narrow.x0, (wide.x1 - wide.x0) / 3);
            if (l == 0) EXPECT_NEAR(narrow.x0, wide.x0, slack);
            if (l == 1) EXPECT_NEAR(narrow.midX(), wide.midX(), slack);
            if (l == 2) EXPECT_NEAR(narrow.x1, wide.x1, slack);
        }
    }
}

TEST(TextMesh, LinesFollowTheLineSpacingAndScaleWithCharacterSize) {
    Testing::Harness h;
    // Must be taken at the font size MakeText sets, as the expected line height comes from it.
    const FontMetrics metrics = Font::Load("Fonts/Comfortaa-Regular")->Metrics(40);
    for (float spacing : {1.0f, 2.0f}) {
        for (float unit : {0.01f, 0.05f}) {
            UI::TextMesh* t = MakeText("ab\nab\nab");
            t->lineSpacing = spacing;
            t->characterSize = unit;
            const Mesh* mesh = t->UpdatedMesh();
            ASSERT_NE(mesh, nullptr);
            // Six letters of four vertices each; the newlines add no quads.
            ASSERT_EQ(mesh->vertices.size(), 6u * 4u);
            // The same glyph on the first and the third line.
            const float drop = mesh->vertices[1].y - mesh->vertices[4 * 4 + 1].y;
            // The first and third lines are two line distances apart. At spacing 2 and unit 0.05
            // the drop is 4 * lineHeight * 0.05. The tolerance is one and a half font pixels,
            // scaled by the unit.
            EXPECT_NEAR(drop, 2 * metrics.lineHeight * spacing * unit, 1.5f * unit)
                << "spacing " << spacing << " unit " << unit;
        }
    }
}

TEST(TextMesh, RebuildsOnlyWhenAFieldChanges) {
    Testing::Harness h;
    UI::TextMesh* t = MakeText("Hello");
    // The first call builds the mesh. The second call and the three frames after it must reuse it,
    // which leaves the count at 1.
    ASSERT_NE(t->UpdatedMesh(), nullptr);
    t->UpdatedMesh();
    h.Steps(3);
    EXPECT_EQ(t->rebuildCount(), 1);

    t->text = "Hello";                // the same value
    t->color = Color(1, 0, 0, 0.5f);  // a tint of the material, not of the mesh
    t->UpdatedMesh();
    EXPECT_EQ(t->rebuildCount(), 1);

    struct Change {
        const char* what;
        std::function<void(UI::TextMesh&)> apply;
    };
    // The changes pile up on the same component, so each has to differ from the value in force at
    // that moment: fontSize goes from 40 to 20, characterSize from 0.01 to 0.02. An equal value
    // would cause no rebuild and fail the count.
    const Change changes[] = {
        {"text", [](UI::TextMesh& m) { m.text = "Hi"; }},
        {"fontSize", [](UI::TextMesh& m) { m.fontSize = 20; }},
        {"characterSize", [](UI::TextMesh& m) { m.characterSize = 0.02f; }},
        {"anchor", [](UI::TextMesh& m) { m.anchor = TextAnchor::LowerRight; }},
        {"alignment", [](UI::TextMesh& m) { m.alignment = UI::TextAlignment::Right; }},
        {"lineSpacing", [](UI::TextMesh& m) { m.lineSpacing = 1.5f; }},
        {"font", [](UI::TextMesh& m) { m.font = "Fonts/Comfortaa-Bold"; }},
    };
    int expected = 1;
    for (const Change& c : changes) {
        c.apply(*t);
        t->UpdatedMesh();
        // The second call shows that one change costs one rebuild and that the new values are then
        // remembered.
        t->UpdatedMesh();
        EXPECT_EQ(t->rebuildCount(), ++expected) << c.what;
    }

    t->text = "";
    EXPECT_EQ(t->UpdatedMesh(), nullptr) << "empty text draws nothing";
}

TEST(TextMesh, MissingFontIsLoggedOnceAndDrawsBoxes) {
    Testing::Harness h;
    UI::TextMesh* t = MakeText("abc");
    t->font = "Fonts/NoSuchSignFont";
    const Mesh* mesh = t->UpdatedMesh();
    UI::TextMesh* other = MakeText("de");
    // Two components ask for the same missing font and several frames pass, yet the log may hold
    // only one error.
    other->font = t->font;
    other->UpdatedMesh();
    h.Steps(3);
    ASSERT_NE(mesh, nullptr);
    // The pointer was taken before the frames ran; with no field changed, the component keeps the
    // same mesh.
    EXPECT_EQ(mesh->vertices.size(), 3u * 4u) << "one box a character";
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(h.log().Contains("Fonts/NoSuchSignFont"));
}

namespace {

// A small frame keeps the pixel loops short, and graphics must be on for the tests that capture a
// picture.
Testing::HarnessOptions Graphics() {
    Testing::HarnessOptions o;
    o.width = 320;
    o.height = 200;
    o.graphics = true;
    return o;
}

// A camera at z = -10 looking along +z at the origin, over a black background.
Camera* LookingAtOrigin() {
    GameObject* g = GameObject::Create("Main Camera");
    g->transform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = g->AddComponent<Camera>();
    camera->backgroundColor = Color::black();
    return camera;
}

// Pixels of the frame (y down, as stored) where the red and green channels are both bright:
// the yellow of the text.
UiTesting::InkBox YellowInk(const Engine::Image& frame) {
    UiTesting::InkBox box;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.pixel(x, y);
            // Keeps pixels with red and green of at least 128 and blue of at most 100. The pure
            // red wall fails on green and the black background on both; glyph edges blended to
            // less than half strength are dropped too.
            if (p[0] < 128 || p[1] < 128 || p[2] > 100) continue;
            box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
        }
    return box;
}

}  // namespace

TEST(TextMesh, ACameraSeesTheGlyphsWhereTheTextIsLatinAndCyrillic) {
    for (const char* text : {"Hello", "Привет"}) {
        SCOPED_TRACE(text);
        // Each text gets its own harness and scene, so the previous text cannot leave ink in the
        // frame.
        Testing::Harness h(Graphics());
        h.NewScene();
        Camera* camera = LookingAtOrigin();
        UI::TextMesh* t = MakeText(text);
        t->fontSize = 48;
        t->characterSize = 0.02f;
        t->color = Color(1, 1, 0, 1);
        // The frame has to be stepped after the fields are set, so that the capture shows them.
        h.Step();
        const Engine::Image frame = h.Capture();
        const UiTesting::InkBox ink = YellowInk(frame);
        ASSERT_FALSE(ink.empty()) << "no ink";
        // Anchored upper left: the text runs right of and below the origin, as read.
        const Vector3 origin = camera->WorldToScreenPoint(Vector3::zero());
        // Screen points count y from the bottom, image rows from the top. In a frame 200 high, y =
        // 100 becomes row 99.
        const int originX = int(origin.x), originRow = frame.height - 1 - int(origin.y);
        EXPECT_GE(ink.x0, originX - 2);
        EXPECT_GE(ink.y0, originRow - 2);
        // As wide as the mesh projected.
        const Mesh* mesh = t->UpdatedMesh();
        // The text object stays at the origin without rotation or scale, so the mesh's own right
        // edge can be projected as a world position.
        const Vector3 right = camera->WorldToScreenPoint(Vector3(mesh->bounds().max().x, 0, 0));
        EXPECT_NEAR(ink.x1, right.x, 3);
        EXPECT_LT(ink.x1 - ink.x0, frame.width);

        // Changed on a component that has already been drawn, so this also checks that the next
        // frame picks up the new anchor.
        t->anchor = TextAnchor::MiddleCenter;
        h.Step();
        const Engine::Image shot = h.Capture();
        // The file name uses the text's first byte as a number, 72 for "Hello" and 208 for the
        // Cyrillic word. The mask keeps it positive where char is signed.
        if (const char* folder = std::getenv("UI_SHOTS_DIR"))  // to look at
            WritePng(shot,
                     std::string(folder) + "/textmesh-" + std::to_string(text[0] & 0xff) + ".png",
                     nullptr);
        const UiTesting::InkBox centred = YellowInk(shot);
        ASSERT_FALSE(centred.empty());
        EXPECT_NEAR((centred.x0 + centred.x1) / 2.0, frame.width / 2.0, 3);
        // Looser than the horizontal check, as the ink of a line need not be centred within the
        // line's height.
        EXPECT_NEAR((centred.y0 + centred.y1) / 2.0, frame.height / 2.0, 6);
    }
}

TEST(TextMesh, IsDepthTestedAndShowsWhatLiesBehindItsClearParts) {
    struct Case {
        const char* name;
        float wallZ;  // a red wall filling the view, behind (> 0) or before (< 0) the text
        bool textShows;
    };
    // The camera stands at z = -10 looking towards +z and the text is at 0, so a wall at 2 is
    // behind the text and one at -2 covers it.
    const Case cases[] = {{"wall behind", 2, true}, {"wall in front", -2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::Harness h(Graphics());
        h.NewScene();
        LookingAtOrigin();
        // The text first, so drawing in creation order would let its quads hide the wall.
        UI::TextMesh* t = MakeText("Hi there\nsecond line");
        t->anchor = TextAnchor::MiddleCenter;
        t->fontSize = 48;
        t->characterSize = 0.03f;
        t->color = Color(1, 1, 0, 1);
        // The renderer is given plain pointers to this mesh and to the material, so both must stay
        // alive through the step and the capture.
        auto cube = Mesh::Create(Mesh::Primitive::Cube);
        Material red("Unlit");
        red.SetColorMain(Color(1, 0, 0, 1));
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition(Vector3(0, 0, c.wallZ));
        // Wide enough to fill the view and thin in z, so that the wall lies wholly on one side of
        // the text.
        wall->transform()->SetLocalScale(Vector3(40, 40, 0.1f));
        auto* renderer = wall->AddComponent<MeshRenderer>();
        renderer->mesh = cube.get();
        renderer->sharedMaterial = &red;
        h.Step();
        const Engine::Image frame = h.Capture();
        EXPECT_EQ(YellowInk(frame).empty(), !c.textShows);
        int black = 0;
        // A pixel dark in both red and green is the camera's background showing through. That
        // would happen if the clear part of a glyph quad hid the wall, for instance by writing
        // depth there.
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                black += frame.pixel(x, y)[0] < 64 && frame.pixel(x, y)[1] < 64;
        EXPECT_EQ(black, 0) << "the wall shows everywhere the glyphs have no ink";
    }
}

TEST(TextMesh, TextOfAnyLengthCostsNoMoreThanASignCanShow) {
    Testing::Harness h;
    struct Case {
        const char* name;
        std::string text;
    };
    std::string lines;
    for (int i = 0; i < 20000; ++i)
        lines += "line\n";
    // The first case is far too long for one line, and the second has 80,000 visible letters on
    // short lines, so length and line count each have to be limited. The third checks that invalid
    // bytes still give a mesh.
    const Case cases[] = {
        {"one line of 100,000 characters", std::string(100000, 'w')},
        {"20,000 lines", lines},
        {"bad bytes", std::string("ok \xff\xfe\xc3 end")},
    };
    for (const Case& c : cases) {
        UI::TextMesh* t = MakeText(c.text);
        const Mesh* mesh = t->UpdatedMesh();
        ASSERT_NE(mesh, nullptr) << c.name;
        // At most 5,000 glyphs, or 20,000 vertices, whatever the length. The check for null before
        // it demands that long text is cut short rather than dropped.
        EXPECT_LT(mesh->vertices.size(), 4u * 5000u) << c.name;
    }
}

TEST(TextMesh, FieldsLoadFromASceneFile) {
    // Declared before the harness, so the folder and its scene file exist when the harness starts
    // and outlast it.
    Testing::TempFolder assets;
    // In the raw string \n remains a JSON escape, which the parser turns into the real newline
    // expected below. Anchor and alignment are stored as the numbers of their enum values: 4 is
    // MiddleCenter and 1 is Center.
    assets.Write("Scenes/Sign.json", R"({"objects": [{
        "name": "Sign", "components": [{"type": "TextMesh", "text": "Hi\nthere",
            "font": "Fonts/Comfortaa-Bold", "fontSize": 20, "characterSize": 0.05,
            "anchor": 4, "alignment": 1, "lineSpacing": 1.5, "color": [1, 0, 0, 1]}]
    }]})");
    Testing::HarnessOptions options;
    // Makes the temporary folder an asset root, so that "Scenes/Sign" is found there.
    options.extraAssetRoots = {assets.path()};
    Testing::Harness h(options);
    ASSERT_NE(h.LoadScene("Scenes/Sign"), nullptr) << h.lastError;
    GameObject* sign = GameObject::Find("Sign");
    ASSERT_NE(sign, nullptr);
    auto* t = sign->GetComponent<UI::TextMesh>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "Hi\nthere");
    EXPECT_EQ(t->font, "Fonts/Comfortaa-Bold");
    EXPECT_EQ(t->fontSize, 20);
    EXPECT_FLOAT_EQ(t->characterSize, 0.05f);
    EXPECT_EQ(t->anchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(t->alignment, UI::TextAlignment::Center);
    EXPECT_FLOAT_EQ(t->lineSpacing, 1.5f);
    EXPECT_EQ(t->color, Color(1, 0, 0, 1));
    Bounds local;
    // Neither a step nor UpdatedMesh has run yet, so the bounds must be worked out on request.
    ASSERT_TRUE(t->localBounds(&local)) << "bounds are there before the first draw";
    // The middle anchor puts the block's centre at the object's origin, which also shows that the
    // loaded anchor reaches the layout.
    EXPECT_NEAR(local.center.x, 0, 0.1f);
}
