#pragma once
// ScreenState: the size of the screen (the window's drawable area) in pixels, its dots per inch
// and its safe area, kept by the runtime and read through the Screen facade.
//
// The safe area is the screen less the insets a notch or rounded corners take from each edge
// (`--safe-area` simulates them); it follows the screen when the window changes size.
#include <algorithm>

#include "platform/math/Rect.h"

namespace Engine {

struct ScreenState {
    // Pixels cut from each edge of the screen.
    struct Insets {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };

    int width = 1280;
    int height = 800;
    float dpi = 96;
    Insets safeInsets;
    // Origin at the bottom left, as screen positions are.
    Rect safeArea{0, 0, 1280, 800};

    void Resize(int w, int h) {
        width = w;
        height = h;
        UpdateSafeArea();
    }
    void SetSafeInsets(const Insets& insets) {
        safeInsets = insets;
        UpdateSafeArea();
    }

private:
    void UpdateSafeArea() {
        // A window smaller than its insets keeps an empty area at the inset corner.
        const int x = std::min(safeInsets.left, width), y = std::min(safeInsets.bottom, height);
        const int w = std::max(0, width - safeInsets.left - safeInsets.right);
        const int h = std::max(0, height - safeInsets.top - safeInsets.bottom);
        safeArea = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                        static_cast<float>(h));
    }
};

}  // namespace Engine
