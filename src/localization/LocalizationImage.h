#pragma once
// LocalizationImage: shows, on a user-interface Image, the sprite the current language names.
// The value of `localizationKey` in each language is a sprite's resource path ("UI/Play_ru");
// a key the table lacks is itself taken as the path. With no sprite at the path the image is
// left without one (a plain rectangle of its colour) and a warning names the path. Registered
// with Localization from its start, refreshed on every switch. Placed at most once on an object;
// without an Image on the object it does nothing.
#include <string>

#include "localization/LocalizedComponent.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace Project::Core::Localization {

class LocalizationImage : public LocalizedComponent {
public:
    using OnePerObject = LocalizationImage;

    const std::string& LocalizationKey() const { return localizationKey; }

    void ChangeLanguageCommand() override;
    void ReLocalize();

    template <class V>
    void Reflect(V& v) {
        v.Field("img", img);
        v.Field("localizationKey", localizationKey);
    }

    // The image, looked up on this object when none is set.
    Engine::Ref<Engine::UI::Image> img;
    std::string localizationKey;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateImage();
};

}  // namespace Project::Core::Localization
