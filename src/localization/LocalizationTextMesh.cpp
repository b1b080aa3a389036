/*
 * Shows the current language's value in a 3D text and keeps the key it came from. The first
 * refresh captures the key from the element, and later switches come through Localization's list
 * of components, which this one joins at start and leaves when destroyed.
 */
#include "localization/LocalizationTextMesh.h"

#include <algorithm>

#include "localization/Localization.h"
#include "platform/core/GameObject.h"

namespace Project::Core::Localization {

Engine::UI::TextMesh* LocalizationTextMesh::TextMesh() {
    // A failed lookup is not remembered, so a TextMesh added later is found on the next call.
    if (!_textMesh) _textMesh = GetComponent<Engine::UI::TextMesh>();
    return _textMesh.get();
}

std::string LocalizationTextMesh::GetKey() {
    Engine::UI::TextMesh* textMesh = TextMesh();
    return textMesh ? textMesh->text : std::string();
}

void LocalizationTextMesh::Start() {
    ChangeLanguageCommand();
    if (Localization* localization = Localization::Instance())
        localization->AllLocalizedTextMeshes.push_back(this);
}

void LocalizationTextMesh::OnDestroy() {
    // During shutdown the singleton may be gone already; it is not made again for this.
    if (!Localization::IsAlive()) return;
    auto& list = Localization::Instance()->AllLocalizedTextMeshes;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c == this; });
    if (it != list.end()) list.erase(it);
}

void LocalizationTextMesh::ChangeLanguageCommand() {
    Engine::UI::TextMesh* textMesh = TextMesh();
    if (!textMesh) return;
    // Captured only while no key is stored: after a refresh the element may hold a translation,
    // which must not become the key.
    if (_localizationKey.empty()) _localizationKey = GetKey();
    if (Localization* localization = Localization::Instance())
        localization->LocalizeTextMesh(textMesh, _localizationKey, _localizationKey);
}

}  // namespace Project::Core::Localization
