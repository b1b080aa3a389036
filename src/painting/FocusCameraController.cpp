#include "painting/FocusCameraController.h"

void FocusCameraController::SetOverviewByType(OverviewType type) {
    if (type == OverviewType::None) return;
    for (const OverviewByType& item : itemsOverview)
        if (item.Type == type) return SetOverview(item.Overview);
}

void FocusCameraController::SetOverviewDefault() {
    SetOverview(defaultOverview);
}

void FocusCameraController::SetOverview(const SelectOverview&) {}
