#pragma once
// ScreenState: the size of the screen (the window's drawable area) in pixels, its dots per inch
// and its safe area, kept by the runtime and read through the Screen facade.
#include "platform/math/Rect.h"

namespace Engine {

struct ScreenState {
    int width = 1280;
    int height = 800;
    float dpi = 96;
    Rect safeArea{0, 0, 1280, 800};

    void Resize(int w, int h) {
        width = w;
        height = h;
        safeArea = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    }
};

}  // namespace Engine
