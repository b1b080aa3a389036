/*
 * Works out one size of an object by letting its layout sources bid for it. The three public
 * functions each ask Get for a property, and Get takes the sources from the running pass and
 * weighs their offers by priority. Gather has already run CalculateLayoutInput on an enabled group
 * for the axis before the group above it asks here.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/core/RectTransform.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"

namespace Engine::LayoutUtility {

namespace {

enum class Property { Min, Preferred, Flexible };

float FromElement(const LayoutElement& e, Property p, int axis) {
    switch (p) {
        case Property::Min:
            return axis == 0 ? e.minWidth : e.minHeight;
        case Property::Preferred:
            return axis == 0 ? e.preferredWidth : e.preferredHeight;
        case Property::Flexible:
            return axis == 0 ? e.flexibleWidth : e.flexibleHeight;
    }
    // Like an unset field, a negative result is dropped by Get.
    return -1;
}

float FromGroup(const LayoutGroup& g, Property p, int axis) {
    switch (p) {
        case Property::Min:
            return g.minSize(axis);
        case Property::Preferred:
            return g.preferredSize(axis);
        case Property::Flexible:
            return g.flexibleSize(axis);
    }
    return -1;
}

// An element preferring 80 beats a group needing 120. With the element at -1, a group at 120 and a
// text at 150 tie on priority, and the larger, 150, wins. Zero counts as set, so an element at 0
// still beats both.
float Get(RectTransform* rt, Property p, int axis, float fallback, LayoutRebuilder& pass) {
    float value = fallback;
    int best = INT_MIN;
    auto offer = [&](int priority, float v) {
        if (v < 0 || priority < best) return;
        value = priority > best ? v : std::max(value, v);
        best = priority;
    };
    const LayoutSources* sources = pass.SourcesOf(rt);
    if (!sources) return value;
    if (const LayoutElement* e = sources->element; e && e->enabled())
        offer(1, FromElement(*e, p, axis));
    if (const LayoutGroup* g = sources->group; g && g->enabled()) offer(0, FromGroup(*g, p, axis));
    // A text has no minimum of its own and no flexible size. TextSize is called for the preferred
    // size alone, as it also records the label as an input.
    if (const UI::Text* t = sources->text; t && t->enabled())
        offer(0, p == Property::Min ? 0 : p == Property::Preferred ? pass.TextSize(*t, axis) : -1);
    return value;
}

}  // namespace

float GetMinSize(RectTransform* rt, int axis, LayoutRebuilder& pass) {
    return Get(rt, Property::Min, axis, 0, pass);
}

float GetPreferredSize(RectTransform* rt, int axis, LayoutRebuilder& pass) {
    // A minimum of 100 with a preferred size of 60 gives 100.
    return std::max(GetMinSize(rt, axis, pass), Get(rt, Property::Preferred, axis, 0, pass));
}

float GetFlexibleSize(RectTransform* rt, int axis, LayoutRebuilder& pass) {
    return Get(rt, Property::Flexible, axis, 0, pass);
}

}  // namespace Engine::LayoutUtility
