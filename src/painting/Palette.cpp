#include "painting/Palette.h"

#include <array>

namespace Palette {

namespace {

constexpr Engine::Color Rgb(int r, int g, int b) {
    return Engine::Color(float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, 1.f);
}

// Neighbours differ clearly in hue or lightness, so small children can tell them apart.
const std::array<Engine::Color, 16> kColours = {
    Rgb(235, 40, 35),    // red
    Rgb(255, 128, 20),   // orange
    Rgb(255, 214, 10),   // yellow
    Rgb(140, 210, 40),   // lime
    Rgb(40, 180, 80),    // green
    Rgb(20, 190, 190),   // turquoise
    Rgb(60, 160, 245),   // sky blue
    Rgb(40, 70, 210),    // blue
    Rgb(130, 60, 200),   // violet
    Rgb(240, 90, 170),   // pink
    Rgb(140, 80, 40),    // brown
    Rgb(250, 205, 165),  // skin
    Rgb(255, 255, 255),  // white
    Rgb(150, 150, 150),  // grey
    Rgb(70, 70, 75),     // dark grey
    Rgb(20, 20, 20),     // black
};

}  // namespace

std::span<const Engine::Color> Colours() {
    return kColours;
}

}  // namespace Palette
