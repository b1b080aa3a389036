#pragma once
// VerticalLayoutGroup: places its object's children in a column, top to bottom, by the rules of
// HorizontalOrVerticalLayoutGroup.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace Engine
