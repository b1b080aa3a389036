#pragma once
// GaleryItem: one tile of the gallery's grid. `Preview` shows the photo's preview texture and
// `Path` names the photo (its preview path; empty on a free tile). A click on the tile's own
// button runs `OnClick`, which the gallery sets to open the photo full screen.
//
// The texture is held through a Ref: a photo the store drops reads as absent here, so a tile
// never draws a freed texture; the tile owns nothing.
//
// Shapes: the tile takes the screen's shape (a photo is a picture of the screen): each time it is
// enabled on a screen of a new shape, the grid it sits in gets cells of that shape, as large
// along their longer side as the grid's cells were made. The photo in it keeps its own shape:
// `aspectRatioFitter`, the fitter on `Preview`, fits the picture whole inside the tile's frame at
// the shown texture's ratio (the screen's while it shows none), so a portrait photo on a wide
// screen shows whole and upright, never cut to the tile.
//
// Scene fields: `Preview` (the raw image), `aspectRatioFitter` (on the preview). The tile binds
// its button's onClick to its own Click when it is created, unless the scene already did.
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
    // Gives the picture the shape of the texture `Preview` shows now (the screen's without one).
    void FitPicture();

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
    // The grid's cells take the screen's shape, their longer side kept.
    void ShapeCell(float aspect);

    Engine::Ref<Engine::RatioFitter> _aspectRatioFitter;
    float _currentAspectRation = 0;
    // The longer side of the grid's cells as the scene made them; 0 until first read.
    float _cellLongSide = 0;
    Engine::Ref<Engine::UI::Button> _button;
};

}  // namespace Project::UI
