#pragma once
// SelectOverview: how the camera shows one kind of part (data only); OverviewByType pairs it
// with its kind.
#include "data/OverviewType.h"
#include "platform/math/Vector3.h"

struct SelectOverview {
    Engine::Vector3 ModelRotation;
    int RotationSpeed = 1;
    int CameraFieldOfView = 60;

    template <class V>
    void Reflect(V& v) {
        v.Field("ModelRotation", ModelRotation);
        v.Field("RotationSpeed", RotationSpeed);
        v.Field("CameraFieldOfView", CameraFieldOfView);
    }
};

struct OverviewByType {
    OverviewType Type = OverviewType::None;
    SelectOverview Overview;

    template <class V>
    void Reflect(V& v) {
        v.Field("Type", Type);
        v.Field("Overview", Overview);
    }
};
