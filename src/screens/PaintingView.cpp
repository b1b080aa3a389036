/*
 * Readies the palette's widgets when the view awakes, checking each reference on its own so that
 * an empty one does not stop the rest.
 */
#include "screens/PaintingView.h"

#include "painting/Palette.h"

namespace Project::UI {

void PaintingView::Setup() {
    if (TutorialColor1)
        TutorialButtonSize = dynamic_cast<Engine::RectTransform*>(TutorialColor1->transform());
    const auto colours = ::Palette::Colours();
    // Stops at the shorter list, so surplus dots keep their scene colour.
    for (size_t i = 0; i < PaletteColors.size() && i < colours.size(); ++i)
        if (PaletteColors[i]) PaletteColors[i]->color = colours[i];
    for (size_t i = 0; i < PresetToggle.size(); ++i) {
        if (!PresetToggle[i]) continue;
        PresetToggle[i]->SetIsOn(i == 0);
        PresetToggle[i]->gameObject()->SetActive(false);
    }
}

}  // namespace Project::UI
