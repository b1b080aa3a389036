#pragma once
// Canvas: the root of a screen-space overlay. Its object's RectTransform is kept at the size of
// the screen (ScreenState) in canvas units, pivot and anchors at the bottom left, scaled by the
// CanvasScaler on the same object (1 without one), so a child's world rectangle is in screen
// pixels. Canvases draw after the cameras, lower `sortingOrder` first (ties in hierarchy
// order). A canvas below another canvas is part of it: it takes the root's scale and size
// rules and leaves its rectangle to its own anchors. It is drawn with its root's elements in
// hierarchy order unless `overrideSorting` is on: then it and what is below it are drawn apart,
// at its own `sortingOrder` among the root canvases (a popup raised above the screen it is in).
//
// UpdateLayout() brings the canvas up to date with the screen and its scaler, then refreshes
// the cached layout below it. It recomputes only when the screen, the scale or some rectangle
// below changed, and counts the times it did (layoutRebuildCount), so that an unchanged screen
// costs nothing; the canvas calls it in LateUpdate and whatever draws it calls it again before
// drawing (then a no-op). A nested canvas's UpdateLayout updates (and counts on) its root.
// Before the rectangles are refreshed it runs the layout components below it (LayoutRebuilder)
// when something they depend on changed, so a screen that did not change lays out nothing.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Engine {

class RectTransform;

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    // Screen pixels per canvas unit (the root canvas's for a nested one).
    float scaleFactor() const;
    bool isRootCanvas() const;
    // The outermost enabled canvas at or above this one.
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Returns whether anything was recomputed.
    bool UpdateLayout();
    int layoutRebuildCount() const { return layoutRebuilds_; }
    // Asks for a run of the layout components at the next UpdateLayout (see LayoutRebuilder).
    void SetLayoutDirty() { layoutDirty_ = true; }

    // The enabled root canvases on active objects of every loaded scene, in drawing order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Those and the nested canvases that override sorting, in drawing order (ties in hierarchy
    // order): what the renderer draws, each without the overriding canvases below it.
    static std::vector<Canvas*> CanvasesInDrawOrder();
    // Whether this canvas is drawn on its own (a root, or nested and overriding sorting).
    bool drawsApart() const;

    template <class V>
    void Reflect(V& v) {
        v.Field("sortingOrder", sortingOrder);
        v.Field("overrideSorting", overrideSorting);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool forceRebuild_ = true;
    int layoutRebuilds_ = 0;
    bool layoutDirty_ = true;
    LayoutRebuilder layout_;
};

}  // namespace Engine
