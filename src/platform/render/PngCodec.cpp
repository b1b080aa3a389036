/*
 * Turns RGBA images into PNG bytes and back, in memory or through a file. Writing encodes first
 * and goes to the disk only when there are bytes; reading loads the whole file and hands it to the
 * in-memory decoder. Decoding tests the raw header bytes first, then runs libspng's steps with one
 * code carried through them, so that the first failure skips the rest.
 */
#include "platform/render/PngCodec.h"

#include <spng.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/storage/FileWriter.h"

namespace Engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Text, colour profiles and other metadata are never used here; this caps what a file can make
// the decoder hold of them.
constexpr size_t kMaxChunkBytes = size_t(64) << 20;
constexpr size_t kMaxMetadataBytes = size_t(1) << 20;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The encoder's write callback: context is the vector given to stbi_write_png_to_func, and
// appending keeps the output in order however many pieces it comes in.
void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

// PNG stores its numbers high byte first, so 0, 0, 1, 2 reads as 258 on any host. Widening before
// the shift keeps a high first byte out of an int's sign bit.
uint32_t ReadBigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// A side above INT_MAX could turn negative as an int and look small to the bounds; clamped, it
// stays huge.
int ClampedSide(uint32_t side) {
    return int(std::min<uint32_t>(side, INT_MAX));
}

// Frees the context on every way out of DecodePng.
struct Decoder {
    spng_ctx* ctx = spng_ctx_new(0);
    ~Decoder() { spng_ctx_free(ctx); }
};

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> bytes;
    if (!image.valid()) return bytes;
    // Rows lie without padding, hence a stride of width * 4 bytes. A failure drops whatever was
    // already appended, so callers can take an empty result as the sign of it.
    if (!stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, 4,
                                image.rgba.data(), image.width * 4))
        bytes.clear();
    return bytes;
}

bool WritePng(const Image& image, const std::string& path, std::string* error) {
    if (!image.valid()) {
        SetError(error, "cannot write " + path +
                            ": the image is empty or its pixels do not "
                            "match its size");
        return false;
    }
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        SetError(error, "cannot write " + path + ": PNG encoding failed");
        return false;
    }
    // Like any image a program saves, readable as the umask allows.
    return WriteFileWhole(path, bytes, error, {.mode = 0666});
}

bool LooksLikePng(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= sizeof kSignature &&
           std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool DecodePng(const std::vector<uint8_t>& bytes, Image* out, std::string* error,
               const ImageBounds& bounds) {
    if (!LooksLikePng(bytes)) {
        SetError(error,
                 bytes.empty() ? "not a PNG: no data" : "not a PNG: the signature is missing");
        return false;
    }
    // The size stands in the first chunk; refuse by it before the decoder allocates anything.
    if (bytes.size() >= 24 && std::memcmp(&bytes[12], "IHDR", 4) == 0) {
        // The signature takes 8 bytes, the chunk's length 4 and its type 4, so the width starts at
        // byte 16, the height at 20, and 24 bytes hold both. Shorter data goes on to libspng,
        // which reports it.
        const int width = ClampedSide(ReadBigEndian(&bytes[16]));
        const int height = ClampedSide(ReadBigEndian(&bytes[20]));
        if (!bounds.Allows(width, height)) {
            SetError(error, "PNG " + bounds.Refusal(width, height));
            return false;
        }
    }
    Decoder png;
    if (!png.ctx) {
        SetError(error, "cannot decode PNG: out of memory");
        return false;
    }
    spng_set_image_limits(png.ctx, uint32_t(bounds.maxLongSide), uint32_t(bounds.maxLongSide));
    spng_set_chunk_limits(png.ctx, kMaxChunkBytes, kMaxMetadataBytes);
    size_t size = 0;
    spng_ihdr header{};
    int code = spng_set_png_buffer(png.ctx, bytes.data(), bytes.size());
    if (code == 0) code = spng_get_ihdr(png.ctx, &header);
    // The raw test runs only when IHDR stands at byte 12, so the header libspng parsed is held to
    // the same bounds.
    if (code == 0 && !bounds.Allows(int(header.width), int(header.height))) {
        SetError(error, "PNG " + bounds.Refusal(int(header.width), int(header.height)));
        return false;
    }
    if (code == 0) code = spng_decoded_image_size(png.ctx, SPNG_FMT_RGBA8, &size);
    // Decoding goes into a local image, so *out keeps its old content on any failure.
    Image image;
    if (code == 0) {
        image.width = int(header.width);
        image.height = int(header.height);
        // The buffer must hold exactly four bytes a pixel, 24 for a 3 by 2 image. Starting from
        // size_t keeps the product from overflowing an int.
        if (size != size_t(image.width) * image.height * 4) code = SPNG_EOVERFLOW;
    }
    if (code == 0) {
        image.rgba.resize(size);
        code =
            spng_decode_image(png.ctx, image.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    }
    // The chunks after the pixels, to the end marker, are checked as well.
    if (code == 0) code = spng_decode_chunks(png.ctx);
    if (code != 0) {
        SetError(error, std::string("cannot decode PNG: ") + spng_strerror(code));
        return false;
    }
    *out = std::move(image);
    return true;
}

bool ReadPng(const std::string& path, Image* out, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SetError(error, "cannot read " + path + ": " + std::strerror(errno));
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    std::string reason;
    // No bounds are passed, so the default ImageBounds applies; the reason is caught here to put
    // the path in front of it.
    if (!DecodePng(bytes, out, &reason)) {
        SetError(error, path + ": " + reason);
        return false;
    }
    return true;
}

}  // namespace Engine
