#pragma once
// LocalizationText: keeps a user-interface Text in the current language. Authors type the key
// into the text itself; at start the component captures it, shows its value (the key itself when
// the table has none) and registers with Localization, which refreshes it on every switch. The
// key is kept across switches; only ReLocalize, SetParameters before a key is captured and the
// LocalizationKey setter replace it.
//
//   auto* round = label->GetComponent<LocalizationText>();   // table: "Round {0} of {1}"
//   round->SetParameters(2, 5);                               // "Round 2 of 5"
//   round->SetParameters(nullptr);                            // "Round {0} of {1}" again
//
// A value with placeholders beyond the parameters given shows those placeholders as written.
// Placed at most once on an object; without a Text on the object every operation does nothing.
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>

#include "localization/LocalizedComponent.h"
#include "platform/core/Ref.h"
#include "platform/core/StringFormat.h"
#include "platform/ui/Text.h"

namespace Project::Core::Localization {

class LocalizationText : public LocalizedComponent {
public:
    using OnePerObject = LocalizationText;

    // The element, looked up on this object when none is set.
    Engine::UI::Text* Text();
    void SetText(Engine::UI::Text* text) { _text = text; }

    const std::string& LocalizationKey() const { return _localizationKey; }
    // Stores the key, shows the key itself, then its value.
    void SetLocalizationKey(const std::string& key);

    // The element's current text, or empty without one.
    virtual std::string GetKey();

    void ChangeLanguageCommand() override;
    // Takes the element's current text as the key, for code that has put a new key there.
    void ReLocalize();

    // Values for {0}, {1}…, kept with their types so that number formats ("{0:F2}") see numbers.
    template <class... Args>
    void SetParameters(const Args&... values) {
        StoreParameters([kept = std::make_tuple(Kept(values)...)](const std::string& format) {
            return std::apply(
                [&](const auto&... args) { return Engine::StringFormat(format, args...); }, kept);
        });
    }
    // No parameters: the plain value shows again.
    void SetParameters(std::nullptr_t) { StoreParameters(nullptr); }

    template <class V>
    void Reflect(V& v) {
        v.Field("_text", _text);
        v.Field("_localizationKey", _localizationKey);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    using Parameters = std::function<std::string(const std::string& format)>;

    // Texts are copied, so that a parameter given as a pointer to characters cannot dangle.
    template <class T>
    static auto Kept(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string>)
            return std::string(value);
        else
            return value;
    }
    void StoreParameters(Parameters parameters);
    void Refresh();

    Engine::Ref<Engine::UI::Text> _text;
    Parameters _parameters;
    std::string _localizationKey;
};

}  // namespace Project::Core::Localization
