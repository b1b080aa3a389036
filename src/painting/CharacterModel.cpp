#include "painting/CharacterModel.h"

Engine::Transform* CharacterModel::GetPointByType(OverviewType type) const {
    if (type == OverviewType::None) return transform();
    for (const PointByType& entry : PointsByType)
        if (entry.Type == type) return entry.point.get();
    return nullptr;
}
