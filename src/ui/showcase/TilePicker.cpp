/*
 * Writes the number of the picked tile into the label, if one is set.
 */
#include "ui/showcase/TilePicker.h"

#include <string>

namespace Project::UI::Showcase {

void TilePicker::Pick(int tile) {
    if (label) label->text = "Tile " + std::to_string(tile);
}

}  // namespace Project::UI::Showcase
