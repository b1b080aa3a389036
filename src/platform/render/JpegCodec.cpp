#include "platform/render/JpegCodec.h"

#include <turbojpeg.h>

#include <algorithm>
#include <climits>

namespace Engine {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// TurboJPEG handles are costly to make and not thread-safe: one of each kind per thread.
struct Handle {
    tjhandle tj;
    explicit Handle(tjhandle h) : tj(h) {}
    ~Handle() {
        if (tj) tjDestroy(tj);
    }
};

tjhandle Compressor() {
    thread_local Handle handle(tjInitCompress());
    return handle.tj;
}

tjhandle Decompressor() {
    thread_local Handle handle(tjInitDecompress());
    return handle.tj;
}

// The smallest TurboJPEG scale (at most 1) at which the image still covers the size it is
// shown at; 1 when it has none or is no larger.
tjscalingfactor FitScale(int width, int height, const ImageBounds& bounds) {
    tjscalingfactor best{1, 1};
    if (!bounds.HasFitSize()) return best;
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom || f.num * best.denom >= best.num * f.denom) continue;
        if (bounds.Covers(TJSCALED(width, f), TJSCALED(height, f))) best = f;
    }
    return best;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const uint8_t* rgba, int width, int height, int quality,
                                bool bottomUp, std::string* error) {
    std::vector<uint8_t> out;
    if (!rgba || width <= 0 || height <= 0) {
        SetError(error, "cannot encode JPEG: the image is empty");
        return out;
    }
    tjhandle tj = Compressor();
    if (!tj) {
        SetError(error, std::string("cannot encode JPEG: ") + tjGetErrorStr2(nullptr));
        return out;
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int flags = TJFLAG_FASTDCT | (bottomUp ? TJFLAG_BOTTOMUP : 0);
    if (tjCompress2(tj, rgba, width, width * 4, height, TJPF_RGBA, &buffer, &size, TJSAMP_420,
                    std::clamp(quality, 1, 100), flags) != 0) {
        SetError(error, std::string("cannot encode JPEG: ") + tjGetErrorStr2(tj));
    } else {
        out.assign(buffer, buffer + size);
    }
    tjFree(buffer);
    return out;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality, std::string* error) {
    if (!image.valid()) {
        SetError(error,
                 "cannot encode JPEG: the image is empty or its pixels do not match its size");
        return {};
    }
    return EncodeJpeg(image.rgba.data(), image.width, image.height, quality, false, error);
}

bool LooksLikeJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool DecodeJpeg(const std::vector<uint8_t>& bytes, Image* out, std::string* error,
                const ImageBounds& bounds) {
    if (!LooksLikeJpeg(bytes)) {
        SetError(error, "not a JPEG: the start-of-image marker is missing");
        return false;
    }
    if (bytes.size() > size_t(ULONG_MAX)) {
        SetError(error, "not a JPEG: too large");
        return false;
    }
    tjhandle tj = Decompressor();
    if (!tj) {
        SetError(error, std::string("cannot decode JPEG: ") + tjGetErrorStr2(nullptr));
        return false;
    }
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &width, &height, &subsampling,
                            &colorspace) != 0) {
        SetError(error, std::string("cannot decode JPEG: ") + tjGetErrorStr2(tj));
        return false;
    }
    // A damaged header can claim a size no photo has; refuse before allocating for it.
    if (!bounds.Allows(width, height)) {
        SetError(error, "JPEG " + bounds.Refusal(width, height));
        return false;
    }
    const tjscalingfactor scale = FitScale(width, height, bounds);
    Image image;
    image.width = TJSCALED(width, scale);
    image.height = TJSCALED(height, scale);
    image.rgba.resize(size_t(image.width) * image.height * 4);
    // A warning means damaged data (most often a file that ends early): the picture would be
    // partly grey, so it is refused like any other damage.
    if (tjDecompress2(tj, bytes.data(), bytes.size(), image.rgba.data(), image.width,
                      image.width * 4, image.height, TJPF_RGBA,
                      TJFLAG_FASTDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
        SetError(error, std::string("damaged JPEG: ") + tjGetErrorStr2(tj));
        return false;
    }
    *out = std::move(image);
    return true;
}

}  // namespace Engine
