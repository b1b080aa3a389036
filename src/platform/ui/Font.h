#pragma once
// Font: a TrueType/OpenType face (FreeType) with its HarfBuzz shaper, loaded from a shipped
// asset by path: Font::Load("Fonts/Comfortaa-Regular") reads Fonts/Comfortaa-Regular.ttf from
// the asset folders. Sizes are in pixels (the em size); shaping applies the font's own kerning
// and ligatures unless told not to.
//
// A font that is missing or cannot be read is logged once with its path and loads as a
// placeholder: a font with no face whose every character is a fallback box, so text stays
// visible. A character the face lacks shapes to glyph 0, which is drawn as that same box.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace Engine {

// One glyph out of the shaper, in pixels at the size shaped.
struct ShapedGlyph {
    uint32_t glyph = 0;    // glyph index in the face; 0 is the fallback box
    uint32_t cluster = 0;  // index of the first character it came from
    float advance = 0, xOffset = 0, yOffset = 0;
};

// A glyph's coverage bitmap: one byte per pixel, rows top to bottom; `left`/`top` place its
// top-left corner relative to the pen on the baseline (top is up).
struct GlyphBitmap {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<uint8_t> coverage;
};

struct FontMetrics {
    float ascender = 0, descender = 0, lineHeight = 0;  // descender is negative
};

class Font : public Object {
public:
    Font();
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font of an asset path, cached by the run; a missing or damaged one logs once and
    // gives the run's placeholder for that path. Never null.
    static Font* Load(const std::string& assetPath);
    // A face from the bytes of a font file, reported as `file`.
    static std::unique_ptr<Font> FromBytes(std::vector<uint8_t> bytes, const std::string& file,
                                           std::string* error);
    static std::unique_ptr<Font> Placeholder();

    bool placeholder() const { return face_ == nullptr; }
    FontMetrics Metrics(int pixelSize) const;
    // Shapes characters [begin, end) of `text` (the rest is context) at a size.
    void Shape(const std::u32string& text, size_t begin, size_t end, int pixelSize, bool features,
               std::vector<ShapedGlyph>* out) const;
    // The coverage of a glyph at a size; glyph 0 (and every glyph of the placeholder) is the
    // fallback box.
    GlyphBitmap Rasterize(uint32_t glyph, int pixelSize) const;

private:
    struct Face;
    void SetSize(int pixelSize) const;
    std::unique_ptr<Face> face_;
};

template <>
struct AssetTraits<Font> {
    static std::vector<std::string> Extensions() { return {".ttf", ".otf"}; }
    static std::unique_ptr<Font> Load(const std::string& assetPath, std::string* error,
                                      bool* wrongType);
};

}  // namespace Engine
