/*
 * Searches one fixed table in either direction, by name or by number, and builds bit masks from
 * the names found.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <utility>

namespace Engine {

namespace {
constexpr std::array<std::pair<std::string_view, int>, 7> kLayers{{
    {"Default", 0},
    {"TransparentFX", 1},
    {"Ignore Raycast", 2},
    {"Water", 4},
    {"UI", 5},
    {"Character", 8},
    {"Selection", 9},
}};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [layerName, layer] : kLayers)
        if (layerName == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [layerName, index] : kLayers)
        if (index == layer) return std::string(layerName);
    return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // "Water" and "UI" give 16 | 32 = 48. The -1 of an unknown name is dropped, since a negative
    // shift is undefined.
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}

}  // namespace Engine
