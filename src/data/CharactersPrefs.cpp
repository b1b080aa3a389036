#include "data/CharactersPrefs.h"

#include "data/JSON.h"

namespace Project::Core {

namespace {

bool ReadsAsColour(const OrderedJson& value) {
    if (!value.is_array() || value.size() != 4) return false;
    for (const OrderedJson& component : value)
        if (!component.is_number() &&
            !(component.is_string() &&
              (component == "NaN" || component == "Infinity" || component == "-Infinity")))
            return false;
    return true;
}

// A part entry, or one of its colours, that cannot be read becomes a colour that is no number,
// so the damage stays with that part: the viewer shows that part's defaults, and the rest of
// the painting and every other character's still load.
void KeepDamageInItsPart(OrderedJson& tree) {
    const OrderedJson notAColour = {"NaN", "NaN", "NaN", "NaN"};
    if (!tree.is_object() || !tree.contains("ByName") || !tree["ByName"].is_object()) return;
    for (OrderedJson& record : tree["ByName"]) {
        if (!record.is_object() || !record.contains("ObjectsColors") ||
            !record["ObjectsColors"].is_array())
            continue;
        for (OrderedJson& part : record["ObjectsColors"]) {
            if (!part.is_object() ||
                (part.contains("ByProperty") && !part["ByProperty"].is_object())) {
                part = {{"ByProperty", {{"_Color", notAColour}}}};
                continue;
            }
            if (!part.contains("ByProperty")) continue;
            for (OrderedJson& colour : part["ByProperty"])
                if (!ReadsAsColour(colour)) colour = notAColour;
        }
    }
}

}  // namespace

std::string CharactersPrefs::WriteJson() const {
    return JSON::Write(*this);
}
void CharactersPrefs::PopulateJson(const std::string& text) {
    OrderedJson tree = OrderedJson::parse(text, nullptr, false);
    if (tree.is_discarded()) return JSON::PopulateObject(text, *this);  // reports the error
    KeepDamageInItsPart(tree);
    JSON::PopulateObject(tree.dump(), *this);
}

}  // namespace Project::Core
