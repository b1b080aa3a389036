#pragma once
// CharactersPrefs ("Characters"): the stored painting of every painted character, by its
// stored-colours key: the model's object name followed by the pose ("GirlPose2"; see
// ModelPreset::StoredColorsKey). Entries are only ever added or replaced.
#include <map>
#include <string>

#include "data/BasePrefs.h"
#include "data/CharacterPrefsData.h"

namespace Project::Core {

class CharactersPrefs : public BasePrefs {
public:
    std::map<std::string, CharacterPrefsData> ByName;

    template <class V>
    void Reflect(V& v) {
        v.Field("ByName", ByName);
    }

    std::string PREFS_KEY() const override { return "Characters"; }

protected:
    std::string WriteJson() const override;
    void PopulateJson(const std::string& text) override;
};

}  // namespace Project::Core
