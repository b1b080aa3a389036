#pragma once
// Localization: the app's texts in every language of the shipped table
// "Localization/GameLocalize", the current language, and lookups by key.
//
//   std::string title = Localization::GetValue("library_title", "Pick a friend");
//   Localization::Instance()->ChangeLanguage(false);   // the settings' language button
//
// The language comes from "selectedLanguage" in the plain key-value store, or at first start
// from the device (Russian devices get Russian, all others English), and is stored back. Each
// switch refreshes the registered localized components (LocalizationTextMesh, then
// LocalizationText, then LocalizationImage, each in the order they started) and then raises
// LanguageChanged. A table that is missing or damaged logs one error; the app
// then runs in English on the callers' default texts. A table without the language chosen shows
// English, else its first language, with one warning.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/AppSingletonAttribute.h"
#include "app/MonoSingleton.h"
#include "localization/KeyValueLocalize.h"
#include "localization/LocalizeLanguages.h"
#include "localization/LocalizedComponent.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine::UI {
class Text;
class TextMesh;
}  // namespace Engine::UI

namespace Project::Core::Localization {

class Localization : public MonoSingleton<Localization> {
public:
    using Marks = std::tuple<AppSingletonAttribute>;

    static constexpr const char* EnglishLocale = "en";
    static constexpr const char* RussianLocale = "ru";
    static constexpr const char* EnglishLanguage = "English";
    static constexpr const char* RussianLanguage = "Russian";
    static constexpr const char* TablePath = "Localization/GameLocalize";

    std::shared_ptr<LocalizeLanguages> localizations;
    std::shared_ptr<KeyValueLocalize> currentLocalization;

    // Registered by the localized components from their start until they are destroyed.
    std::vector<Engine::Ref<LocalizedComponent>> AllLocalizedText;
    std::vector<Engine::Ref<LocalizedComponent>> AllLocalizedTextMeshes;
    std::vector<Engine::Ref<LocalizedComponent>> AllLocalizedImage;

    // After every language change, once the registered components are refreshed.
    Engine::Event<> LanguageChanged;

    const std::string& Locale() const { return _locale; }
    const std::string& Language() const { return _language; }

    void Load();
    // A development command: Load, then ChangeLanguage(true).
    void ReLoad();
    // true: apply the stored or system language; false: switch to the table's next language.
    void ChangeLanguage(bool isLaunch);

    // Before any language entry exists this loads the table and returns the default.
    std::string GetValueByKey(const std::string& key, const std::string& defaultValue,
                              bool ignoreArabicFormat);
    std::string GetValueByKey(const std::string& key, const std::string& defaultValue);
    std::string GetValueByKey(const std::string& key);
    std::string operator[](const std::string& key) { return GetValueByKey(key); }
    // The usual entry point for screens; the default once the app has quit.
    static std::string GetValue(const std::string& key, const std::string& defaultValue);

    // The key's value, or the default when the table lacks it, into a UI text; null does nothing.
    void LocalizeText(Engine::UI::Text* text, const std::string& key,
                      const std::string& defaultValue);

    // The same for a 3D text, then ConfigTextMesh.
    void LocalizeTextMesh(Engine::UI::TextMesh* textMesh, const std::string& key,
                          const std::string& defaultValue);
    // Applies the current language's replacement for the 3D text's alignment, if it has one.
    void ConfigTextMesh(Engine::UI::TextMesh* textMesh);

    bool ChangeFontByRule(const std::string& fontName, std::string& newFont) const;
    bool ChangeAlignmentByRule(TextAlignment alignment, TextAlignment& newAlignment) const;

    // "ru" on a Russian device, else "en"; "en" (logged) when the device names no language.
    static std::string SystemLocale();
    // The table's language name for a locale code, falling back to English.
    std::string LanguageOfLocale(const std::string& locale) const;

protected:
    void OnCreate() override;

private:
    void RefreshRegistered();
    // When the table has no entry for the language: English, else its first language, else no
    // texts at all, with one warning.
    void FallBackFromMissingLanguage();

    std::string _locale = EnglishLocale;
    std::string _language = EnglishLanguage;
};

}  // namespace Project::Core::Localization
