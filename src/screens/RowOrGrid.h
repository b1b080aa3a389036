#pragma once
// RowOrGrid: lays the library's cards out for the screen's shape — one scrolling row on a wide
// screen, a grid of `columns` that scrolls down on a tall one (a phone held upright) — and
// switches when the screen turns. It changes only the layout: the scroll view's axes, the
// grid's order and constraint, the content's anchors and the fitter's axis.
//
// Scene fields: `scroll` (its content holds `grid` and `fitter`), `grid`, `fitter`, `columns`.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"

namespace Project::UI {

class RowOrGrid : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::ScrollRect> scroll;
    Engine::Ref<Engine::GridLayoutGroup> grid;
    Engine::Ref<Engine::ContentSizeFitter> fitter;
    int columns = 2;

    // Lays the cards out as a grid (tall) or a row (wide), the content back at its start.
    void Apply(bool tall);
    bool IsGrid() const { return _applied == 1; }

    template <class V>
    void Reflect(V& v) {
        v.Field("scroll", scroll);
        v.Field("grid", grid);
        v.Field("fitter", fitter);
        v.Field("columns", columns);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Follow();

    int _applied = -1;  // -1 not yet, 0 row, 1 grid
};

}  // namespace Project::UI
