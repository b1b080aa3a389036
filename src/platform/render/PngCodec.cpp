#include "platform/render/PngCodec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace Engine {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> bytes;
    if (!image.valid()) return bytes;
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
    // The pid keeps two processes writing the same file from sharing a temporary.
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        SetError(error, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int writeErrno = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        std::remove(temp.c_str());
        SetError(error, "cannot write " + path + ": " + std::strerror(writeErrno));
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int renameErrno = errno;
        std::remove(temp.c_str());
        SetError(error, "cannot write " + path + ": " + std::strerror(renameErrno));
        return false;
    }
    return true;
}

bool DecodePng(const std::vector<uint8_t>& bytes, Image* out, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "not a PNG: no data");
        return false;
    }
    if (bytes.size() > size_t(INT32_MAX)) {
        SetError(error, "not a PNG: too large");
        return false;
    }
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        SetError(error, "not a PNG: the signature is missing");
        return false;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        SetError(error, std::string("cannot decode PNG: ") + stbi_failure_reason());
        return false;
    }
    out->width = width;
    out->height = height;
    out->rgba.assign(pixels, pixels + size_t(width) * height * 4);
    stbi_image_free(pixels);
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
    if (!DecodePng(bytes, out, &reason)) {
        SetError(error, path + ": " + reason);
        return false;
    }
    return true;
}

}  // namespace Engine
