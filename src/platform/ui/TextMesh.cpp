/*
 * Keeps a mesh of glyph quads as a cache of the text fields. Drawing and both bounds queries go
 * through UpdatedMesh, which compares the fields with the Built snapshot and calls Rebuild on any
 * difference. Rebuild lays out each line separately with TextLayout, then aligns the lines within
 * the block, moves the anchor point to the origin, flips y and scales to world units. Colour stays
 * out of the snapshot because PrepareDraw sets it on the material for each draw.
 */
#include "platform/ui/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/GlyphTexture.h"

namespace Engine::UI {

namespace {

// Lines are laid out one by one in a rectangle far larger than any sign, starting this far in,
// so that ink reaching past a glyph's advance or above the ascender is never clipped.
constexpr float kMargin = 1024;
constexpr float kExtent = 16384;

GlyphTexture& GlyphsOfRun() {
    return GlyphTexture::Shared(Runtime::Current());
}

}  // namespace

// What the mesh was built from; any difference rebuilds it.
struct TextMesh::Built {
    std::string text, font;
    int fontSize = 0;
    float characterSize = 0, lineSpacing = 0;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    // These two tie the mesh to the atlas its UVs point into: a different shared glyph texture, or
    // a new epoch in the same one, makes the mesh stale even when no field has changed.
    const GlyphTexture* glyphs = nullptr;
    uint64_t layoutEpoch = 0;
};

// Its own material from the start, so the render system sees a transparent shader before the
// first draw.
TextMesh::TextMesh() {
    material()->shader = kShaderName;
}
TextMesh::~TextMesh() = default;

bool TextMesh::Stale() const {
    if (!built_) return true;
    const Built& b = *built_;
    const GlyphTexture& glyphs = GlyphsOfRun();
    return b.text != text || b.font != font || b.fontSize != fontSize ||
           b.characterSize != characterSize || b.lineSpacing != lineSpacing || b.anchor != anchor ||
           b.alignment != alignment || b.glyphs != &glyphs || b.layoutEpoch != glyphs.layoutEpoch();
}

void TextMesh::Rebuild() {
    ++rebuilds_;
    GlyphTexture& glyphs = GlyphsOfRun();
    GlyphAtlas& atlas = glyphs.atlas();
    if (!mesh_) mesh_ = std::make_unique<Mesh>();
    Mesh& m = *mesh_;
    m.vertices.clear(), m.normals.clear(), m.uv.clear(), m.colors.clear();
    std::vector<uint32_t> triangles;

    const Font* face = Font::Load(font);
    TextSettings settings;
    settings.font = face;
    settings.fontSize = std::clamp(fontSize, 1, 256);
    settings.lineSpacing = lineSpacing;
    // Alignment also stays at its UpperLeft default, so each line comes back starting at the
    // area's corner, (-kMargin, -kMargin). The shifts below add kMargin to bring it to zero.
    settings.wrap = false;
    const FontMetrics metrics = face->Metrics(settings.fontSize);
    const float lineHeight = metrics.lineHeight * std::max(0.1f, lineSpacing);
    const Rect area(-kMargin, -kMargin, kExtent, kExtent);

    struct LaidLine {
        std::vector<GlyphQuad> quads;
        float width = 0;
    };
    std::vector<LaidLine> lines;
    float blockWidth = 0;
    size_t start = 0;
    // Stops at the area's bottom edge, 16384 - 1024 = 15360 pixels down. An empty line adds no
    // quads but still takes up a line's height, including the one after a final "\n".
    while (start <= text.size() && float(lines.size()) * lineHeight < kExtent - kMargin) {
        // Searching bytes is enough, as UTF-8 never uses the byte of "\n" inside a longer
        // character.
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        TextLayoutResult laid = TextLayout::Build(std::string_view(text).substr(start, end - start),
                                                  settings, area, atlas);
        blockWidth = std::max(blockWidth, laid.width);
        lines.push_back({std::move(laid.quads), laid.width});
        start = end + 1;
    }
    const float blockHeight =
        lines.empty() ? 0
                      : float(lines.size() - 1) * lineHeight + metrics.ascender - metrics.descender;
    const int column = int(anchor) % 3, row = int(anchor) / 3;
    // Column and row run 0 to 2, so the origin sits at the start, middle or end of the block:
    // MiddleCenter is 4, giving 1 and 1, half the width and half the height.
    const float originX = blockWidth * 0.5f * float(column);
    const float originY = blockHeight * 0.5f * float(row);
    const float unit = characterSize;

    for (size_t l = 0; l < lines.size(); ++l) {
        // The enum value counts halves of the spare width. In a block 200 wide, a line of 120
        // shifts by 0 for Left, 40 for Center and 80 for Right. This needs the widest line, hence
        // the separate pass after layout.
        const float shiftX = (blockWidth - lines[l].width) * 0.5f * float(int(alignment)) + kMargin;
        const float shiftY = float(l) * lineHeight + kMargin;
        for (const GlyphQuad& q : lines[l].quads) {
            const float x0 = (q.rect.x + shiftX - originX) * unit;
            const float x1 = (q.rect.x + q.rect.width + shiftX - originX) * unit;
            // Layout measures y downward and the mesh upward, so the sign flips, and y0, the top
            // of the glyph, becomes the larger value.
            const float y0 = -(q.rect.y + shiftY - originY) * unit;  // top
            const float y1 = -(q.rect.y + q.rect.height + shiftY - originY) * unit;
            const auto first = uint32_t(m.vertices.size());
            // Corners run bottom left, top left, top right, bottom right, which is clockwise for a
            // viewer looking along +z. The UVs and the two triangles below depend on this order.
            m.vertices.insert(m.vertices.end(),
                              {{x0, y1, 0}, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}});
            m.uv.insert(m.uv.end(), {{q.uvMin.x, q.uvMax.y},
                                     {q.uvMin.x, q.uvMin.y},
                                     {q.uvMax.x, q.uvMin.y},
                                     {q.uvMax.x, q.uvMax.y}});
            for (int i = 0; i < 4; ++i) {
                m.normals.push_back({0, 0, -1});
                m.colors.push_back(Color::white());
            }
            triangles.insert(triangles.end(),
                             {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    m.SetTriangles(std::move(triangles));
    m.RecalculateBounds();
    m.MarkChanged();

    if (!built_) built_ = std::make_unique<Built>();
    *built_ = {text,   font,      fontSize, characterSize,       lineSpacing,
               anchor, alignment, &glyphs,  glyphs.layoutEpoch()};
}

const Mesh* TextMesh::UpdatedMesh() {
    if (Stale()) Rebuild();
    return mesh_ && !mesh_->vertices.empty() ? mesh_.get() : nullptr;
}

// Text that draws nothing has no local box, so it reports a box of zero size at the object's
// position.
Bounds TextMesh::bounds() const {
    Bounds local;
    if (!localBounds(&local)) return Bounds(transform()->position(), Vector3());
    return local.Transformed(transform()->localToWorldMatrix());
}

bool TextMesh::localBounds(Bounds* out) const {
    // The mesh is a cache of the fields: bringing it up to date changes nothing visible.
    const_cast<TextMesh*>(this)->UpdatedMesh();
    if (!mesh_ || mesh_->vertices.empty()) return false;
    *out = mesh_->bounds();
    return true;
}

Mesh* TextMesh::PrepareDraw(Matrix4x4* model) {
    *model = transform()->localToWorldMatrix();
    Mesh* mesh = const_cast<Mesh*>(UpdatedMesh());
    if (!mesh) return nullptr;
    // The tint is the material's, so fading or recolouring a sign rebuilds nothing.
    Material* drawn = material();
    drawn->SetColorMain(color);
    // Asked for after UpdatedMesh, since a rebuild may have added glyphs to the atlas.
    drawn->SetTexture("_MainTex", GlyphsOfRun().glId());
    return mesh;
}

// Reuses the built-in "UI" shader's source under this component's own name, marked transparent. If
// that source is not found, nothing is registered.
void TextMesh::RegisterShader() {
    Shader::Source source;
    if (!BuiltinShaders::Find("UI", &source)) return;
    source.transparent = true;
    Shader::Register(kShaderName, std::move(source));
}

}  // namespace Engine::UI
