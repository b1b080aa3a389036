/*
 * Turns font files into shaped glyph runs, metrics and coverage bitmaps, with FreeType reading the
 * face and HarfBuzz shaping on top of it. An asset path goes through the run's cache, then file
 * lookup, then parsing; a failure at either later step ends in a cached placeholder. Metrics,
 * Shape and Rasterize clamp the requested size and, when there is a face, set it on that one
 * shared face before reading from it. They are const yet change this shared state, so calls on one
 * font must not overlap.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "platform/core/Debug.h"

namespace Engine {

// Owns the library handles of one font. Handles start null because FromBytes can give up halfway,
// and the destructor then frees just what was made.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    std::vector<uint8_t> bytes;  // FreeType reads the face from these for its whole life
    int size = 0;

    // Users go before what they use: the shaper refers to the face, and the face belongs to the
    // library. The bytes member is destroyed after this body, so it outlives the face that reads
    // it.
    ~Face() {
        if (buffer) hb_buffer_destroy(buffer);
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// Sizes outside this are clamped: a glyph bitmap stays small enough for the atlas.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 256;

int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
}

// A hollow box about the size of a capital, so a missing character is seen and counted.
GlyphBitmap FallbackBox(int pixelSize) {
    // At 20 px this gives a box 10 wide and 14 high with a 1 px stroke. The minimums of 3 by 4
    // keep a hole in the middle even at 1 px.
    GlyphBitmap box;
    box.width = std::max(3, int(std::lround(pixelSize * 0.5f)));
    box.height = std::max(4, int(std::lround(pixelSize * 0.7f)));
    box.left = std::max(1, int(std::lround(pixelSize * 0.05f)));
    box.top = box.height;
    const int stroke = std::max(1, int(std::lround(pixelSize / 14.0f)));
    box.coverage.assign(size_t(box.width) * box.height, 0);
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            if (x < stroke || y < stroke || x >= box.width - stroke || y >= box.height - stroke)
                box.coverage[size_t(y) * box.width + x] = 255;
    return box;
}

}  // namespace

Font::Font() = default;
Font::~Font() = default;

std::unique_ptr<Font> Font::Placeholder() {
    return std::make_unique<Font>();
}

std::unique_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, const std::string& file,
                                      std::string* error) {
    auto face = std::make_unique<Face>();
    // The bytes must be in their final place before the face is opened, since FreeType keeps the
    // pointer instead of copying the data.
    face->bytes = std::move(bytes);
    if (FT_Init_FreeType(&face->library) != 0) {
        *error = file + ": the font library could not start";
        return nullptr;
    }
    const FT_Error status = FT_New_Memory_Face(face->library, face->bytes.data(),
                                               FT_Long(face->bytes.size()), 0, &face->face);
    if (status != 0 || !face->face) {
        face->face = nullptr;
        *error = file + ": not a font FreeType can read (error " + std::to_string(status) + ")";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->face)) {
        *error = file + ": not a scalable font";
        return nullptr;
    }
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    // The shaper takes its own reference to the face, so destroying the shaper and calling
    // FT_Done_Face are both needed to release it.
    face->shaper = hb_ft_font_create_referenced(face->face);
    face->buffer = hb_buffer_create();
    auto font = std::make_unique<Font>();
    font->face_ = std::move(face);
    return font;
}

Font* Font::Load(const std::string& assetPath) {
    ResourceCache& cache = Runtime::Current().resources();
    if (Object* cached = cache.Find(assetPath, typeid(Font))) return static_cast<Font*>(cached);
    std::string error;
    bool wrongType = false;
    std::unique_ptr<Font> font = AssetTraits<Font>::Load(assetPath, &error, &wrongType);
    if (!font) {
        // The placeholder is cached under the path, so the run logs this once.
        Debug::LogError(error.empty() ? "Font not found: " + assetPath +
                                            " (drawn as boxes until it is shipped)"
                                      : error + " (drawn as boxes)");
        font = Placeholder();
    }
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path becomes the
    // name.
    font->SetName(assetPath.substr(assetPath.rfind('/') + 1));
    return static_cast<Font*>(cache.Store(assetPath, typeid(Font), std::move(font)));
}

std::unique_ptr<Font> AssetTraits<Font>::Load(const std::string& assetPath, std::string* error,
                                              bool*) {
    const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
    // The error stays empty here, which is how Font::Load tells a font that was not found from one
    // that could not be read.
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return *error = file + ": cannot be read", nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return Font::FromBytes(std::move(bytes), file, error);
}

// Needs a face, so callers handle the placeholder first. HarfBuzz caches the scale of the FreeType
// face and must be told when it changes, or advances would belong to the previous size.
void Font::SetSize(int pixelSize) const {
    if (face_->size == pixelSize) return;
    FT_Set_Pixel_Sizes(face_->face, 0, FT_UInt(pixelSize));
    hb_ft_font_changed(face_->shaper);
    face_->size = pixelSize;
}

FontMetrics Font::Metrics(int pixelSize) const {
    pixelSize = ClampSize(pixelSize);
    FontMetrics m;
    if (!face_) {
        // Made-up proportions for a font with no face: at 20 px, ascender 16, descender -4 and
        // line height 24.
        m.ascender = pixelSize * 0.8f;
        m.descender = -pixelSize * 0.2f;
        m.lineHeight = float(pixelSize) * 1.2f;
        return m;
    }
    SetSize(pixelSize);
    const FT_Size_Metrics& s = face_->face->size->metrics;
    // FreeType metrics are in 1/64 pixel, so a stored 1184 means 18.5 px.
    m.ascender = float(s.ascender) / 64.0f;
    m.descender = float(s.descender) / 64.0f;
    // Some faces (Comfortaa among them) give a line height below ascender to descender; lines
    // must not overlap.
    m.lineHeight = std::max(float(s.height) / 64.0f, m.ascender - m.descender);
    return m;
}

void Font::Shape(const std::u32string& text, size_t begin, size_t end, int pixelSize, bool features,
                 std::vector<ShapedGlyph>* out) const {
    out->clear();
    pixelSize = ClampSize(pixelSize);
    if (!face_) {
        for (size_t i = begin; i < end; ++i) {
            const bool space = text[i] == U' ';
            // Glyph 1 stands for a space and 0 for the box, a convention Rasterize shares. At 20
            // px a space advances 6 and a box 12.
            out->push_back({space ? 1u : 0u, uint32_t(i), pixelSize * (space ? 0.3f : 0.6f)});
        }
        return;
    }
    SetSize(pixelSize);
    hb_buffer_t* buffer = face_->buffer;
    hb_buffer_clear_contents(buffer);
    // The whole text is passed with a range, so cluster values are indexes into the full text, as
    // in the placeholder branch, and not offsets from begin.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()),
                        unsigned(begin), int(end - begin));
    // This fills in script and language as well as direction, so the forced direction has to come
    // after it.
    hb_buffer_guess_segment_properties(buffer);
    // Lines are walked left to right; right-to-left scripts are not laid out yet.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    static const hb_feature_t kPlain[] = {
        {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    // A null list leaves HarfBuzz's default features on; kPlain switches kerning and both kinds of
    // ligature off for the entire run.
    hb_shape(face_->shaper, buffer, features ? nullptr : kPlain, features ? 0 : 3);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    out->reserve(count);
    for (unsigned i = 0; i < count; ++i)
        out->push_back({info[i].codepoint, info[i].cluster, float(pos[i].x_advance) / 64.0f,
                        float(pos[i].x_offset) / 64.0f, float(pos[i].y_offset) / 64.0f});
}

GlyphBitmap Font::Rasterize(uint32_t glyph, int pixelSize) const {
    pixelSize = ClampSize(pixelSize);
    if (!face_) return glyph == 1 ? GlyphBitmap{} : FallbackBox(pixelSize);
    if (glyph == 0) return FallbackBox(pixelSize);
    SetSize(pixelSize);
    GlyphBitmap out;
    // The glyph slot belongs to the face and is overwritten by the next load, so the pixels are
    // copied out below.
    if (FT_Load_Glyph(face_->face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return FallbackBox(pixelSize);
    const FT_GlyphSlot slot = face_->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = int(bitmap.width);
    out.height = int(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(size_t(out.width) * out.height);
    // Rows in FreeType's bitmap are pitch bytes apart, which can differ from the width, while the
    // output is packed tightly.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[size_t(y) * out.width + x] =
                bitmap.buffer[ptrdiff_t(y) * bitmap.pitch + x];
    return out;
}

}  // namespace Engine
