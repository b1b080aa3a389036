#pragma once
// GalleryShowcaseCamera: the photo button of Scenes/GalleryShowcase, where the gallery and its
// popups are tried on their own. It takes a photo as the painting screen does: through the
// store with the scene's main camera, then the just-taken popup; when the store is full, the
// limit popup instead. Bound as "GalleryShowcaseCamera.TakePhoto".
#include "platform/core/Behaviour.h"

namespace Project::UI {

class GalleryShowcaseCamera : public Engine::Behaviour {
public:
    void TakePhoto();

    template <class M>
    static void Methods(M& m) {
        m.Method("TakePhoto", &GalleryShowcaseCamera::TakePhoto);
    }
};

}  // namespace Project::UI
