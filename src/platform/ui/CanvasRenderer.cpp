/*
 * Draws the interface by walking the canvases in draw order, turning images, raw textures and
 * labels into quads and sending them to OpenGL in batches. Draw first runs Collect without a quad
 * list to get a fingerprint; if that or the layout count differs from the last upload, it collects
 * quads and Uploads them, otherwise the old vertex buffer is drawn again. Sprites and text layouts
 * are cached, the layouts tied to the glyph atlas's epoch. DrawLabel and DrawRect draw at once
 * through one shared batch. EnsureGl must succeed before any of these draw.
 */
#include "platform/ui/CanvasRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Image.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphTexture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace Engine {

namespace {

constexpr int kFloatsPerVertex = 9;  // position xy, uv, colour rgba, glyph flag
// Canvases with a scale factor of 1.5 or more ask SpriteFor for the "@2x" picture.
constexpr float kHighDensityScale = 1.5f;

// Sprites on unit 0, glyph coverage (white, coverage in alpha) on unit 1, picked per vertex so
// text and sprites share draw calls.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vGlyph;
void main() {
    vUv = aUv;
    vColor = aColor;
    vGlyph = aGlyph;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";
// All vertices of a quad carry the same glyph flag, so interpolation leaves it at 0 or 1 and the
// 0.5 test just tells the two apart. Glyph texels are white, so their product with the vertex
// colour is that colour with its alpha scaled by the coverage.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vGlyph;
uniform sampler2D uSprite;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    vec4 texel = vGlyph > 0.5 ? texture(uGlyphs, vUv) : texture(uSprite, vUv);
    fragColor = texel * vColor;
}
)";

// The exact bit pattern goes into the signature, so any change of a value shows. A plain cast to
// an integer would turn 0.25 and 0.5 both into 0.
uintptr_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

void AddColor(std::vector<uintptr_t>* signature, Color c) {
    for (float f : {c.r, c.g, c.b, c.a})
        signature->push_back(Bits(f));
}

Engine::Image Checkerboard() {
    Engine::Image image = Engine::Image::Filled(8, 8, 255, 255, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x / 4 + y / 4) % 2 == 0) {
                // Blocks of 4 x 4 pixels alternate: (0, 0) to (3, 3) turns magenta, (4, 0) to (7,
                // 3) stays white.
                uint8_t* p = image.pixel(x, y);
                p[0] = 255, p[1] = 0, p[2] = 255;
            }
    return image;
}

CanvasQuad Style(Color color, Texture* texture, bool glyph = false) {
    CanvasQuad q;
    q.color = color;
    q.texture = texture;
    q.glyph = glyph;
    return q;
}

// Where a sprite-space UV lands on the sprite's page.
Vector2 OnPage(const PackedSprite& p, float u, float v) {
    return {p.uvMin.x + (p.uvMax.x - p.uvMin.x) * u, p.uvMin.y + (p.uvMax.y - p.uvMin.y) * v};
}

// The screen-aligned box of a rectangle, as a clip.
CanvasClip ClipOf(RectTransform& rt) {
    const Rect r = rt.rect();
    const Matrix4x4 m = rt.rectToScreenMatrix();
    CanvasClip clip{true, 1e30f, 1e30f, -1e30f, -1e30f};
    // A turned rectangle gets the box around its four corners, so a square of side 100 turned by
    // 45 degrees clips to a box about 141 wide. The box starts inside out, so the first corner
    // sets all four sides.
    for (Vector2 p : {Vector2(r.x, r.y), Vector2(r.x, r.yMax()), Vector2(r.xMax(), r.y),
                      Vector2(r.xMax(), r.yMax())}) {
        const Vector3 s = m.MultiplyPoint3x4(Vector3(p.x, p.y, 0));
        clip.x0 = std::min(clip.x0, s.x), clip.y0 = std::min(clip.y0, s.y);
        clip.x1 = std::max(clip.x1, s.x), clip.y1 = std::max(clip.y1, s.y);
    }
    return clip;
}

bool HasActiveMask(GameObject* object) {
    // One enabled mask is enough, since the clip is taken from the object's rectangle and not from
    // the mask itself.
    for (RectMask2D* mask : object->GetComponents<RectMask2D>())
        if (mask->isActiveAndEnabled()) return true;
    return false;
}

bool DrawsApartBelow(GameObject* object) {
    // The first enabled canvas on the object decides. One that does not override sorting returns
    // false, and Collect walks into it as part of the canvas above.
    for (Canvas* c : object->GetComponents<Canvas>())
        if (c->enabled()) return c->overrideSorting;
    return false;
}

int ToPixels(float units, float scale) {
    // 14 units at a scale of 1.5 give 21 pixels. The floor of 1 keeps a tiny scale from asking for
    // a font size of 0.
    return std::max(1, int(std::lround(units * scale)));
}

}  // namespace

// The GL context must still be current here. Deleting the name 0 does nothing in OpenGL, so a
// batch that was not uploaded needs no check.
CanvasRenderer::~CanvasRenderer() {
    for (auto& [canvas, batch] : batches_) {
        glDeleteBuffers(1, &batch.vbo);
        glDeleteVertexArrays(1, &batch.vao);
    }
    glDeleteBuffers(1, &labelBatch_.vbo);
    glDeleteVertexArrays(1, &labelBatch_.vao);
}

// Can be called again: a second call finds the first overlay and returns it. The render system
// owns the renderer, so callers hold a plain pointer; it is null when the runtime has no render
// system.
CanvasRenderer* CanvasRenderer::Install(Runtime& runtime) {
    RenderSystem* system = RenderSystem::Of(runtime);
    if (!system) return nullptr;
    if (auto* existing = system->FindOverlay<CanvasRenderer>()) return existing;
    auto renderer = std::unique_ptr<CanvasRenderer>(new CanvasRenderer());
    renderer->runtime_ = &runtime;
    return static_cast<CanvasRenderer*>(system->AddOverlay(std::move(renderer)));
}

CanvasRenderer* CanvasRenderer::Of(Runtime& runtime) {
    RenderSystem* system = RenderSystem::Of(runtime);
    return system ? system->FindOverlay<CanvasRenderer>() : nullptr;
}

bool CanvasRenderer::EnsureGl() {
    if (program_) return true;
    // A failed build is remembered, so the shaders are not compiled again, nor the error logged
    // again, on each later call.
    if (glFailed_) return false;
    std::string error;
    program_ = ShaderProgram::Build(kVertexShader, kFragmentShader, &error);
    if (!program_) {
        glFailed_ = true;
        Debug::LogError("The interface cannot be drawn: " + error);
        return false;
    }
    placeholder_ = Texture2D::FromImage(Checkerboard());
    // Point filtering keeps the edges of the small checkerboard hard when it is stretched over a
    // rectangle.
    placeholder_->filterMode = FilterMode::Point;
    pages_.White();
    return true;
}

// Loads a sprite once per path and density, packs it onto a page and reads its size and borders. A
// high density request tries "@2x" first and falls back to the plain picture, but is cached under
// its own key either way.
const CanvasRenderer::SpriteEntry& CanvasRenderer::SpriteFor(const std::string& path,
                                                             bool highDensity) {
    const std::string key = path + (highDensity ? "@2x" : "");
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    SpriteEntry entry;
    if (highDensity) entry.texture = Resources::Load<Texture2D>(path + "@2x");
    if (!entry.texture) entry.texture = Resources::Load<Texture2D>(path);
    if (!entry.texture) {
        // Reported by plain path, so a sprite missing at both densities is logged once. The entry
        // with a null texture is cached as well, which spares later calls the load and tells
        // Collect to draw the placeholder.
        if (reportedMissing_.insert(path).second)
            Debug::LogError("Image sprite not found: " + path + "; drawing a placeholder");
        return sprites_[key] = entry;
    }
    entry.packed = pages_.Pack(*entry.texture);
    // Sizes and borders are kept beside the sprites, at 1x.
    const size_t slash = path.rfind('/');
    // "ui/icons/star" gives the folder "ui/icons/" and the name "star", and the table is looked up
    // as "ui/icons/Sprites". The name has no "@2x", so both densities read the same table entry.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    float width1x = float(entry.texture->width());
    if (const auto* table = Resources::Load<TextAsset>(folder + "Sprites")) {
        // Parsing without exceptions yields a discarded value for bad text, which is not an
        // object, so the sprite keeps its own width and zero borders.
        const nlohmann::json doc = nlohmann::json::parse(table->text, nullptr, false);
        if (doc.is_object() && doc.contains(name) && doc[name].is_object()) {
            const auto& e = doc[name];
            if (e.contains("size") && e["size"].is_array() && e["size"].size() == 2 &&
                e["size"][0].is_number() && e["size"][0].get<float>() > 0)
                width1x = e["size"][0].get<float>();
            if (e.contains("border") && e["border"].is_array() && e["border"].size() == 4)
                for (int i = 0; i < 4; ++i)
                    if (e["border"][i].is_number())
                        entry.border[i] = std::max(0.0f, e["border"][i].get<float>());
        }
    }
    // A picture 128 pixels wide with a table size of 64 gets scale 2, and Collect divides by it to
    // get back to 64. Without a table size the scale is 1.
    entry.scale = float(entry.texture->width()) / width1x;
    return sprites_[key] = entry;
}

// Returns the label's glyph quads in whole pixels, laying them out again only when something that
// affects them changed. Colour and effect are not part of the key, so a label that fades or
// changes tint keeps its layout. Marking the entry as used keeps it from being dropped at the end
// of Draw.
const CanvasRenderer::TextCache& CanvasRenderer::LaidOut(const UI::Text& text, float pixelsPerUnit,
                                                         float width, float height) {
    GlyphTexture& glyphs = GlyphTexture::Shared(*runtime_);
    TextKey key{ToPixels(float(text.fontSize), pixelsPerUnit),
                ToPixels(float(text.minSize), pixelsPerUnit),
                ToPixels(float(text.maxSize), pixelsPerUnit),
                int(text.alignment),
                text.lineSpacing,
                width,
                height,
                text.wrap,
                text.bestFit,
                glyphs.layoutEpoch()};
    TextCache& cache = texts_[&text];
    cache.used = true;
    // The map is keyed by address, and a new label may be created where a destroyed one was.
    // Comparing the handle keeps it from taking over the old one's glyphs.
    if (cache.owner == text.handle() && cache.key == key && cache.text == text.text &&
        cache.font == text.font)
        return cache;
    TextSettings settings;
    settings.font = Font::Load(text.font);
    settings.fontSize = key.fontSize;
    settings.lineSpacing = text.lineSpacing;
    settings.alignment = text.alignment;
    settings.wrap = text.wrap;
    settings.bestFit = text.bestFit;
    settings.minSize = key.minSize;
    settings.maxSize = key.maxSize;
    cache.quads =
        TextLayout::Build(text.text, settings, Rect(0, 0, width, height), glyphs.atlas()).quads;
    ++textLayouts_;
    key.epoch = glyphs.layoutEpoch();  // the atlas may have grown for these very glyphs
    cache.key = key;
    cache.text = text.text;
    cache.font = text.font;
    cache.owner = text.handle();
    // Collect puts this number into the signature in place of the text and its settings. It comes
    // from one counter for all labels, so each new layout gets a fresh number and its canvas is
    // seen as changed.
    cache.generation = ++textGeneration_;
    return cache;
}

// Walks the canvas's branch depth first on an explicit stack, parents before children and siblings
// in child order, so later quads land on top. A null quads list means a fingerprint run: the Emit
// functions return at once and no sprite is loaded, but labels are still laid out. The signature
// holds no positions; Draw notices moved rectangles through the layout count.
void CanvasRenderer::Collect(Canvas& canvas, std::vector<CanvasQuad>* quads,
                             std::vector<uintptr_t>* signature) {
    const bool highDensity = canvas.scaleFactor() >= kHighDensityScale;
    const PackedSprite white = pages_.White();
    // Masks above a nested canvas clip it too.
    CanvasClip startClip;
    for (Transform* t = canvas.transform()->parent(); t; t = t->parent())
        if (HasActiveMask(t->gameObject()))
            if (auto* rt = dynamic_cast<RectTransform*>(t))
                startClip = startClip.Intersect(ClipOf(*rt));
    std::vector<std::pair<Transform*, CanvasClip>> stack{{canvas.transform(), startClip}};
    while (!stack.empty()) {
        Transform* t = stack.back().first;
        const CanvasClip clip = stack.back().second;
        stack.pop_back();
        GameObject* object = t->gameObject();
        // The children have not been pushed yet, so this leaves out the whole branch below as
        // well.
        if (!object->activeInHierarchy()) continue;
        if (t != canvas.transform() && DrawsApartBelow(object)) continue;  // drawn on its own
        auto* rt = dynamic_cast<RectTransform*>(t);
        CanvasClip childClip = clip;
        if (rt && HasActiveMask(object)) {
            // A mask clips what lies below it. Graphics on the masked object itself are still
            // drawn with the clip from above.
            childClip = clip.Intersect(ClipOf(*rt));
            signature->push_back(reinterpret_cast<uintptr_t>(object));
        }
        // Pushed last to first, because the stack hands them back in reverse and the first child
        // must be drawn first.
        for (int i = t->childCount() - 1; i >= 0; --i)
            stack.emplace_back(t->GetChild(i), childClip);
        // The children are already on the stack by now, so an object without a RectTransform draws
        // nothing itself but its branch is still visited.
        if (!rt || clip.empty()) continue;
        const Rect r = rt->rect();
        const Matrix4x4 toScreen = rt->rectToScreenMatrix();
        const float alpha = CanvasGroup::EffectOn(object).alpha;
        for (auto* image : object->GetComponents<UI::Image>()) {
            if (!image->isActiveAndEnabled()) continue;
            Color tint = image->color;
            tint.a *= alpha;
            signature->push_back(reinterpret_cast<uintptr_t>(image));
            // A hash of the sprite's path is enough to notice a change of picture without loading
            // it.
            signature->push_back(std::hash<std::string>()(image->sprite));
            signature->push_back(uintptr_t(image->type) * 2 + (image->preserveAspect ? 1 : 0));
            AddColor(signature, tint);
            const bool filled = image->type == UI::ImageType::Filled;
            const FillSpec fill{int(image->fillMethod), image->fillAmount, image->fillOrigin,
                                image->fillClockwise};
            if (filled) {
                // The three settings share one number without overlapping: method 4, origin 2 and
                // clockwise give 32 + 4 + 1 = 37.
                signature->push_back(uintptr_t(fill.method) * 8 + uintptr_t(fill.origin & 3) * 2 +
                                     (fill.clockwise ? 1 : 0));
                signature->push_back(Bits(fill.amount));
            }
            if (image->sprite.empty()) {  // a plain tinted rectangle
                const CanvasQuad style = Style(tint, white.texture);
                if (filled)
                    EmitFilled(toScreen, r, white.uvMin, white.uvMax, fill, clip, style, quads);
                else
                    EmitRect(toScreen, r.x, r.y, r.x + r.width, r.y + r.height, white.uvMin,
                             white.uvMax, clip, style, quads);
                continue;
            }
            if (!quads) continue;  // the fingerprint needs no sprite
            const SpriteEntry& sprite = SpriteFor(image->sprite, highDensity);
            // The placeholder takes the group's fade but not the image's tint, so its pattern
            // keeps its own colours.
            if (!sprite.texture) {
                EmitRect(toScreen, r.x, r.y, r.x + r.width, r.y + r.height, Vector2(0, 0),
                         Vector2(1, 1), clip, Style(Color(1, 1, 1, alpha), placeholder_.get()),
                         quads);
                continue;
            }
            const PackedSprite& page = sprite.packed;
            const CanvasQuad style = Style(tint, page.texture);
            const float w = sprite.texture->width() / sprite.scale;
            const float h = sprite.texture->height() / sprite.scale;
            // A sliced image whose sprite has no borders falls through and is stretched as a
            // single rectangle.
            if (image->type == UI::ImageType::Sliced &&
                (sprite.border[0] + sprite.border[1] + sprite.border[2] + sprite.border[3]) > 0) {
                float left = sprite.border[0], top = sprite.border[1];
                float right = sprite.border[2], bottom = sprite.border[3];
                // A rectangle smaller than the borders shrinks them alike, never overlaps them.
                const float fitX = left + right > r.width ? r.width / (left + right) : 1;
                // With left and right borders of 20 each in a rectangle 20 wide, fitX is 0.5 and
                // both come out 10 wide, leaving a middle of width 0.
                const float fitY = top + bottom > r.height ? r.height / (top + bottom) : 1;
                const float xs[4] = {r.x, r.x + left * fitX, r.x + r.width - right * fitX,
                                     r.x + r.width};
                const float ys[4] = {r.y, r.y + bottom * fitY, r.y + r.height - top * fitY,
                                     r.y + r.height};
                // The UV cuts ignore the fit above, so a shrunken border still shows its full
                // strip of the sprite. A left border of 16 on a sprite 64 wide cuts at 0.25. Rows
                // run from the bottom up, which is why the bottom border comes first.
                const float us[4] = {0, left / w, 1 - right / w, 1};
                const float vs[4] = {0, bottom / h, 1 - top / h, 1};
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 3; ++x)
                        EmitRect(toScreen, xs[x], ys[y], xs[x + 1], ys[y + 1],
                                 OnPage(page, us[x], vs[y]), OnPage(page, us[x + 1], vs[y + 1]),
                                 clip, style, quads);
                continue;
            }
            Rect fit = r;
            if (image->preserveAspect && w > 0 && h > 0 && r.width > 0 && r.height > 0) {
                const float scale = std::min(r.width / w, r.height / h);
                // A 64 x 32 sprite in a 100 x 100 rectangle gets scale 1.5625 and becomes 100 x
                // 50, with 25 left free below and above.
                fit = Rect(r.x + (r.width - w * scale) / 2, r.y + (r.height - h * scale) / 2,
                           w * scale, h * scale);
            }
            if (filled)
                EmitFilled(toScreen, fit, page.uvMin, page.uvMax, fill, clip, style, quads);
            else
                EmitRect(toScreen, fit.x, fit.y, fit.x + fit.width, fit.y + fit.height, page.uvMin,
                         page.uvMax, clip, style, quads);
        }
        for (auto* raw : object->GetComponents<RawImage>()) {
            if (!raw->isActiveAndEnabled()) continue;
            Texture* texture = raw->texture.get();
            Color tint = raw->color;
            tint.a *= alpha;
            signature->push_back(reinterpret_cast<uintptr_t>(raw));
            // Recorded before the null check, so giving a texture to an image that had none, or
            // taking it away, changes the signature.
            signature->push_back(reinterpret_cast<uintptr_t>(texture));
            AddColor(signature, tint);
            if (!texture) continue;
            EmitRect(toScreen, r.x, r.y, r.x + r.width, r.y + r.height, Vector2(0, 0),
                     Vector2(1, 1), clip, Style(tint, texture), quads);
        }
        for (auto* text : object->GetComponents<UI::Text>()) {
            if (!text->isActiveAndEnabled() || text->text.empty()) continue;
            // The length of a local unit along x on the screen. It is used for both axes, so
            // glyphs are laid out at screen size and divided by it again below.
            const float pixelsPerUnit = toScreen.MultiplyVector(Vector3(1, 0, 0)).magnitude();
            if (!(pixelsPerUnit > 0) || !(r.width > 0) || !(r.height > 0)) continue;
            const TextCache& laid =
                LaidOut(*text, pixelsPerUnit, r.width * pixelsPerUnit, r.height * pixelsPerUnit);
            Color tint = text->color;
            tint.a *= alpha;
            Color effectTint = text->effectColor;
            // Multiplied by the text's own alpha too, so a shadow or outline fades out together
            // with its text.
            effectTint.a *= alpha * text->color.a;
            signature->push_back(reinterpret_cast<uintptr_t>(text));
            signature->push_back(uintptr_t(laid.generation));
            signature->push_back(uintptr_t(text->effect));
            AddColor(signature, tint);
            AddColor(signature, effectTint);
            signature->push_back(Bits(text->effectDistance.x));
            signature->push_back(Bits(text->effectDistance.y));
            // Glyph quads are whole pixels from the rectangle's top left: put that corner on a
            // whole pixel too.
            const Vector3 corner = toScreen.MultiplyPoint3x4(Vector3(r.x, r.yMax(), 0));
            // With the corner at x = 10.3 snapX is -0.3, so a glyph 5 pixels in lands on 15 and
            // not on 15.3.
            const float snapX = std::round(corner.x) - corner.x;
            const float snapY = std::round(corner.y) - corner.y;
            // Adds one copy of the label, shifted by dx and dy in local units. Glyph rectangles
            // are in pixels with y down from the top, so they are divided by the scale and taken
            // off the upper edge; EmitRect scales them up again. The v coordinates are swapped
            // because EmitRect expects the bottom edge first, while a glyph's uvMin belongs to its
            // top.
            auto emit = [&](float dx, float dy, Color color) {
                if (!quads) return;
                const CanvasQuad style = Style(color, nullptr, true);
                for (const GlyphQuad& g : laid.quads) {
                    const float x0 = r.x + dx + (g.rect.x + snapX) / pixelsPerUnit;
                    const float x1 = x0 + g.rect.width / pixelsPerUnit;
                    const float y1 = r.yMax() + dy - (g.rect.y - snapY) / pixelsPerUnit;
                    const float y0 = y1 - g.rect.height / pixelsPerUnit;
                    EmitRect(toScreen, x0, y0, x1, y1, Vector2(g.uvMin.x, g.uvMax.y),
                             Vector2(g.uvMax.x, g.uvMin.y), clip, style, quads);
                }
            };
            const float ex = text->effectDistance.x, ey = text->effectDistance.y;
            if (text->effect == UI::TextEffect::Shadow) {
                emit(ex, ey, effectTint);
            } else if (text->effect == UI::TextEffect::Outline) {
                const float ax = std::abs(ex), ay = std::abs(ey);
                // Eight shifted copies surround the text. Signs in the effect distance do not
                // matter here, as the offsets use its absolute values.
                for (auto [sx, sy] : {std::pair{-1, -1},
                                      {0, -1},
                                      {1, -1},
                                      {-1, 0},
                                      {1, 0},
                                      {-1, 1},
                                      {0, 1},
                                      {1, 1}})
                    emit(ax * float(sx), ay * float(sy), effectTint);
            }
            // Added last, so the text lies over its own shadow or outline.
            emit(0, 0, tint);
        }
    }
}

// Writes the quads as six vertices each, without an index buffer, and replaces the batch's runs
// and buffer contents. A run is a texture and a number of consecutive quads drawn with it. Quads
// are not reordered to save runs, since their order decides what covers what.
void CanvasRenderer::Upload(CanvasBatch& batch, const std::vector<CanvasQuad>& quads) {
    std::vector<float> vertices;
    vertices.reserve(quads.size() * 6 * kFloatsPerVertex);
    batch.runs.clear();
    for (const CanvasQuad& q : quads) {
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            const float v[kFloatsPerVertex] = {
                q.corners[corner].x, q.corners[corner].y, q.uv[corner].x,
                q.uv[corner].y,      q.color.r,           q.color.g,
                q.color.b,           q.color.a,           q.glyph ? 1.0f : 0.0f};
            vertices.insert(vertices.end(), v, v + kFloatsPerVertex);
        }
        // Glyphs come from the other unit, so they join whatever page is bound.
        if (batch.runs.empty())
            batch.runs.emplace_back(q.glyph ? nullptr : q.texture, 0);
        else if (!q.glyph && batch.runs.back().first != q.texture) {
            // A run that began with glyphs has no texture yet and takes that of the first sprite
            // after them. The order glyph, A, glyph, B thus gives two runs: A with 3 quads and B
            // with 1.
            if (batch.runs.back().first == nullptr)
                batch.runs.back().first = q.texture;
            else
                batch.runs.emplace_back(q.texture, 0);
        }
        ++batch.runs.back().second;
    }
    batch.quadCount = int(quads.size());
    // Done once per batch. The vertex array remembers the buffer bound while the attribute
    // pointers are set, so later uploads can refill that buffer without describing the layout
    // again. The attributes start at floats 0, 2, 4 and 8.
    if (!batch.vao) {
        glGenVertexArrays(1, &batch.vao);
        glGenBuffers(1, &batch.vbo);
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.vbo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[4] = {2, 2, 4, 1};
        size_t offset = 0;
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(GLuint(i));
            glVertexAttribPointer(GLuint(i), sizes[i], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset * sizeof(float)));
            offset += size_t(sizes[i]);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, batch.vbo);
    // glBufferData replaces the whole contents, so the number of quads may grow or shrink freely
    // between uploads.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_DYNAMIC_DRAW);
}

// Sets the state shared by canvases, labels and rectangles. The projection has its origin at the
// bottom left with y up, one unit to a pixel. The caller must already have a successful EnsureGl
// and the target framebuffer bound.
void CanvasRenderer::BeginDrawing(int width, int height) {
    program_->Use();
    const Matrix4x4 projection = Matrix4x4::Ortho(0, float(width), 0, float(height), -1, 1);
    program_->SetMat4("uProjection", projection.m);
    program_->SetInt("uSprite", 0);
    program_->SetInt("uGlyphs", 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: drawing 0.5 over an opaque pixel
    // gives 0.5 + 1 * 0.5 = 1. With the colour factors it would drop to 0.75 and leave the frame
    // partly transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, GlyphTexture::Shared(*runtime_).glId());
    // Unit 0 is left active because the callers bind their sprite pages after this without
    // choosing a unit.
    glActiveTexture(GL_TEXTURE0);
}

void CanvasRenderer::EndDrawing() {
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void CanvasRenderer::Draw(int width, int height) {
    const std::vector<Canvas*> canvases = Canvas::CanvasesInDrawOrder();
    // With no canvases but batches left over from earlier, the function goes on, so that the loop
    // near the end can free them.
    if (canvases.empty() && batches_.empty()) return;
    if (!EnsureGl()) return;
    // All layouts are settled before the first Collect, because a nested canvas reads the masks
    // above it and the layout count of its root.
    for (Canvas* canvas : canvases)
        canvas->UpdateLayout();

    for (auto& [text, cache] : texts_)
        cache.used = false;
    GlyphTexture& glyphs = GlyphTexture::Shared(*runtime_);
    std::vector<std::vector<CanvasQuad>> quads(canvases.size());
    std::vector<std::vector<uintptr_t>> signatures(canvases.size());
    std::vector<char> changed(canvases.size(), 0);
    // A fingerprint pass first; quads are made only for canvases whose fingerprint changed.
    // Laying a label out can grow the atlas or evict, which moves glyphs placed earlier in the
    // pass: then the pass runs again over labels laid out afresh.
    for (int pass = 0; pass < 2; ++pass) {
        const uint64_t epoch = glyphs.layoutEpoch();
        for (size_t i = 0; i < canvases.size(); ++i) {
            Canvas* canvas = canvases[i];
            const CanvasBatch* batch = nullptr;
            if (auto it = batches_.find(canvas); it != batches_.end()) batch = &it->second;
            signatures[i].clear();
            quads[i].clear();
            Collect(*canvas, nullptr, &signatures[i]);
            // An image that merely moves leaves the signature as it was, so the root's layout
            // count is compared as well. A canvas that is new, or whose buffer was not made yet,
            // has nothing to draw from and counts as changed too.
            changed[i] = !batch || !batch->vao ||
                         batch->layoutCount != canvas->rootCanvas()->layoutRebuildCount() ||
                         batch->signature != signatures[i];
            if (!changed[i]) continue;
            // The second walk fills a signature again because Collect requires one; the one from
            // the first walk is kept. Labels come from the cache this time unless the atlas moved
            // in between.
            std::vector<uintptr_t> again;
            Collect(*canvas, &quads[i], &again);
        }
        if (glyphs.layoutEpoch() == epoch) break;
    }
    // Collect may have packed new sprites, so the pages are flushed after the last pass and before
    // the first draw that samples them.
    pages_.Flush();

    BeginDrawing(width, height);
    std::set<const Canvas*> drawn;
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* canvas = canvases[i];
        CanvasBatch& batch = batches_[canvas];
        drawn.insert(canvas);
        const int layoutCount = canvas->rootCanvas()->layoutRebuildCount();
        // An empty canvas is uploaded too. That gives it a vertex array, without which it would
        // count as changed in every frame.
        if (changed[i]) {
            Upload(batch, quads[i]);
            batch.signature = std::move(signatures[i]);
            batch.layoutCount = layoutCount;
            ++rebuilds_;
        }
        glBindVertexArray(batch.vao);
        int first = 0;
        for (const auto& [texture, count] : batch.runs) {
            // A run without a texture holds nothing but glyphs, which are read from unit 1, so the
            // page with the white block is bound merely to have a texture on unit 0.
            Texture* bound = texture ? texture : pages_.White().texture;
            glBindTexture(GL_TEXTURE_2D, bound->glId());
            // Runs count quads, and a quad has six vertices. Runs of 3 and 1 draw 18 vertices from
            // 0 and then 6 from 18.
            glDrawArrays(GL_TRIANGLES, first * 6, count * 6);
            first += count;
            ++drawCalls_;
        }
    }
    for (auto it = batches_.begin(); it != batches_.end();) {
        // Canvases that were not in this frame's list lose their buffers. The map key is used just
        // for the lookup and is not dereferenced, as its canvas may be gone.
        if (drawn.count(it->first)) {
            ++it;
            continue;
        }
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteVertexArrays(1, &it->second.vao);
        it = batches_.erase(it);
    }
    // The fingerprint pass lays out the labels of unchanged canvases too, which marks them as
    // used. What is still unmarked was not visited in this frame, so its layout can go.
    std::erase_if(texts_, [](const auto& entry) { return !entry.second.used; });
    EndDrawing();
}

// Draws a label at once into the resolved framebuffer and copies the touched part to the window.
// The rectangle is in pixels from the frame's top left with y down. Empty text, a rectangle
// without area or a failed EnsureGl draws nothing.
void CanvasRenderer::DrawLabel(Rect rect, const std::string& text, const std::string& font,
                               int fontSize, TextAnchor alignment, Color color) {
    RenderSystem* system = RenderSystem::Of(*runtime_);
    if (!system || text.empty() || !(rect.width > 0) || !(rect.height > 0) || !EnsureGl()) return;
    GraphicsDevice& device = system->device();
    const int width = device.width(), height = device.height();

    // Labels of the last frame and this one are kept, so a steady label is laid out once.
    if (Time::frameCount() != labelFrame_) {
        // The first label of a new frame turns the labels in use into the previous set and drops
        // the older set. One drawn in two successive label frames is moved across below without a
        // new layout; one left out of a label frame is gone by the next.
        labels_.swap(labelsInUse_);
        labelsInUse_.clear();
        labelFrame_ = Time::frameCount();
    }
    GlyphTexture& glyphs = GlyphTexture::Shared(*runtime_);
    // The atlas epoch is part of the key, so a layout made before glyphs moved is not found again.
    // Position and colour are not, so a label can move or change colour without a new layout.
    const std::string key = std::to_string(glyphs.layoutEpoch()) + "|" + font + "|" +
                            std::to_string(fontSize) + "|" + std::to_string(int(alignment)) + "|" +
                            std::to_string(rect.width) + "x" + std::to_string(rect.height) + "|" +
                            text;
    auto found = labelsInUse_.find(key);
    if (found == labelsInUse_.end()) {
        if (auto previous = labels_.find(key); previous != labels_.end()) {
            found = labelsInUse_.emplace(key, std::move(previous->second)).first;
            labels_.erase(previous);
        } else {
            TextSettings settings;
            settings.font = Font::Load(font);
            settings.fontSize = std::max(1, fontSize);
            settings.alignment = alignment;
            settings.wrap = true;
            found = labelsInUse_
                        .emplace(key, TextLayout::Build(text, settings,
                                                        Rect(0, 0, rect.width, rect.height),
                                                        glyphs.atlas())
                                          .quads)
                        .first;
            ++textLayouts_;
        }
    }
    std::vector<CanvasQuad> quads;
    const CanvasQuad style = Style(color, nullptr, true);
    const float left = std::round(rect.x), top = std::round(rect.y);
    for (const GlyphQuad& g : found->second) {
        // Top-left pixels to the frame's bottom-left ones.
        const float x0 = left + g.rect.x, x1 = x0 + g.rect.width;
        // In a frame 720 high, a label at y = 10 with a glyph at y = 5 and height 12 gives y1 =
        // 705 and y0 = 693.
        const float y1 = float(height) - (top + g.rect.y), y0 = y1 - g.rect.height;
        EmitRect(Matrix4x4::identity(), x0, y0, x1, y1, Vector2(g.uvMin.x, g.uvMax.y),
                 Vector2(g.uvMax.x, g.uvMin.y), CanvasClip{}, style, &quads);
    }
    // Text such as plain spaces may leave no glyphs to draw, and then no framebuffer is touched.
    if (quads.empty()) return;

    GLint previous = 0;
    // The caller may be in the middle of drawing elsewhere, so its draw framebuffer is remembered
    // here and bound again at the end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, device.resolveFramebuffer());
    glViewport(0, 0, width, height);
    BeginDrawing(width, height);
    // The batch is shared with DrawRect and refilled on each call. OpenGL carries out commands in
    // order, so an earlier draw still uses the contents it was issued with.
    Upload(labelBatch_, quads);
    glBindVertexArray(labelBatch_.vao);
    glBindTexture(GL_TEXTURE_2D, pages_.White().texture->glId());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size() * 6));
    ++drawCalls_;
    EndDrawing();
    // The window shows the default framebuffer, filled from the resolved frame before this.
    const int bx0 = std::clamp(int(left), 0, width),
              bx1 = std::clamp(int(left + rect.width) + 1, 0, width);
    // For a frame 720 high, a label at y = 10 and 20 high covers 690 to 710 from the bottom; by1 =
    // 711 and by0 = 689 leave a pixel of margin on both sides.
    const int by1 = std::clamp(height - int(top) + 1, 0, height);
    const int by0 = std::clamp(height - int(top + rect.height) - 1, 0, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, device.resolveFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and target areas are the same, so pixels are copied one to one, and the rest of the
    // window stays as it is.
    glBlitFramebuffer(bx0, by0, bx1, by1, bx0, by0, bx1, by1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

// Fills a rectangle at once, taking the same route as DrawLabel but sampling the white block, so
// the colour comes out as given. The rectangle is again in pixels from the top left.
void CanvasRenderer::DrawRect(Rect rect, Color color) {
    RenderSystem* system = RenderSystem::Of(*runtime_);
    if (!system || !(rect.width > 0) || !(rect.height > 0) || !EnsureGl()) return;
    GraphicsDevice& device = system->device();
    const int width = device.width(), height = device.height();
    const PackedSprite white = pages_.White();
    pages_.Flush();  // the white block may be new: no canvas drew this run
    std::vector<CanvasQuad> quads;
    // Both edges are rounded, not the width, so neighbours that share an edge also share it after
    // rounding: one that ends at 10.6 and one that starts there both use 11, with no gap or
    // overlap.
    const float x0 = std::round(rect.x), x1 = std::round(rect.x + rect.width);
    const float y1 = float(height) - std::round(rect.y);
    const float y0 = float(height) - std::round(rect.y + rect.height);
    EmitRect(Matrix4x4::identity(), x0, y0, x1, y1, white.uvMin, white.uvMax, CanvasClip{},
             Style(color, white.texture), &quads);
    if (quads.empty()) return;

    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, device.resolveFramebuffer());
    glViewport(0, 0, width, height);
    BeginDrawing(width, height);
    Upload(labelBatch_, quads);
    glBindVertexArray(labelBatch_.vao);
    glBindTexture(GL_TEXTURE_2D, white.texture->glId());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size() * 6));
    ++drawCalls_;
    EndDrawing();
    // The window shows the default framebuffer, filled from the resolved frame before this.
    const int bx0 = std::clamp(int(x0), 0, width), bx1 = std::clamp(int(x1) + 1, 0, width);
    // These edges already count from the bottom, so unlike in DrawLabel they need no turning over,
    // just a pixel of margin and the frame's limits.
    const int by0 = std::clamp(int(y0) - 1, 0, height), by1 = std::clamp(int(y1) + 1, 0, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, device.resolveFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(bx0, by0, bx1, by1, bx0, by0, bx1, by1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

}  // namespace Engine
