/*
 * Loads the language table, picks a language and answers text lookups from that language's entry.
 * Creation runs Load and then ChangeLanguage, which settles the locale code, stores it, maps it to
 * a language name and points currentLocalization at the matching entry. Only then are the
 * registered components refreshed and LanguageChanged raised, so both already read the new texts.
 * Load by itself never moves currentLocalization, so each caller here follows it with
 * ChangeLanguage(true).
 */
#include "localization/Localization.h"

#include <algorithm>
#include <cctype>

#include "data/StoredInPrefsParameters.h"
#include "localization/LocalizationTableReader.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/device/SystemLanguage.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

namespace Project::Core::Localization {

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
// 127 can be where char is signed.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// English only, with no texts: every lookup answers its default.
std::shared_ptr<LocalizeLanguages> DefaultsOnlyTable() {
    // The English entry is empty but present, so ChangeLanguage finds it and no second warning
    // follows. A stored "ru" is not among these locales and, being shorter than three characters,
    // resolves to English.
    auto table = std::make_shared<LocalizeLanguages>();
    table->locales.Set(Localization::EnglishLocale, Localization::EnglishLanguage);
    table->localization.Set(Localization::EnglishLanguage, std::make_shared<KeyValueLocalize>());
    return table;
}

}  // namespace

void Localization::OnCreate() {
    Load();
    ChangeLanguage(true);
}

void Localization::Load() {
    std::string error;
    std::optional<LocalizeLanguages> table;
    if (auto* asset = Engine::Resources::Load<Engine::TextAsset>(TablePath)) {
        table = ReadLocalizationTable(asset->text, &error);
        if (!table) error = std::string(TablePath) + ": " + error;
    } else {
        error = std::string(TablePath) + ": the localization table is missing";
    }
    // The table is replaced only after a complete read. The entry in use is shared, so it outlives
    // the old table until ChangeLanguage picks one from the new.
    if (table) {
        localizations = std::make_shared<LocalizeLanguages>(std::move(*table));
        return;
    }
    // The table as it was stays; with none yet, the app goes on in English on the defaults.
    Engine::Debug::LogError(error + "; the texts' defaults are shown");
    if (!localizations) localizations = DefaultsOnlyTable();
}

void Localization::ReLoad() {
    Load();
    ChangeLanguage(true);
}

std::string Localization::SystemLocale() {
    std::string error;
    std::optional<std::string> tag = Engine::SystemLanguage::Read(&error);
    if (!tag) {
        Engine::Debug::Log("System language unknown: " + error);
        return EnglishLocale;
    }
    // Keeps the part before the first separator: "ru-RU" and "RU_ru" both give "ru". A tag with no
    // separator is taken whole, since find_first_of then returns npos.
    const std::string language = Lower(tag->substr(0, tag->find_first_of("-_")));
    return Lower(language == RussianLocale ? RussianLocale : EnglishLocale);
}

// Tries the whole code, then its first two letters: "en-US" is looked up as such, then as "en".
// Both failing logs a warning and gives English.
std::string Localization::LanguageOfLocale(const std::string& locale) const {
    const auto* locales = localizations ? &localizations->locales : nullptr;
    if (locales)
        if (const std::string* exact = locales->Find(locale)) return *exact;
    // Up to two characters there is no shorter prefix to try, so English is answered without a
    // warning.
    if (locale.size() < 3) return EnglishLanguage;
    if (locales)
        if (const std::string* prefix = locales->Find(locale.substr(0, 2))) return *prefix;
    Engine::Debug::LogWarning("Language not Found " + locale);
    return EnglishLanguage;
}

void Localization::ChangeLanguage(bool isLaunch) {
    const char* storedKey = StoredInPrefsParameters::currentLanguage;
    // A stored choice wins over the device. As the code is written back below, the device is asked
    // only while nothing is stored.
    _locale = Engine::PlayerPrefs::HasKey(storedKey) ? Engine::PlayerPrefs::GetString(storedKey)
                                                     : SystemLocale();
    // Switching steps through the entries in table order and wraps round: with three languages,
    // position 2 leads to (2 + 1) % 3 = 0. With a single language the step comes back to it.
    if (!isLaunch && localizations && !localizations->localization.empty()) {
        std::vector<std::string> languages;
        for (const auto& [name, entry] : localizations->localization)
            languages.push_back(name);
        // Stays 0 when the current locale or its language is not in the table, so the switch then
        // goes to the second language, if there is one.
        std::size_t position = 0;
        if (const std::string* current = localizations->locales.Find(_locale)) {
            auto it = std::find_if(
                languages.begin(), languages.end(),
                [&](const std::string& name) { return Lower(name) == Lower(*current); });
            if (it != languages.end()) position = it - languages.begin();
        }
        const std::string& next = languages[(position + 1) % languages.size()];
        // Turns the language name back into a code, because the code is what gets stored. The
        // first code with exactly this name is taken; if none has it, _locale stays unchanged.
        for (const auto& [code, name] : localizations->locales)
            if (name == next) {
                _locale = code;
                break;
            }
    }
    Engine::PlayerPrefs::SetString(storedKey, _locale);
    _language = LanguageOfLocale(_locale);
    if (localizations)
        if (auto* entry = localizations->localization.Find(_language)) currentLocalization = *entry;
    if (!currentLocalization) FallBackFromMissingLanguage();
    // Components come before the event, so listeners find them already showing the new language.
    RefreshRegistered();
    LanguageChanged.Invoke();
}

// Only _language follows the entry shown; _locale and the stored code keep the original choice.
void Localization::FallBackFromMissingLanguage() {
    // Without an entry every lookup would reload the table and refresh every component, each of
    // which looks up again; so an entry is always chosen here, once.
    const std::string missing = _language;
    std::shared_ptr<KeyValueLocalize> entry;
    if (localizations) {
        const auto& languages = localizations->localization;
        if (const auto* english = languages.Find(EnglishLanguage)) {
            _language = EnglishLanguage;
            entry = *english;
        } else if (!languages.empty()) {
            _language = languages.begin()->first;
            entry = languages.begin()->second;
        }
    }
    if (entry) {
        Engine::Debug::LogWarning("Localization: the table has no language " + missing +
                                  "; showing " + _language);
    } else {
        // An empty entry still counts as one: lookups miss in it and return their defaults,
        // without reloading.
        entry = std::make_shared<KeyValueLocalize>();
        Engine::Debug::LogWarning(
            "Localization: the table has no languages; showing the texts' defaults");
    }
    currentLocalization = std::move(entry);
}

void Localization::RefreshRegistered() {
    // Copies: a refresh may register or remove components.
    for (const auto* list : {&AllLocalizedTextMeshes, &AllLocalizedText, &AllLocalizedImage}) {
        const auto components = *list;
        for (const auto& component : components)
            if (component) component->ChangeLanguageCommand();
    }
}

std::string Localization::GetValueByKey(const std::string& key, const std::string& defaultValue,
                                        bool) {
    if (currentLocalization) {
        const std::string* value = currentLocalization->localizeItems.Find(key);
        return value ? *value : defaultValue;
    }
    // Reached only while no entry is chosen. ChangeLanguage leaves one behind in every case and
    // sets it before refreshing, so the components' own lookups do not come back here. This call
    // still answers the default; the next one reads the table.
    Load();
    ChangeLanguage(true);
    return defaultValue;
}

std::string Localization::GetValueByKey(const std::string& key, const std::string& defaultValue) {
    return GetValueByKey(key, defaultValue, false);
}

std::string Localization::GetValueByKey(const std::string& key) {
    return GetValueByKey(key, "", false);
}

// Instance() may give null, and the caller's default is then the answer.
std::string Localization::GetValue(const std::string& key, const std::string& defaultValue) {
    Localization* instance = Instance();
    return instance ? instance->GetValueByKey(key, defaultValue) : defaultValue;
}

void Localization::LocalizeText(Engine::UI::Text* text, const std::string& key,
                                const std::string& defaultValue) {
    if (text) text->text = GetValueByKey(key, defaultValue);
}

void Localization::LocalizeTextMesh(Engine::UI::TextMesh* textMesh, const std::string& key,
                                    const std::string& defaultValue) {
    if (!textMesh) return;
    textMesh->text = GetValueByKey(key, defaultValue);
    ConfigTextMesh(textMesh);
}

void Localization::ConfigTextMesh(Engine::UI::TextMesh* textMesh) {
    TextAlignment replacement;
    // The replacement is used only on true, because a false result can still have written Left
    // into it.
    if (textMesh && ChangeAlignmentByRule(textMesh->alignment, replacement))
        textMesh->alignment = replacement;
}

// True only when the language has a rule for the font. On false, newFont is the given name if no
// language is chosen yet, but "" if the language has no rule, so test the result before using it.
bool Localization::ChangeFontByRule(const std::string& fontName, std::string& newFont) const {
    if (!currentLocalization) {
        newFont = fontName;
        return false;
    }
    const std::string* found = currentLocalization->rules.fonts.Find(fontName);
    newFont = found ? *found : std::string();
    return found != nullptr;
}

// Works like ChangeFontByRule, except that a missing rule writes Left.
bool Localization::ChangeAlignmentByRule(TextAlignment alignment,
                                         TextAlignment& newAlignment) const {
    if (!currentLocalization) {
        newAlignment = alignment;
        return false;
    }
    const TextAlignment* found = currentLocalization->rules.alignments.Find(alignment);
    newAlignment = found ? *found : TextAlignment::Left;
    return found != nullptr;
}

}  // namespace Project::Core::Localization
