#pragma once
// LocalizationTextMesh: keeps a 3D TextMesh in the current language. As with LocalizationText,
// the authored text is the key, captured at the first refresh and kept across switches; a key
// the table lacks shows itself. Each refresh also applies the language's alignment rule, so a
// language that maps left to right re-aligns left-aligned texts (switching back to a language
// without the rule leaves them as they are). Registered with Localization from its start.
// Placed at most once on an object; without a TextMesh on the object it does nothing.
#include <string>

#include "localization/LocalizedComponent.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextMesh.h"

namespace Project::Core::Localization {

class LocalizationTextMesh : public LocalizedComponent {
public:
    using OnePerObject = LocalizationTextMesh;

    const std::string& LocalizationKey() const { return _localizationKey; }

    // The 3D text's current text, or empty without one.
    virtual std::string GetKey();

    void ChangeLanguageCommand() override;

    template <class V>
    void Reflect(V& v) {
        v.Field("_textMesh", _textMesh);
        v.Field("_localizationKey", _localizationKey);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The element, looked up on this object when none is set.
    Engine::UI::TextMesh* TextMesh();

    Engine::Ref<Engine::UI::TextMesh> _textMesh;
    std::string _localizationKey;
};

}  // namespace Project::Core::Localization
