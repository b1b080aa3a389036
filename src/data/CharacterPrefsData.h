#pragma once
// CharacterPrefsData: the stored painting of one character — per part, the colour of each colour
// property its material has, and whether the part has been painted. Both lists are as long as
// the character had parts when it was saved.
#include <map>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace Engine {
class Renderer;
}

namespace Project::Core {

class CharacterPrefsData {
public:
    // One part: the material's colour per colour property name.
    class CharacterColorsPrefsData {
    public:
        std::map<std::string, Engine::Color> ByProperty;

        template <class V>
        void Reflect(V& v) {
            v.Field("ByProperty", ByProperty);
        }
        bool operator==(const CharacterColorsPrefsData&) const = default;
    };

    // The viewer's colour layers, in order.
    static constexpr const char* ColorProperties[] = {"_Color", "_Color1", "_Color2", "_Color3",
                                                      "_Color4"};

    std::vector<CharacterColorsPrefsData> ObjectsColors;
    std::vector<bool> IsPaintingParts;

    template <class V>
    void Reflect(V& v) {
        v.Field("ObjectsColors", ObjectsColors);
        v.Field("IsPaintingParts", IsPaintingParts);
    }

    // Rebuilds the entry from the parts' own materials (made on first access) and their flags.
    // An absent renderer gives an entry without colours.
    void Set(const std::vector<Engine::Renderer*>& objects, const std::vector<bool>& isPainting);

    bool operator==(const CharacterPrefsData&) const = default;
};

using CharacterColorsPrefsData = CharacterPrefsData::CharacterColorsPrefsData;

}  // namespace Project::Core
