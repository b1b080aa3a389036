/*
 * Fades an image's alpha back and forth, easing toward one end and then the other.
 */
#include "painting/BlinkColor.h"

#include "platform/math/Mathf.h"

void BlinkColor::Update() {
    if (!image) return;
    const float target = positive ? alphaEnd : alphaStart;
    const float alpha = Engine::Mathf::Lerp(image->color.a, target, speed);
    // Moving by a fraction may never quite arrive, hence the margin: from 0 to 1 at speed 0.5,
    // alpha turns on the sixth frame, at about 0.984.
    if (alpha >= alphaEnd - 0.02f)
        positive = false;
    else if (alpha <= alphaStart + 0.02f)
        positive = true;
    image->color.a = alpha;
}
