#pragma once
// GaleryItem: one tile of the gallery's grid. `Preview` shows the photo's preview texture and
// `Path` names the photo (its preview path; empty on a free tile). A click on the tile's own
// button runs `OnClick`, which the gallery sets to open the photo full screen.
//
// The texture is held through a Ref: a photo the store drops reads as absent here, so a tile
// never draws a freed texture; the tile owns nothing.
//
// Scene fields: `Preview` (the raw image), `aspectRatioFitter` (kept at the screen's ratio each
// time the tile is enabled). The tile binds its button's onClick to its own Click when it is
// created, unless the scene already did.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"

namespace Project::UI {

class GaleryItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RawImage> Preview;
    std::string Path;
    Engine::Action<> OnClick;

    // Runs OnClick if set.
    void Click();
    // The button on the tile's own object, absent if it has none (looked up on each call: a
    // tile made under a hidden grid has not been created yet).
    Engine::UI::Button* button() const;

    template <class V>
    void Reflect(V& v) {
        v.Field("Preview", Preview);
        v.Field("aspectRatioFitter", _aspectRatioFitter);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("Click", &GaleryItem::Click);
    }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::RatioFitter> _aspectRatioFitter;
    float _currentAspectRation = 0;
    Engine::Ref<Engine::UI::Button> _button;
};

}  // namespace Project::UI
