/*
 * Passes engine calls and models on to the view's overridable hooks.
 */
#include "app/UIView.h"

namespace Project::UI {

void UIView::ApplyModel(const std::any& model) {
    OnApplyModel(model);
}

void UIView::Start() {
    OnStart();
}

void UIView::OnDestroy() {
    OnReleaseResource();
}

}  // namespace Project::UI
