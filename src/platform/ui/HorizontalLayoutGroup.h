#pragma once
// HorizontalLayoutGroup: places its object's children in a row, left to right, by the rules of
// HorizontalOrVerticalLayoutGroup.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace Engine
