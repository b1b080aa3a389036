/*
 * Shows the picture that the current language names for a key. The component draws itself at start
 * and then registers with the localization, whose language switches call ChangeLanguageCommand;
 * that and ReLocalize both end in UpdateImage.
 */
#include "localization/LocalizationImage.h"

#include <algorithm>

#include "localization/Localization.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture2D.h"

namespace Project::Core::Localization {

void LocalizationImage::Start() {
    ChangeLanguageCommand();
    if (Localization* localization = Localization::Instance())
        localization->AllLocalizedImage.push_back(this);
}

void LocalizationImage::OnDestroy() {
    // Instance() is asked for only while the service lives, so that tearing down does not depend
    // on it. Once it is gone there is no list to leave.
    if (!Localization::IsAlive()) return;
    auto& list = Localization::Instance()->AllLocalizedImage;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c == this; });
    if (it != list.end()) list.erase(it);
}

void LocalizationImage::ChangeLanguageCommand() {
    UpdateImage();
}

void LocalizationImage::ReLocalize() {
    UpdateImage();
}

void LocalizationImage::UpdateImage() {
    // Looked up on first need and kept. Without an Image component nothing is changed.
    if (!img) img = GetComponent<Engine::UI::Image>();
    if (!img) return;
    Localization* localization = Localization::Instance();
    // The key doubles as its own default, so a key the table lacks is tried as a path itself.
    const std::string path = localization
                                 ? localization->GetValueByKey(localizationKey, localizationKey)
                                 : localizationKey;
    // A path without a picture would draw the renderer's checkered placeholder; a language
    // that names no picture shows none, and the warning names the path.
    const bool exists =
        !path.empty() && !Engine::Runtime::Current()
                              .resources()
                              .Locate(path, Engine::AssetTraits<Engine::Texture2D>::Extensions())
                              .empty();
    // An empty path clears the picture without a warning.
    if (!exists && !path.empty())
        Engine::Debug::LogWarning("Localized image \"" + localizationKey + "\": no sprite at \"" +
                                  path + "\"; the image shows none");
    img->sprite = exists ? path : std::string();
}

}  // namespace Project::Core::Localization
