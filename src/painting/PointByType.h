#pragma once
// PointByType: a character's reference point for one kind of part.
#include "data/OverviewType.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

struct PointByType {
    OverviewType Type = OverviewType::None;
    Engine::Ref<Engine::Transform> point;

    template <class V>
    void Reflect(V& v) {
        v.Field("Type", Type);
        v.Field("point", point);
    }
};
