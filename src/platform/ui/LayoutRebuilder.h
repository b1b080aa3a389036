#pragma once
// LayoutRebuilder: runs the layout components below one root canvas — layout groups place their
// children, size fitters size their own object — and remembers what that layout read, so the
// canvas can tell whether it has to run again.
//
// A pass goes axis by axis, widths first: sizes are gathered children first (a group's sizes
// come from its children's), then set parents first; heights follow, once every width is known
// (a wrapped label's height depends on its width). On one object the size fitters act before
// the layout group that places its children. Only active objects and enabled components count.
//
// The canvas runs a pass when a rectangle below it changed (a child added, removed, shown,
// hidden, moved or resized), when a layout component was enabled or disabled, or when a field
// of something the last pass read changed (a layout component's fields, or the text, font and
// size of a label whose size it measured). Otherwise nothing runs, so an unchanged screen costs
// one comparison per layout input.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {

class RatioFitter;
class Component;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class RectTransform;
namespace UI {
class Text;
}

// The components of one object that a pass reads or runs, the first of each kind.
struct LayoutSources {
    LayoutElement* element = nullptr;
    LayoutGroup* group = nullptr;
    UI::Text* text = nullptr;
    ContentSizeFitter* sizeFitter = nullptr;
    RatioFitter* aspectFitter = nullptr;
};

class LayoutRebuilder {
public:
    // Asks the root canvas above `component` for a pass in its next layout update.
    static void MarkForRebuild(const Component* component);

    // Whether something the last pass read has changed since (or gone).
    bool InputsChanged() const;
    // Lays out everything below `root`.
    void Rebuild(RectTransform* root);

    // A label's preferred size along an axis (0 width, 1 height at its current width), recorded
    // as an input. Measurements are kept from pass to pass while the label's text, font and
    // size (and for the height, its width) stay the same, so a pass re-measures only the labels
    // that changed.
    float TextSize(const UI::Text& text, int axis);
    // The layout components of an active object below the root; null for any other.
    const LayoutSources* SourcesOf(const RectTransform* rt) const;

private:
    struct Input {
        Ref<Behaviour> component;
        bool active = false;
        uint64_t hash = 0;
        uint64_t (*hashOf)(const Behaviour&) = nullptr;
    };
    template <class T>
    void Track(const T& component);
    void Gather(RectTransform* rt, int axis);
    void Place(RectTransform* rt, int axis);

    struct TextMeasure {
        uint64_t hash = 0;  // of what the size depends on
        bool hasWidth = false, hasHeight = false;
        float width = 0, height = 0, heightAtWidth = 0;
        uint64_t pass = 0;  // the last pass that used it
    };

    std::vector<Input> inputs_;
    std::unordered_map<const RectTransform*, LayoutSources> sources_;
    std::unordered_map<const UI::Text*, TextMeasure> textSizes_;
    std::unordered_set<const UI::Text*> trackedTexts_;
    uint64_t pass_ = 0;
};

}  // namespace Engine
