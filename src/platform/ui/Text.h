#pragma once
// Text: a user-interface label. The canvas lays `text` (UTF-8) out in the element's rectangle
// with the font at `font` (a .ttf asset path), at `fontSize` canvas units, aligned by
// `alignment`, wrapped within the width unless `wrap` is off, shrunk or grown to fit between
// `minSize` and `maxSize` when `bestFit` is on, tinted by `color`. `effect` draws an outline
// around the glyphs or a shadow behind them in `effectColor`, offset by `effectDistance`.
// Text that does not fit is clipped at the rectangle, so a label of any length costs no more
// than its rectangle shows.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace Engine::UI {

enum class TextEffect { None = 0, Outline = 1, Shadow = 2 };

class Text : public Graphic {
public:
    std::string text;
    std::string font = "Fonts/Comfortaa-Regular";
    int fontSize = 28;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v.Field("text", text);
        v.Field("font", font);
        v.Field("fontSize", fontSize);
        v.Field("lineSpacing", lineSpacing);
        v.Field("alignment", alignment);
        v.Field("wrap", wrap);
        v.Field("bestFit", bestFit);
        v.Field("minSize", minSize);
        v.Field("maxSize", maxSize);
        v.Field("effect", effect);
        v.Field("effectColor", effectColor);
        v.Field("effectDistance", effectDistance);
    }
};

}  // namespace Engine::UI
