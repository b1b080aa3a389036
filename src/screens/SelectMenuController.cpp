/*
 * Builds the list once in Awake and keeps the copies in mapItems, keyed by model index.
 * DeselectItems and ValueChange then work from that map and from the item size measured in the
 * same pass. The buttons only hide the menu or switch the start button on.
 */
#include "screens/SelectMenuController.h"

#include <string>

#include "data/PresetsData.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Resources.h"

namespace Project::UI {

void SelectMenuController::Awake() {
    if (!BaseItemPrefab) return;
    auto* templateRect = dynamic_cast<Engine::RectTransform*>(BaseItemPrefab->transform());
    // A template 100 wide gives steps of 104; one without a RectTransform counts as 0 wide, giving
    // 4.
    _itemSize = (templateRect ? templateRect->rect().width : 0) + 4;
    if (ButtonStart) ButtonStart->interactable = false;
    const auto& models = Core::PresetsData::Instance()->Models();
    for (size_t k = 0; k < models.size(); ++k) {
        const Core::ModelPreset* preset = models[k].get();
        ModelItem* item = Engine::Instantiate(BaseItemPrefab.get(), SelectPanel.get());
        item->gameObject()->SetActive(true);
        if (item->Image && preset)
            item->Image->sprite = Engine::Resources::PathOf(preset->Sprite.get());
        // Model 0 shows 1 but keeps key 0; a null preset still gets its numbered item, with no
        // icon set.
        if (item->Number) item->Number->text = std::to_string(k + 1);
        mapItems[int(k)] = item;
    }
}

void SelectMenuController::OnBtnBack() {
    gameObject()->SetActive(false);
}

void SelectMenuController::OnBtnStart() {
    gameObject()->SetActive(false);
}

void SelectMenuController::OnBtnEnableStart() {
    if (ButtonStart) ButtonStart->interactable = true;
}

void SelectMenuController::DeselectItems() {
    for (auto& [index, item] : mapItems)
        if (item) item->DeselectItem();
}

void SelectMenuController::ValueChange() {
    if (!SelectPanel) return;
    Engine::Vector2 position = SelectPanel->anchoredPosition();
    // Items lie from the panel's origin; the last stays in view at one item's width.
    const float lowest = -_itemSize * float(mapItems.empty() ? 0 : mapItems.size() - 1);
    // With 5 items of 104 the position is held between -416 and 104; inside that range nothing is
    // written.
    if (position.x > _itemSize)
        position.x = _itemSize;
    else if (position.x < lowest)
        position.x = lowest;
    else
        return;
    SelectPanel->SetAnchoredPosition(position);
}

}  // namespace Project::UI
