#pragma once
// LibraryItem: one character card of the library — the preset it opens, its icon pictures, its
// number labels and the highlight it wears during the tutorial.
//
// Scene fields: `Preset`, `TutorialBacklight` (may be empty), `btn` (the button; this object's
// own when empty), `previews` (images showing the icon), `numberTexts` (labels showing the
// number).
#include <vector>

#include "data/ModelPreset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Project::UI {

class LibraryItem : public Engine::Behaviour {
public:
    Engine::Ref<Core::ModelPreset> Preset;
    Engine::Ref<Engine::GameObject> TutorialBacklight;

    // `btn` when set, else this object's button, looked up once and kept in `btn`.
    Engine::UI::Button* Button();
    // Every number label shows `number`, every preview `icon`; the item opens `preset`.
    void UpdateData(int number, const Engine::Sprite* icon, Core::ModelPreset* preset);

    template <class V>
    void Reflect(V& v) {
        v.Field("Preset", Preset);
        v.Field("TutorialBacklight", TutorialBacklight);
        v.Field("btn", btn);
        v.Field("previews", previews);
        v.Field("numberTexts", numberTexts);
    }

private:
    Engine::Ref<Engine::UI::Button> btn;
    std::vector<Engine::Ref<Engine::UI::Image>> previews;
    std::vector<Engine::Ref<Engine::UI::Text>> numberTexts;
};

}  // namespace Project::UI
