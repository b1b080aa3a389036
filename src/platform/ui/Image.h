#pragma once
// Image: a user-interface element that shows a sprite loaded by path ("UI/Panel") over its
// rectangle, tinted by `color`; without a sprite it is a plain rectangle of that colour. The canvas
// renderer picks the "@2x" picture when the canvas scales by 1.5 or more. Sliced keeps the sprite's
// border (UI/Sprites.json, in 1x pixels) at its size and stretches only the middle; preserveAspect
// fits a simple sprite inside the rectangle without distorting it. A sprite that cannot be loaded
// is logged once with its path and drawn as a checkered placeholder.
//
// Filled shows the part `fillAmount` (0 to 1) of a simple sprite: Horizontal grows from the left
// (fillOrigin 0) or the right (1), Vertical from the bottom (0) or the top (1), Radial360 sweeps
// around the centre from the bottom (fillOrigin 0), right (1), top (2) or left (3), clockwise
// unless `fillClockwise` is off — progress bars and countdown rings.
//
// It lives in Engine::UI because Engine::Image is the pixel buffer; files name it "Image".
#include <string>

#include "platform/ui/Graphic.h"

namespace Engine::UI {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    template <class V>
    void Reflect(V& v) {
        v.Field("sprite", sprite);
        Graphic::Reflect(v);
        v.Field("imageType", type);  // "type" names the component in files
        v.Field("preserveAspect", preserveAspect);
        v.Field("fillMethod", fillMethod);
        v.Field("fillAmount", fillAmount);
        v.Field("fillOrigin", fillOrigin);
        v.Field("fillClockwise", fillClockwise);
    }
};

}  // namespace Engine::UI
