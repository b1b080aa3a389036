#include "screens/LoadingView.h"

#include <cmath>

namespace Project::UI {

std::string LoadingView::PercentText(float value) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const long percent = std::lrint(std::nearbyint(double(value) * 100.0));
    return " \u2022 " + std::to_string(percent) + " % ";
}

void LoadingView::UpdateProgressBar(float value) {
    if (LoadingProgressBar) LoadingProgressBar->fillAmount = value;
    if (LoadingProgressBarText) LoadingProgressBarText->text = PercentText(value);
}

void LoadingView::Awake() {
    if (LoadingProgressBar) LoadingProgressBar->fillAmount = 0;
}

}  // namespace Project::UI
