#pragma once
// Texture2D: an image the app can read and write on the CPU and draw with on the GPU.
//
//     Texture2D shot(w, h);
//     RenderTexture::SetActive(target);
//     shot.ReadPixels(Rect(0, 0, w, h), 0, 0);   // from the active target (or the frame)
//     shot.Apply();                              // upload for drawing
//     std::vector<uint8_t> jpg = shot.EncodeToJPG(75);
//
// Pixels are RGBA8 with row 0 at the bottom. Changes reach the GPU on Apply(); the GL texture is
// made lazily, so textures can be built and encoded without a GL context. A texture that is only
// drawn can free its CPU pixels (MakeNoLongerReadable) and get them back when read. Loaded from
// files through Resources::Load<Texture2D>("Path/Name") (.png, .jpg).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/math/Rect.h"
#include "platform/render/Image.h"
#include "platform/render/ImageBounds.h"
#include "platform/render/Texture.h"

namespace Engine {

class Texture2D : public Texture {
public:
    // A size below 1 is raised to 1 with an error logged.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    ~Texture2D() override;

    int width() const override { return _width; }
    int height() const override { return _height; }
    TextureFormat format() const { return _format; }
    bool isCompressed() const;
    unsigned glId() override;

    // Row by row from the bottom, width * height pixels.
    const std::vector<Color32>& GetPixels32() const {
        EnsurePixels();
        return _pixels;
    }
    // Refused with an error unless it holds exactly width * height pixels.
    bool SetPixels32(const std::vector<Color32>& pixels);
    // Coordinates are clamped to the texture.
    Color GetPixel(int x, int y) const;
    // Outside the texture: ignored.
    void SetPixel(int x, int y, Color color);
    const uint8_t* rawData() const {
        EnsurePixels();
        return reinterpret_cast<const uint8_t*>(_pixels.data());
    }

    // Sends the pixels to the GPU now when a GL context is current, else at the next glId().
    void Apply();

    // Where pixels come back from for a reader after MakeNoLongerReadable: the image, top row
    // first (the file they were decoded from, decoded again), or false when it cannot be had.
    using PixelSource = std::function<bool(Image* image)>;
    // Whether the pixels are held on the CPU.
    bool isReadable() const { return _readable; }
    // Sends the pixels to the GPU if they changed, then frees the CPU copy; drawing goes on from
    // the GPU copy. A later reader of pixels (GetPixels32, GetPixel, SetPixel, ReadPixels,
    // encoding, scaling) gets them back — from `source` when it gives an image of this size,
    // else read back from the GPU copy — and they are held again. Nothing is freed without a GL
    // context.
    void MakeNoLongerReadable(PixelSource source = nullptr);
    // New size, pixels cleared to transparent black.
    bool Reinitialize(int width, int height);

    // Copies `source` (pixels from the bottom left) of the active render target — the device's
    // frame when none is active — to (destX, destY) here. Parts outside either are skipped.
    void ReadPixels(Rect source, int destX, int destY);

    // Moves the GPU copy to a block-compressed format the driver offers (BC7 when highQuality
    // and available, else DXT5, else ETC2). True when the driver stored it compressed; the CPU
    // pixels stay readable either way.
    bool Compress(bool highQuality);

    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    std::vector<uint8_t> EncodeToPNG() const;
    // JPEG or PNG bytes replace the size and pixels. Anything else: false, an error naming the
    // reason, and the texture as it was.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    // Decodes without logging; *error says why on failure. An image beyond `bounds` is refused
    // from its header; one larger than their fit size decodes at a reduced scale (JPEG), and is
    // resampled to the smallest size of its shape covering the fit size when it is still twice
    // that or more.
    bool LoadImage(const std::vector<uint8_t>& bytes, std::string* error,
                   const ImageBounds& bounds = {});

    // A bilinear resample into a new texture of the given size (at least 1x1).
    std::unique_ptr<Texture2D> Scaled(int width, int height) const;
    // Resamples this texture in place.
    bool Resize(int width, int height);

    // The pixels as an Image, top row first (the order of files and captures).
    Image ToImage() const;
    // From an Image whose rows run top to bottom.
    static std::unique_ptr<Texture2D> FromImage(const Image& image);

protected:
    void OnDestroyNow() override;

private:
    void Upload();
    void AssignTopDown(const Image& image);
    void ReleaseGl();
    // Brings freed pixels back (see MakeNoLongerReadable).
    void EnsurePixels() const;
    bool ReadBackFromGpu() const;

    int _width = 1, _height = 1;
    TextureFormat _format;
    // Mutable: a reader brings them back when they were freed.
    mutable std::vector<Color32> _pixels;
    mutable bool _readable = true;
    PixelSource _pixelSource;
    unsigned _texture = 0;
    bool _dirty = true;
};

template <>
struct AssetTraits<Texture2D> {
    static std::vector<std::string> Extensions() { return {".png", ".jpg", ".jpeg"}; }
    static std::unique_ptr<Texture2D> Load(const std::string& assetPath, std::string* error,
                                           bool* wrongType);
};

}  // namespace Engine
