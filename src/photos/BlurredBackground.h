#pragma once
// BlurredBackground: lays a blurred picture of the screen behind a panel. Each time it is
// enabled it hides `image`, waits for the end of the frame, takes RTManager's blurred capture of
// that frame and shows it in `image`. All backdrops show RTManager's one target, so opening a
// second panel refreshes the first one's backdrop too. `image` sits on an object of its own
// (not this component's), drawn full-screen behind the panel's other content.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RawImage.h"

namespace UI::BlurredBackground {

class BlurredBackground : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RawImage> image;
    // The target last shown in `image`; RTManager's, not owned.
    Engine::Ref<Engine::RenderTexture> background;

    template <class V>
    void Reflect(V& v) {
        v.Field("image", image);
    }

    Engine::Routine ShowBackgroundAsync();
    void HideBackground();
    // Hides the image and puts its object back under this component's object.
    void DiscardBackground();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace UI::BlurredBackground
