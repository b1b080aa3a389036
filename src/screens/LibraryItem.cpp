/*
 * Finds the card's button on first use and fills its labels and pictures.
 */
#include "screens/LibraryItem.h"

#include <string>

#include "platform/core/Resources.h"

namespace Project::UI {

Engine::UI::Button* LibraryItem::Button() {
    if (!btn) btn = gameObject()->GetComponent<Engine::UI::Button>();
    return btn.get();
}

void LibraryItem::UpdateData(int number, const Engine::Sprite* icon, Core::ModelPreset* preset) {
    for (const auto& label : numberTexts)
        if (label) label->text = std::to_string(number);
    // The images take their sprite as a resource path, so it is looked up once here for all the
    // previews.
    const std::string iconPath = icon ? Engine::Resources::PathOf(icon) : "";
    for (const auto& preview : previews)
        if (preview) preview->sprite = iconPath;
    Preset = preset;
}

}  // namespace Project::UI
