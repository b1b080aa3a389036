#pragma once
// GUI: immediate-mode drawing for diagnostics, called from a behaviour's OnGUI. Rectangles are
// screen pixels with the origin at the top left; what is drawn in a frame is in that frame's
// captures and screenshots (OnGUI runs after the canvases and before the end of the frame).
//
//     void OnGUI() override {
//         GUI::skin().label.alignment = TextAnchor::MiddleLeft;
//         GUI::Label(Rect(10, 10, 280, 30), StringFormat("FPS: {0:F2}", fps));
//     }
//
// A box fills its rectangle with a plain colour (times `GUI::color()`), under what is drawn
// after it.
//
// A label draws its text in the label style's font, size and alignment, wrapped within the
// rectangle and clipped to it, in the style's text colour times `GUI::color()`. The skin and
// colour belong to the running app and keep their changes from frame to frame. Without
// graphics nothing is drawn.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/TextLayout.h"

namespace Engine::GUI {

struct LabelStyle {
    std::string font = "Fonts/Comfortaa-Regular";
    int fontSize = 14;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color::white();
};

struct Skin {
    LabelStyle label;
};

// The app's skin and tint, made on first use.
Skin& skin();
Color& color();

void Label(Rect position, const std::string& text);
void Label(Rect position, const std::string& text, const LabelStyle& style);
void Box(Rect position, Color fill);

}  // namespace Engine::GUI
