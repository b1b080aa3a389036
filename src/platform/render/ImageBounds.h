#pragma once
// ImageBounds: how large an image read from outside may be for the job it does, decided from its
// header before anything is decoded. Sides are compared longer with longer and shorter with
// shorter, so one bound serves both orientations.
//
//     ImageBounds preview{.maxLongSide = 1920, .maxShortSide = 1080,   // refused beyond
//                         .fitLongSide = 480, .fitShortSide = 270};    // shown at this size
//     DecodeJpeg(bytes, &image, &error, preview);
#include <string>

namespace Engine {

// The largest texture side the engine makes.
inline constexpr int kMaxImageSide = 16384;

struct ImageBounds {
    // An image with a longer side above maxLongSide or a shorter one above maxShortSide is
    // refused.
    int maxLongSide = kMaxImageSide, maxShortSide = kMaxImageSide;
    // The size the image is shown at: a decoder that can scale (JPEG) decodes a larger image
    // at the smallest scale that still covers it, and an image loaded at twice that or more is
    // resampled down to it. Either 0: always at full size.
    int fitLongSide = 0, fitShortSide = 0;

    // A positive size within the bounds.
    bool Allows(int width, int height) const;
    bool HasFitSize() const { return fitLongSide > 0 && fitShortSide > 0; }
    // The image is at least the fit size, in either orientation.
    bool Covers(int width, int height) const;
    // The smallest size of the image's shape that covers the fit size (the size itself when it
    // is no larger, or there is no fit size).
    void CoveringSize(int* width, int* height) const;
    // Why an image of this size is refused: "claims WxH, more than the LxS allowed".
    std::string Refusal(int width, int height) const;
};

}  // namespace Engine
