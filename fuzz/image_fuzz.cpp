// Feeds arbitrary bytes to the image loading the photo store does with the files it finds in its
// folders: header and size check, then JPEG or PNG decoding into a texture, for both a preview
// and a full-size photo of a phone screen. A load must refuse or succeed, never crash, leak or
// take more memory than its role allows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "photos/PhotoBounds.h"
#include "platform/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    for (const Engine::ImageBounds& bounds :
         {Project::App::PreviewBounds(1080, 1920), Project::App::PhotoBounds(1080, 1920)}) {
        Engine::Texture2D texture(1, 1);
        std::string error;
        if (texture.LoadImage(bytes, &error, bounds) &&
            !bounds.Allows(texture.width(), texture.height()))
            __builtin_trap();
    }
    return 0;
}
