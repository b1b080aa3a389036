#pragma once
// SelectMenuController: the model selection menu, a sideways list of every preset's model built
// from a template item when the menu is created (after the start-up routine has loaded the
// presets): each copy shows its preset's icon and its number from 1, in preset order. The start
// button stays off until OnBtnEnableStart. The panel scrolls by its position; ValueChange keeps
// it between one item past the start and the last item still in view.
//
// Scene fields: `BaseItemPrefab` (the template, usually inactive), `SelectPanel`, `ButtonStart`.
#include <map>

#include "platform/core/Behaviour.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "screens/ModelItem.h"

namespace Project::UI {

class SelectMenuController : public Engine::Behaviour {
public:
    Engine::Ref<ModelItem> BaseItemPrefab;
    Engine::Ref<Engine::RectTransform> SelectPanel;
    Engine::Ref<Engine::UI::Button> ButtonStart;

    // Each hides the menu.
    void OnBtnBack();
    void OnBtnStart();
    void OnBtnEnableStart();
    void DeselectItems();
    // Bound to the panel's scroll: keeps its position within the list.
    void ValueChange();

    // The items made, by model index from 0.
    const std::map<int, Engine::Ref<ModelItem>>& Items() const { return mapItems; }
    float ItemSize() const { return _itemSize; }

    template <class V>
    void Reflect(V& v) {
        v.Field("BaseItemPrefab", BaseItemPrefab);
        v.Field("SelectPanel", SelectPanel);
        v.Field("ButtonStart", ButtonStart);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnBtnBack", &SelectMenuController::OnBtnBack);
        m.Method("OnBtnStart", &SelectMenuController::OnBtnStart);
        m.Method("OnBtnEnableStart", &SelectMenuController::OnBtnEnableStart);
        m.Method("DeselectItems", &SelectMenuController::DeselectItems);
        m.Method("ValueChange", &SelectMenuController::ValueChange);
    }

protected:
    void Awake() override;

private:
    std::map<int, Engine::Ref<ModelItem>> mapItems;
    float _itemSize = 0;
};

}  // namespace Project::UI
