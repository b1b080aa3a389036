#pragma once
// LayoutElement: overrides the sizes a layout group or a size fitter reads for its object.
// Each size is in canvas units and -1 leaves it to the object's other sources (a label's text,
// a nested layout group). A group gives every child at least its minimum, then shares space up
// to the preferred sizes, then shares what is left in proportion to the flexible sizes (weights,
// not units). `ignoreLayout` takes the object out of its parent's layout altogether: it keeps
// the place and size it was given by hand.
#include "platform/core/Behaviour.h"

namespace Engine {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    template <class V>
    void Reflect(V& v) {
        v.Field("ignoreLayout", ignoreLayout);
        v.Field("minWidth", minWidth);
        v.Field("minHeight", minHeight);
        v.Field("preferredWidth", preferredWidth);
        v.Field("preferredHeight", preferredHeight);
        v.Field("flexibleWidth", flexibleWidth);
        v.Field("flexibleHeight", flexibleHeight);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
