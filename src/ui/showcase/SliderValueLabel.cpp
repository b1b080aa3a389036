/*
 * Formats a slider's value into a label, once at start and again on each call of Show; an unset
 * slider or label is simply skipped.
 */
#include "ui/showcase/SliderValueLabel.h"

#include "platform/core/StringFormat.h"

namespace Project::UI::Showcase {

void SliderValueLabel::Start() {
    if (slider) Show(slider->value());
}

void SliderValueLabel::Show(float value) {
    if (label) label->text = Engine::StringFormat(format, value);
}

}  // namespace Project::UI::Showcase
