/*
 * Holds the tutorial's progress flags, which all start false, and offers them by name to a
 * visitor; the overrides tie the record to its storage key and to JSON.
 */
#pragma once
// TutorialPrefs ("Tutorial"): how far the child has come through the first-run tutorial.
#include "data/BasePrefs.h"

namespace Project::Core {

class TutorialPrefs : public BasePrefs {
public:
    bool IsTutorEnded = false;
    bool IsColor1Select = false;
    bool IsColor2Select = false;
    bool IsSwipeEnded = false;
    bool IsChangeBackEnded = false;

    // The strings are the names the visitor knows the flags by, so changing one would miss values
    // stored under the old name.
    template <class V>
    void Reflect(V& v) {
        v.Field("IsTutorEnded", IsTutorEnded);
        v.Field("IsColor1Select", IsColor1Select);
        v.Field("IsColor2Select", IsColor2Select);
        v.Field("IsSwipeEnded", IsSwipeEnded);
        v.Field("IsChangeBackEnded", IsChangeBackEnded);
    }

    std::string PREFS_KEY() const override { return "Tutorial"; }

protected:
    std::string WriteJson() const override;
    void PopulateJson(const std::string& text) override;
};

}  // namespace Project::Core
