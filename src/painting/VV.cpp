#include "painting/VV.h"

namespace {
VV* current = nullptr;
}

const std::array<std::string, 5> VV::ColorProperties = {"_Color", "_Color1", "_Color2", "_Color3",
                                                        "_Color4"};

VV* VV::Current() {
    return current;
}

// Registered on Awake, not construction: the type registry builds instances that never live.
VV::VV() = default;

void VV::Awake() {
    current = this;
}

VV::~VV() {
    if (current == this) current = nullptr;
}

void VV::OnDestroy() {
    if (current == this) current = nullptr;
}

PaintingScreen* VV::paintingScreen() const {
    return dynamic_cast<PaintingScreen*>(UIPaintingController.get());
}
