#pragma once
// ElementType: on a paintable part's object, the kind of part, which picks the camera overview
// that frames it when selected. A part without one counts as OverviewType::None.
#include "data/OverviewType.h"
#include "platform/core/Behaviour.h"

namespace Project::Core {

class ElementType : public Engine::Behaviour {
public:
    OverviewType Type = OverviewType::None;
    // Out of line, so that this type lives in (and links) the data library.
    ~ElementType() override;

    template <class V>
    void Reflect(V& v) {
        v.Field("Type", Type);
    }
};

}  // namespace Project::Core
