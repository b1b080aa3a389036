/*
 * Lays a scroll list out as one sideways row on a wide screen and as a downward grid on a tall
 * one. Follow checks the screen's shape on enable and on every update, but calls Apply only when
 * it differs from _applied, which spares a layout rebuild each frame.
 */
#include "screens/RowOrGrid.h"

#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Project::UI {

void RowOrGrid::Apply(bool tall) {
    _applied = tall ? 1 : 0;
    if (!scroll || !grid) return;
    using Engine::GridLayoutGroup;
    scroll->horizontal = !tall;
    scroll->vertical = tall;
    grid->startAxis = tall ? GridLayoutGroup::Axis::Horizontal : GridLayoutGroup::Axis::Vertical;
    grid->constraint = tall ? GridLayoutGroup::Constraint::FixedColumnCount
                            : GridLayoutGroup::Constraint::FixedRowCount;
    // With columns at 3, seven items make rows of 3, 3 and 1 when tall, and a single row of seven
    // when wide.
    grid->constraintCount = tall ? columns : 1;
    grid->childAlignment = tall ? Engine::TextAnchor::UpperCenter : Engine::TextAnchor::MiddleLeft;
    if (fitter) {
        using Fit = Engine::ContentSizeFitter::FitMode;
        fitter->horizontalFit = tall ? Fit::Unconstrained : Fit::PreferredSize;
        fitter->verticalFit = tall ? Fit::PreferredSize : Fit::Unconstrained;
    }
    if (Engine::RectTransform* content = scroll->content.get()) {
        // Tall content spans the parent's width and hangs from its top edge; wide content spans
        // the height and starts at the left.
        content->SetAnchorMin(tall ? Engine::Vector2(0, 1) : Engine::Vector2(0, 0));
        content->SetAnchorMax(tall ? Engine::Vector2(1, 1) : Engine::Vector2(0, 1));
        content->SetPivot(tall ? Engine::Vector2(0.5f, 1) : Engine::Vector2(0, 0.5f));
        content->SetAnchoredPosition(Engine::Vector2(0, 0));
        content->SetSizeDelta(Engine::Vector2(0, 0));
    }
    scroll->StopMovement();
    Engine::LayoutRebuilder::MarkForRebuild(grid.get());
}

void RowOrGrid::Follow() {
    // A square screen counts as wide.
    const int tall = Engine::Screen::height() > Engine::Screen::width() ? 1 : 0;
    if (tall != _applied) Apply(tall == 1);
}

void RowOrGrid::OnEnable() {
    Follow();
}

void RowOrGrid::Update() {
    Follow();
}

}  // namespace Project::UI
