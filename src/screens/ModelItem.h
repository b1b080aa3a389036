#pragma once
// ModelItem: one model of the model selection menu — its icon, its number and the frame that
// shows it chosen. Choosing it frames it and records its ID as the last chosen model
// (AppData::CurModelID). Bound to the item's button and the menu.
//
// Scene fields (on the menu's template): `Image`, `Number`, `Frame`, `ID`.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Project::UI {

class ModelItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Image> Image;
    Engine::Ref<Engine::UI::Text> Number;
    Engine::Ref<Engine::GameObject> Frame;
    int ID = 0;

    // Shows the frame, then SetModel.
    void SelectItem();
    void DeselectItem();
    void SetModel();

    template <class V>
    void Reflect(V& v) {
        v.Field("Image", Image);
        v.Field("Number", Number);
        v.Field("Frame", Frame);
        v.Field("ID", ID);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("SelectItem", &ModelItem::SelectItem);
        m.Method("DeselectItem", &ModelItem::DeselectItem);
        m.Method("SetModel", &ModelItem::SetModel);
    }
};

}  // namespace Project::UI
