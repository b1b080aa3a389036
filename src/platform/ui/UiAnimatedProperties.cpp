/*
 * Gives animation clips named setters for interface values. Each setter looks up its component on
 * the animated object at every call, does nothing if there is none, and writes through Set, which
 * requests a redraw only when the value really changes.
 */
#include "platform/ui/UiAnimatedProperties.h"

#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/math/Color.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextMesh.h"

namespace Engine::UI {

namespace {

// Returns a reference into the colour, so Set can both compare and overwrite the channel. Any
// index other than 0 to 2 means alpha.
float& Channel(Color& c, int channel) {
    return channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a;
}

// A plain field asks for no redraw by itself; a window drawing on demand must still show the clip.
void Set(float& field, float value) {
    if (field == value) return;
    field = value;
    Runtime::RequestRedrawOfCurrent();
}

template <class T>
void RegisterColor(const std::string& prefix) {
    // The letter order must match the indices in Channel: for "Graphic", channel 0 registers
    // "Graphic.color.r" and channel 3 "Graphic.color.a".
    static const char kNames[] = "rgba";
    for (int channel = 0; channel < 4; ++channel)
        AnimationClip::RegisterProperty(prefix + ".color." + kNames[channel],
                                        [channel](GameObject& g, float value) {
                                            if (auto* target = g.GetComponent<T>())
                                                Set(Channel(target->color, channel), value);
                                        });
}

}  // namespace

void RegisterAnimatedProperties() {
    RegisterColor<Graphic>("Graphic");
    RegisterColor<TextMesh>("TextMesh");
    AnimationClip::RegisterProperty("CanvasGroup.alpha", [](GameObject& g, float value) {
        if (auto* group = g.GetComponent<CanvasGroup>()) Set(group->alpha, value);
    });
}

}  // namespace Engine::UI
