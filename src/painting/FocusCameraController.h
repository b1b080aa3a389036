#pragma once
// FocusCameraController: the table of camera overviews by part kind, told the kind of each
// selected part. The table is data only: none of the calls changes anything.
#include <vector>

#include "painting/SelectOverview.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"

class FocusCameraController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Camera> camera;
    SelectOverview defaultOverview;
    std::vector<OverviewByType> itemsOverview;

    void SetOverviewByType(OverviewType type);
    void SetOverviewDefault();
    void SetOverview(const SelectOverview& overview);

    template <class V>
    void Reflect(V& v) {
        v.Field("camera", camera);
        v.Field("defaultOverview", defaultOverview);
        v.Field("itemsOverview", itemsOverview);
    }
};
