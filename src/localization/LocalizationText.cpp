#include "localization/LocalizationText.h"

#include <algorithm>
#include <exception>

#include "localization/Localization.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Project::Core::Localization {

Engine::UI::Text* LocalizationText::Text() {
    if (!_text) _text = GetComponent<Engine::UI::Text>();
    return _text.get();
}

void LocalizationText::SetLocalizationKey(const std::string& key) {
    _localizationKey = key;
    if (Engine::UI::Text* text = Text()) text->text = key;
    Refresh();
}

std::string LocalizationText::GetKey() {
    Engine::UI::Text* text = Text();
    return text ? text->text : std::string();
}

void LocalizationText::Start() {
    ChangeLanguageCommand();
    if (Localization* localization = Localization::Instance())
        localization->AllLocalizedText.push_back(this);
}

void LocalizationText::OnDestroy() {
    // During shutdown the singleton may be gone already; it is not made again for this.
    if (!Localization::IsAlive()) return;
    auto& list = Localization::Instance()->AllLocalizedText;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c == this; });
    if (it != list.end()) list.erase(it);
}

void LocalizationText::ChangeLanguageCommand() {
    if (!Text()) return;
    if (_localizationKey.empty()) _localizationKey = GetKey();
    Refresh();
}

void LocalizationText::ReLocalize() {
    if (!Text()) return;
    _localizationKey = GetKey();
    Refresh();
}

void LocalizationText::StoreParameters(Parameters values) {
    // A text given by reference before the first refresh has no key yet either; formatting the
    // empty key would wipe the authored key from the text for good.
    if (!_text || _localizationKey.empty()) ReLocalize();
    _parameters = std::move(values);
    Refresh();
}

void LocalizationText::Refresh() {
    Localization* localization = Localization::Instance();
    std::string value = localization
                            ? localization->GetValueByKey(_localizationKey, _localizationKey)
                            : _localizationKey;
    if (!_text) return;
    if (_parameters) {
        try {
            value = _parameters(value);
        } catch (const std::exception& e) {
            // A damaged placeholder in the table must not take the screen down.
            Engine::Debug::LogError("Localized text \"" + _localizationKey +
                                    "\": its placeholders cannot be filled in (" + e.what() +
                                    "); shown as written");
        }
    }
    _text->text = value;
}

}  // namespace Project::Core::Localization
