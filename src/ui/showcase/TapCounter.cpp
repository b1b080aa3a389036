/*
 * Keeps a running count of clicks and rewrites the label from it at start and after each click.
 */
#include "ui/showcase/TapCounter.h"

#include <string>

namespace Project::UI::Showcase {

void TapCounter::Start() {
    Show();
}

void TapCounter::OnClick() {
    ++_count;
    Show();
}

void TapCounter::Show() {
    if (label) label->text = std::to_string(_count);
}

}  // namespace Project::UI::Showcase
