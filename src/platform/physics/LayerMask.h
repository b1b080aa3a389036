#pragma once
// LayerMask: the names of object layers (0–31) and bit masks over them. The table of names is
// fixed: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5, "Character" 8,
// "Selection" 9.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    int value = 0;

    // The layer of a name, or -1 for a name the table does not hold.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed one.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace Engine
