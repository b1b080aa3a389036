/*
 * Turns the text of the localization table into a LocalizeLanguages value. The text is stripped of
 * tabs and line breaks, parsed as JSON without exceptions, then walked from the root down through
 * languages, rules and texts. Each reader is handed the dotted path of where it stands, so a
 * misplaced value can be named exactly. The first such fault abandons the whole table; a partly
 * read one is not returned.
 */
#include "localization/LocalizationTableReader.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Project::Core::Localization {

namespace {

using Json = nlohmann::ordered_json;

// Carries a fault from the nested readers up to ReadLocalizationTable, with a message such as:
// localization.English.rules.alignments.Left: "Middle" is not an alignment.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The member named `name` in any letter case, or null when absent or null.
const Json* Member(const Json& object, const std::string& name) {
    // Callers must have checked that `object` is an object, since key() throws on other values.
    // The first match decides, even when it is null and a later spelling has a value.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (SameIgnoringCase(it.key(), name)) return it->is_null() ? nullptr : &*it;
    return nullptr;
}

const Json& RequireObject(const Json& value, const std::string& where) {
    if (!value.is_object()) throw TableError(where + " is not an object");
    return value;
}

// Numbers and booleans are accepted and kept as their JSON spelling, so 5 becomes "5". Null is
// refused here, although a null member counts as absent in Member.
std::string Text(const Json& value, const std::string& where) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    throw TableError(where + " is not a text");
}

// Object keys in JSON are strings, so the numeric form arrives here as "0", "1" or "2". The index
// doubles as the enum value, so the order of `names` must follow TextAlignment: "right" and "2"
// both give 2.
TextAlignment AlignmentFromName(const std::string& name, const std::string& where) {
    static const char* names[] = {"Left", "Center", "Right"};
    for (int i = 0; i < 3; ++i)
        if (SameIgnoringCase(name, names[i]) || name == std::to_string(i))
            return static_cast<TextAlignment>(i);
    throw TableError(where + ": \"" + name + "\" is not an alignment");
}

TextAlignment Alignment(const Json& value, const std::string& where) {
    if (value.is_number_integer()) {
        const auto n = value.get<long long>();
        if (n >= 0 && n <= 2) return static_cast<TextAlignment>(n);
        throw TableError(where + ": " + value.dump() + " is not an alignment");
    }
    if (value.is_string()) return AlignmentFromName(value.get<std::string>(), where);
    throw TableError(where + " is not an alignment");
}

// `where` is empty or ends with a dot, as `name` is appended to it directly. An absent member
// leaves `out` untouched.
void ReadTexts(const Json& parent, const std::string& name, const std::string& where,
               OrderedDictionary<std::string, std::string>& out) {
    const Json* object = Member(parent, name);
    if (!object) return;
    const std::string path = where + name;
    for (auto& [key, value] : RequireObject(*object, path).items())
        out.Set(key, Text(value, path + "." + key));
}

LocalizeRules ReadRules(const Json& rules, const std::string& where) {
    LocalizeRules out;
    if (const Json* alignments = Member(rules, "alignments")) {
        const std::string path = where + "alignments";
        // {"Left": 2} and {"0": "Right"} both store Left to Right; if a table has both spellings
        // of a key, the later one wins.
        for (auto& [key, value] : RequireObject(*alignments, path).items())
            out.alignments.Set(AlignmentFromName(key, path), Alignment(value, path + "." + key));
    }
    ReadTexts(rules, "fonts", where, out.fonts);
    return out;
}

LocalizeLanguages ReadTable(const Json& root) {
    RequireObject(root, "the table");
    LocalizeLanguages table;
    ReadTexts(root, "fonts", "", table.fonts);
    ReadTexts(root, "fontsCustomMaterials", "", table.fontsCustomMaterials);
    ReadTexts(root, "locales", "", table.locales);
    if (const Json* languages = Member(root, "localization")) {
        // ordered_json keeps the members in file order, which becomes the order languages switch.
        // Language names are stored as written, so here letter case counts.
        for (auto& [language, entry] : RequireObject(*languages, "localization").items()) {
            const std::string where = "localization." + language;
            auto out = std::make_shared<KeyValueLocalize>();
            RequireObject(entry, where);
            if (const Json* rules = Member(entry, "rules"))
                out->rules = ReadRules(RequireObject(*rules, where + ".rules"), where + ".rules.");
            ReadTexts(entry, "localizeItems", where + ".", out->localizeItems);
            table.localization.Set(language, std::move(out));
        }
    }
    return table;
}

}  // namespace

std::optional<LocalizeLanguages> ReadLocalizationTable(const std::string& text,
                                                       std::string* error) {
    // JSON forbids raw control characters inside strings, so a text broken over several lines
    // would not parse without this.
    std::string flat;
    flat.reserve(text.size());
    for (char c : text)
        if (c != '\t' && c != '\n' && c != '\r') flat += c;
    const Json root = Json::parse(flat, nullptr, false);
    if (root.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    try {
        return ReadTable(root);
    } catch (const TableError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace Project::Core::Localization
