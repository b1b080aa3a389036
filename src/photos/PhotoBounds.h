#pragma once
// PhotoBounds: how large the photo store lets its own files be when it reads them back. The
// folders are on the device and anything may have been put there: the sizes a header claims are
// held to what the store itself writes for the largest screen the app supports, and an image
// is decoded no larger than the current screen shows it.
#include <cstddef>

#include "platform/render/ImageBounds.h"

namespace Project::App {

// The largest screen the app supports, in either orientation: 8K UHD.
inline constexpr int kLargestScreenLongSide = 7680;
inline constexpr int kLargestScreenShortSide = 4320;

// The largest files read: a preview or photo JPEG of the largest screen stays far below them.
inline constexpr size_t kMaxPreviewFileBytes = size_t(16) << 20;
inline constexpr size_t kMaxPhotoFileBytes = size_t(128) << 20;

// A preview is a quarter of the screen in each dimension.
Engine::ImageBounds PreviewBounds(int screenWidth, int screenHeight);
// A full-size photo is the screen.
Engine::ImageBounds PhotoBounds(int screenWidth, int screenHeight);

}  // namespace Project::App
