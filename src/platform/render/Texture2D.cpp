/*
 * Keeps an image as CPU pixels and as a GL texture, and moves it between the two. Edits change
 * _pixels; Upload sends them to GL, called by Apply at once or by glId when _dirty is set.
 * MakeNoLongerReadable frees the CPU copy, and EnsurePixels brings it back, so code that touches
 * _pixels in part must call that first. Rows are stored bottom-up while Image is top-down, so each
 * copy between them flips the rows. Methods that need a GL context check for one before they
 * start, except Upload, whose callers do.
 */
#include "platform/render/Texture2D.h"

#include <epoxy/gl.h>
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/render/Graphics.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTexture.h"

namespace Engine {

namespace {

constexpr int kMaxSide = kMaxImageSide;

bool ValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

struct CompressedFormat {
    TextureFormat format;
    GLenum internal;
};

// What this driver can store compressed, best first for the requested quality.
std::vector<CompressedFormat> OfferedFormats(bool highQuality) {
    std::vector<CompressedFormat> formats;
    // BPTC became core in GL 4.2 and ETC2 in 4.3, so the version can stand in for the extension;
    // S3TC is known by its extension alone.
    const bool bptc =
        epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_compression_bptc");
    const bool s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    const bool etc2 =
        epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
    // BC7 is offered for high quality only; without it the list starts at DXT5 and may be empty.
    if (highQuality && bptc) formats.push_back({TextureFormat::BC7, GL_COMPRESSED_RGBA_BPTC_UNORM});
    if (s3tc) formats.push_back({TextureFormat::DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT});
    if (etc2) formats.push_back({TextureFormat::ETC2_RGBA8, GL_COMPRESSED_RGBA8_ETC2_EAC});
    return formats;
}

GLenum InternalFormat(TextureFormat format) {
    switch (format) {
        case TextureFormat::DXT5:
            return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        case TextureFormat::BC7:
            return GL_COMPRESSED_RGBA_BPTC_UNORM;
        case TextureFormat::ETC2_RGBA8:
            return GL_COMPRESSED_RGBA8_ETC2_EAC;
        // RGB24 and Alpha8 land here too: on the GPU they take four channels, like RGBA32.
        default:
            return GL_RGBA8;
    }
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format) : _format(format) {
    if (!ValidSize(width, height)) {
        Debug::LogError("Texture2D: invalid size " + std::to_string(width) + "x" +
                        std::to_string(height) + ", using 1x1");
        width = height = 1;
    }
    _width = width;
    _height = height;
    _pixels.assign(size_t(width) * height, Color32(0, 0, 0, 0));
}

Texture2D::~Texture2D() {
    ReleaseGl();
}

void Texture2D::OnDestroyNow() {
    ReleaseGl();
    Texture::OnDestroyNow();
}

// May run twice, from OnDestroyNow and then the destructor; the zeroed name makes the second run
// harmless. _dirty is set so that a later glId() uploads into a new texture.
void Texture2D::ReleaseGl() {
    if (_texture && Graphics::HasContext()) glDeleteTextures(1, &_texture);
    _texture = 0;
    _dirty = true;
}

bool Texture2D::isCompressed() const {
    return _format == TextureFormat::DXT5 || _format == TextureFormat::BC7 ||
           _format == TextureFormat::ETC2_RGBA8;
}

unsigned Texture2D::glId() {
    if (_dirty && Graphics::HasContext()) Upload();
    return _texture;
}

// Without a context the pixels stay marked dirty, and glId() uploads them once there is one.
void Texture2D::Apply() {
    _dirty = true;
    Runtime::RequestRedrawOfCurrent();
    if (Graphics::HasContext()) Upload();
}

void Texture2D::Upload() {
    EnsurePixels();
    if (!_texture) glGenTextures(1, &_texture);
    // The caller's binding is put back at the end, since glId() can be called in the middle of
    // setting up a draw.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The data handed over is RGBA8 whatever _format is; for a compressed internal format the
    // driver does the compressing, again at each upload.
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(InternalFormat(_format)), _width, _height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, _pixels.data());
    const GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 exists, and GL's default minifying filter expects mipmaps: left unset, the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    _dirty = false;
}

void Texture2D::MakeNoLongerReadable(PixelSource source) {
    if (!Graphics::HasContext()) return;
    // The GPU copy must hold the latest edits before the CPU copy goes, because it may be the only
    // one left to read back.
    if (_dirty || !_texture) Upload();
    _pixelSource = std::move(source);
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<Color32>().swap(_pixels);
    _readable = false;
}

// Tries the pixel source first, then the GPU copy. A source image of another size is refused,
// since the row copies below rely on the sizes matching. If both fail the texture turns
// transparent black, and as _readable is already set, the error is not repeated on each access.
void Texture2D::EnsurePixels() const {
    if (_readable) return;
    _readable = true;
    Image image;
    if (_pixelSource && _pixelSource(&image) && image.width == _width && image.height == _height &&
        image.rgba.size() == size_t(_width) * _height * 4) {
        _pixels.resize(size_t(_width) * _height);
        const size_t row = size_t(_width) * 4;
        for (int y = 0; y < _height; ++y)
            std::memcpy(&_pixels[size_t(y) * _width], &image.rgba[(size_t(_height) - 1 - y) * row],
                        row);
        return;
    }
    _pixels.assign(size_t(_width) * _height, Color32(0, 0, 0, 0));
    if (!ReadBackFromGpu())
        Debug::LogError("Texture2D \"" + name() +
                        "\": its pixels were freed and cannot be read back");
}

bool Texture2D::ReadBackFromGpu() const {
    if (!_texture || !Graphics::HasContext()) return false;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows must be packed tightly: an alignment of 8 left by other code would pad a 3-pixel row
    // from 12 to 16 bytes and overrun _pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Compressed formats are decoded by the driver.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return true;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != size_t(_width) * _height) {
        Debug::LogError("Texture2D.SetPixels32: " + std::to_string(pixels.size()) +
                        " pixels given for a " + std::to_string(_width) + "x" +
                        std::to_string(_height) + " texture");
        return false;
    }
    _pixels = pixels;
    // The whole image is replaced, so freed pixels need not be fetched first, and must not be
    // fetched later over these.
    _readable = true;
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    EnsurePixels();
    // Outside coordinates read the nearest edge pixel, while SetPixel ignores them: in a texture 4
    // wide, x = 5 reads column 3.
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[size_t(y) * _width + x].ToColor();
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Freed pixels leave _pixels empty, so they must return before one is written. _dirty is not
    // set here; Apply() sends the change.
    EnsurePixels();
    _pixels[size_t(y) * _width + x] = Color32::From(color);
}

bool Texture2D::Reinitialize(int width, int height) {
    if (!ValidSize(width, height)) {
        Debug::LogError("Texture2D.Reinitialize: invalid size " + std::to_string(width) + "x" +
                        std::to_string(height));
        return false;
    }
    _width = width;
    _height = height;
    _pixels.assign(size_t(width) * height, Color32(0, 0, 0, 0));
    _readable = true;
    _dirty = true;
    return true;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    if (!Graphics::HasContext()) {
        Debug::LogError("Texture2D.ReadPixels: no GL context");
        return;
    }
    unsigned framebuffer = 0;
    int targetWidth = 0, targetHeight = 0;
    if (RenderTexture* target = RenderTexture::active()) {
        framebuffer = target->framebuffer();
        targetWidth = target->width();
        targetHeight = target->height();
    } else {
        const Graphics::FrameSource frame = Graphics::DeviceFrame();
        framebuffer = frame.framebuffer;
        targetWidth = frame.width;
        targetHeight = frame.height;
    }
    // Clip to the target, then to this texture, moving the destination with the source.
    int x0 = int(std::floor(source.xMin())), y0 = int(std::floor(source.yMin()));
    // Both edges round down, so a span from 0.5 to 3.5 reads columns 0 to 2, and -0.5 becomes -1,
    // which is then clipped.
    int x1 = int(std::floor(source.xMax())), y1 = int(std::floor(source.yMax()));
    // Cutting the source's start moves the destination by as much. A source from -3 to 10 going to
    // destX 0 becomes 0 to 10 going to 3; if this texture is 8 wide, x1 then drops to 5 and five
    // columns are read.
    if (x0 < 0) destX -= x0, x0 = 0;
    if (y0 < 0) destY -= y0, y0 = 0;
    x1 = std::min(x1, targetWidth);
    y1 = std::min(y1, targetHeight);
    if (destX < 0) x0 -= destX, destX = 0;
    if (destY < 0) y0 -= destY, destY = 0;
    x1 = std::min(x1, x0 + (_width - destX));
    y1 = std::min(y1, y0 + (_height - destY));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    // Pixels outside the copied area keep their values, so they have to be present first.
    EnsurePixels();

    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The clipping keeps w within _width - destX, so a full width means destX is 0.
    if (w == _width) {
        // Whole rows land contiguously: read straight into the pixels.
        glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, &_pixels[size_t(destY) * _width]);
    } else {
        // Makes GL step a whole texture row between lines. With _width 8 and w 5, rows start 32
        // bytes apart instead of 20. It is set back to 0 so that other reads are not spaced out.
        glPixelStorei(GL_PACK_ROW_LENGTH, _width);
        glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                     &_pixels[size_t(destY) * _width + destX]);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
    _dirty = true;
}

// Uploads in each offered format in turn and asks the driver what it stored. On success _format
// stays compressed, so later uploads compress too; when none holds, the old format is uploaded
// again.
bool Texture2D::Compress(bool highQuality) {
    if (!Graphics::HasContext()) {
        Debug::LogWarning("Texture2D.Compress: no GL context, left uncompressed");
        return false;
    }
    const TextureFormat before = _format;
    for (const CompressedFormat& offered : OfferedFormats(highQuality)) {
        _format = offered.format;
        Upload();
        GLint previous = 0, compressed = 0, internal = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
        glBindTexture(GL_TEXTURE_2D, GLuint(previous));
        // Both are checked because GL may accept the call yet store another format.
        if (compressed && GLenum(internal) == offered.internal) return true;
    }
    _format = before;
    Upload();
    return false;
}

Image Texture2D::ToImage() const {
    EnsurePixels();
    Image image;
    image.width = _width;
    image.height = _height;
    image.rgba.resize(_pixels.size() * 4);
    const size_t row = size_t(_width) * 4;
    for (int y = 0; y < _height; ++y)
        std::memcpy(&image.rgba[(size_t(_height) - 1 - y) * row], &_pixels[size_t(y) * _width],
                    row);
    return image;
}

std::unique_ptr<Texture2D> Texture2D::FromImage(const Image& image) {
    // Checked here because AssignTopDown trusts the size and the length of rgba.
    if (!image.valid() || !ValidSize(image.width, image.height)) return nullptr;
    auto texture = std::make_unique<Texture2D>(1, 1);
    texture->AssignTopDown(image);
    return texture;
}

void Texture2D::AssignTopDown(const Image& image) {
    _width = image.width;
    _height = image.height;
    _pixels.resize(size_t(_width) * _height);
    _readable = true;
    const size_t row = size_t(_width) * 4;
    // With a height of 4, row 0 is copied from image row 3.
    for (int y = 0; y < _height; ++y)
        std::memcpy(&_pixels[size_t(y) * _width], &image.rgba[(size_t(_height) - 1 - y) * row],
                    row);
    _dirty = true;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::string error;
    std::vector<uint8_t> bytes = EncodeJpeg(rawData(), _width, _height, quality, true, &error);
    if (bytes.empty()) Debug::LogError("Texture2D.EncodeToJPG: " + error);
    return bytes;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return EncodePng(ToImage());
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    std::string error;
    if (LoadImage(bytes, &error)) return true;
    Debug::LogError("Texture2D.LoadImage: " + error);
    return false;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes, std::string* error,
                          const ImageBounds& bounds) {
    Image image;
    std::string reason;
    const bool decoded = LooksLikeJpeg(bytes) ? DecodeJpeg(bytes, &image, &reason, bounds)
                                              : DecodePng(bytes, &image, &reason, bounds);
    if (!decoded) {
        *error = LooksLikeJpeg(bytes) || LooksLikePng(bytes)
                     ? reason
                     : "neither a JPEG nor a PNG (" + reason + ")";
        return false;
    }
    if (!ValidSize(image.width, image.height)) {
        *error =
            "image too large: " + std::to_string(image.width) + "x" + std::to_string(image.height);
        return false;
    }
    AssignTopDown(image);
    // Otherwise the new image would be compressed at its upload because the old one was.
    if (isCompressed()) _format = TextureFormat::RGBA32;
    // What the decoder could not scale (a PNG) is not held at more than twice its use.
    int width = _width, height = _height;
    bounds.CoveringSize(&width, &height);
    // Both sides must be at least double: if 4000x2000 need only cover 1000x500 it is scaled down,
    // but for 2500x1250 it stays as it is.
    if (width * 2 <= _width && height * 2 <= _height) Resize(width, height);
    Apply();
    return true;
}

std::unique_ptr<Texture2D> Texture2D::Scaled(int width, int height) const {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    auto out = std::make_unique<Texture2D>(width, height,
                                           isCompressed() ? TextureFormat::RGBA32 : _format);
    out->filterMode = filterMode;
    out->wrapMode = wrapMode;
    // Straight (not premultiplied) alpha, linear values: a tent filter, i.e. bilinear.
    stbir_resize_uint8_generic(rawData(), _width, _height, _width * 4,
                               reinterpret_cast<uint8_t*>(out->_pixels.data()), width, height,
                               width * 4, 4, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP,
                               STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr);
    return out;
}

bool Texture2D::Resize(int width, int height) {
    if (!ValidSize(width, height)) {
        Debug::LogError("Texture2D.Resize: invalid size " + std::to_string(width) + "x" +
                        std::to_string(height));
        return false;
    }
    // Must come before the new size is stored, as Scaled reads the old pixels by _width and
    // _height. Only the pixels are taken from the copy; _format stays.
    std::unique_ptr<Texture2D> scaled = Scaled(width, height);
    _width = width;
    _height = height;
    _pixels = std::move(scaled->_pixels);
    _readable = true;
    _dirty = true;
    return true;
}

}  // namespace Engine
