#pragma once
// TextMesh: text standing in the 3D scene (a sign, a name over a character), not on a canvas. It
// is a renderer: the render system draws it with the cameras, alpha blended and depth tested,
// after the opaque renderers. Its mesh is one quad per glyph in the object's local space (x right,
// y up; it reads the right way round to a camera looking along the object's forward, +z),
// textured by the glyph atlas, and is rebuilt only when a field changed; `color` tints its own
// material, so fading or recolouring it (by a clip or a tween) rebuilds nothing.
//
// `text` (UTF-8, lines broken at "\n", no wrapping) is laid out with the font at `font` (a .ttf
// asset path) at `fontSize` pixels; each font pixel is `characterSize` world units. `anchor` says
// which point of the text block sits on the object's origin (UpperLeft: the block hangs right and
// down from it; MiddleCenter: it is centred on it); `alignment` says how the lines of a block
// line up with each other. `lineSpacing` is a multiple of the font's line height. A font that
// cannot be loaded is logged once with its path and the text draws as boxes.
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TextLayout.h"

namespace Engine::UI {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class TextMesh : public Renderer, public LocalBounds {
public:
    std::string text;
    std::string font = "Fonts/Comfortaa-Regular";
    int fontSize = 32;
    float characterSize = 0.01f;  // world units per font pixel
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    Color color{1, 1, 1, 1};

    TextMesh();
    ~TextMesh() override;

    template <class V>
    void Reflect(V& v) {
        v.Field("text", text);
        v.Field("font", font);
        v.Field("fontSize", fontSize);
        v.Field("characterSize", characterSize);
        v.Field("anchor", anchor);
        v.Field("alignment", alignment);
        v.Field("lineSpacing", lineSpacing);
        v.Field("color", color);
    }

    // The glyph mesh as it stands after bringing it up to date with the fields (null when the
    // text draws nothing). For tests and tools; drawing calls it itself.
    const Mesh* UpdatedMesh();
    // Times the mesh was built since the component was made.
    int rebuildCount() const { return rebuilds_; }

    // The shader it draws with unless given a material: textured by the glyphs, tinted, and
    // transparent. The module registers it.
    static constexpr const char* kShaderName = "Text";
    static void RegisterShader();

    Bounds bounds() const override;
    Mesh* PrepareDraw(Matrix4x4* model) override;
    bool localBounds(Bounds* out) const override;

private:
    struct Built;
    bool Stale() const;
    void Rebuild();

    std::unique_ptr<Built> built_;
    std::unique_ptr<Mesh> mesh_;
    int rebuilds_ = 0;
};

}  // namespace Engine::UI
