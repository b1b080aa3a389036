#pragma once
// Image: a user-interface element that shows a sprite loaded by path ("UI/Panel") over its
// rectangle, tinted by `color`; without a sprite it is a plain rectangle of that colour. The canvas
// renderer picks the "@2x" picture when the canvas scales by 1.5 or more. Sliced keeps the sprite's
// border (UI/Sprites.json, in 1x pixels) at its size and stretches only the middle; preserveAspect
// fits a simple sprite inside the rectangle without distorting it. A sprite that cannot be loaded
// is logged once with its path and drawn as a checkered placeholder.
//
// It lives in Engine::UI because Engine::Image is the pixel buffer; files name it "Image".
#include <string>

#include "platform/ui/Graphic.h"

namespace Engine::UI {

enum class ImageType { Simple = 0, Sliced = 1 };

class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;

    template <class V>
    void Reflect(V& v) {
        v.Field("sprite", sprite);
        Graphic::Reflect(v);
        v.Field("imageType", type);  // "type" names the component in files
        v.Field("preserveAspect", preserveAspect);
    }
};

}  // namespace Engine::UI
