/*
 * Turns an asset path into a drawable texture: the path is located, its file read and decoded, and
 * the CPU pixels then given up. The same reader serves the first load and the later return of the
 * pixels. If the file cannot be read by then, the callback answers false and the texture turns to
 * its GPU copy.
 */
#include <fstream>
#include <iterator>

#include "platform/core/Resources.h"
#include "platform/render/Texture2D.h"

namespace Engine {

namespace {

std::unique_ptr<Texture2D> ReadTextureFile(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return *error = file + ": cannot be read", nullptr;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto texture = std::make_unique<Texture2D>(1, 1);
    std::string reason;
    if (!texture->LoadImage(bytes, &reason))
        return *error = file + ": not a valid image: " + reason, nullptr;
    return texture;
}

}  // namespace

std::unique_ptr<Texture2D> AssetTraits<Texture2D>::Load(const std::string& assetPath,
                                                        std::string* error, bool*) {
    const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
    // An asset that is not located gives null with *error untouched; a file that fails to read or
    // decode sets it.
    if (file.empty()) return nullptr;
    auto texture = ReadTextureFile(file, error);
    // Assets are drawn, not read: the GPU copy is enough, and a reader gets the file again.
    if (texture)
        texture->MakeNoLongerReadable([file](Image* image) {
            std::string ignored;
            const auto again = ReadTextureFile(file, &ignored);
            if (again) *image = again->ToImage();
            return again != nullptr;
        });
    return texture;
}

}  // namespace Engine
