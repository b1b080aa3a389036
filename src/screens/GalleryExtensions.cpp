/*
 * Works out a covering size for a picture: it fits the height first and, if the width then falls
 * short, fits the width instead. The bounds come from the nearest rectangle, searched from the
 * image's own transform upwards, and the result is written through the image's current anchors.
 */
#include "screens/GalleryExtensions.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"

namespace Project::UI::Extensions {

Engine::Vector2 SizeToParent(Engine::RawImage& image, float padding) {
    using Engine::RectTransform;
    RectTransform* rect = nullptr;
    for (Engine::Transform* t = image.gameObject()->transform(); t && !rect; t = t->parent())
        rect = dynamic_cast<RectTransform*>(t);
    if (!rect) return {};
    auto* own = dynamic_cast<RectTransform*>(image.gameObject()->transform());
    if (!own) return rect->sizeDelta();

    float w = 0, h = 0;
    if (Engine::Texture* texture = image.texture.get();
        texture && texture->width() > 0 && texture->height() > 0) {
        float boundsW = rect->rect().width, boundsH = rect->rect().height;
        const float p = 1 - padding;
        const float r = float(texture->width()) / float(texture->height());
        const int degrees = int(std::lround(own->localEulerAngles().z));
        // Both signs are tested because the remainder keeps the sign of the angle: 270 gives 90,
        // -270 gives -90.
        if (degrees % 180 == 90 || degrees % 180 == -90) std::swap(boundsW, boundsH);
        h = p * boundsH;
        w = h * r;
        // A square texture in bounds of 200 by 100 without padding starts at 100 by 100, falls
        // short of 200 and becomes 200 by 200.
        if (w < p * boundsW) {
            w = p * boundsW;
            h = w / r;
        }
    }
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    return own->sizeDelta();
}

}  // namespace Project::UI::Extensions
