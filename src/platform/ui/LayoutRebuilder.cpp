/*
 * Runs a layout pass over a tree of rectangles and keeps a hash of each component the pass
 * tracked, so a later check can tell whether the result still holds. For each axis, Rebuild first
 * lets Gather collect sizes, then Place apply them. Groups and fitters are handed the rebuilder
 * itself, and through LayoutUtility they come back to SourcesOf and TextSize while the pass runs.
 * sources_ is therefore filled only during Rebuild, whereas inputs_ survives for InputsChanged and
 * textSizes_ survives as a cache.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextPreferredSize.h"

namespace Engine {

namespace {

// FNV-1a over the reflected fields, to notice that one changed.
class FieldHasher {
public:
    // The name is ignored, so only the values and their order count. A type with its own Reflect
    // is walked field by field even when it is trivially copyable, as RectOffset is; other plain
    // values go in as raw bytes.
    template <class T>
    void Field(const char*, const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            Bytes(value.data(), value.size());
        } else if constexpr (std::is_trivially_copyable_v<T> &&
                             !requires(T & t, FieldHasher & h) { t.Reflect(h); }) {
            Bytes(&value, sizeof value);
        } else {
            // Reflect is a non-const member, hence the cast; Field takes values by const
            // reference, so hashing changes nothing.
            const_cast<T&>(value).Reflect(*this);
        }
    }
    uint64_t hash = 1469598103934665603ull;

private:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ p[i]) * 1099511628211ull;
        hash = (hash ^ 0xff) * 1099511628211ull;  // so that "ab","c" differs from "a","bc"
    }
};

// The downcast is unchecked: `b` must really be a T. Track ensures this by storing HashOf<T> next
// to the T it was given.
template <class T>
uint64_t HashOf(const Behaviour& b) {
    FieldHasher h;
    const_cast<T&>(static_cast<const T&>(b)).Reflect(h);
    return h.hash;
}

// What of a label its measured size depends on (its colour does not).
uint64_t HashTextMeasure(const Behaviour& b) {
    const auto& t = static_cast<const UI::Text&>(b);
    FieldHasher h;
    // Both the size cache and the change check rest on this list. A field that affects measuring
    // but is left out would keep a stale size in use.
    h.Field("text", t.text);
    h.Field("font", t.font);
    h.Field("fontSize", t.fontSize);
    h.Field("lineSpacing", t.lineSpacing);
    h.Field("wrap", t.wrap);
    return h.hash;
}

}  // namespace

// A null component, one without an object, or one with no Canvas found through its parents is
// ignored.
void LayoutRebuilder::MarkForRebuild(const Component* component) {
    if (!component || !component->gameObject()) return;
    if (auto* canvas = component->gameObject()->GetComponentInParent<Canvas>())
        canvas->rootCanvas()->SetLayoutDirty();
}

// A destroyed component reads as null and counts as a change, so that test must come before the
// others use it. With nothing recorded, as before the first Rebuild, the answer is false.
bool LayoutRebuilder::InputsChanged() const {
    for (const Input& input : inputs_) {
        const Behaviour* b = input.component.get();
        if (!b || b->isActiveAndEnabled() != input.active || input.hashOf(*b) != input.hash)
            return true;
    }
    return false;
}

// T decides which fields are hashed, which is why Gather casts a group down to its more specific
// type before tracking it.
template <class T>
void LayoutRebuilder::Track(const T& component) {
    Input input;
    input.component = Ref<Behaviour>(const_cast<T*>(&component));
    input.active = component.isActiveAndEnabled();
    if constexpr (std::is_same_v<T, UI::Text>)
        input.hashOf = &HashTextMeasure;
    else
        input.hashOf = &HashOf<T>;
    input.hash = input.hashOf(component);
    inputs_.push_back(std::move(input));
}

float LayoutRebuilder::TextSize(const UI::Text& text, int axis) {
    // A label becomes an input only when its size is asked for, and once per pass however often
    // that happens.
    if (trackedTexts_.insert(&text).second) Track(text);
    TextMeasure& m = textSizes_[&text];
    // This stamp keeps the entry from being erased at the end of Rebuild.
    m.pass = pass_;
    // The hash decides, not the address: a label made where a destroyed one was is measured anew
    // unless it reads exactly the same.
    const uint64_t hash = HashTextMeasure(text);
    // Changed text drops both sizes at once. The fresh entry must carry pass_ again, or it would
    // be erased after this pass.
    if (hash != m.hash) m = TextMeasure{hash, false, false, 0, 0, 0, pass_};
    if (axis == 0) {
        if (!m.hasWidth) m.width = UI::PreferredTextWidth(text), m.hasWidth = true;
        return m.width;
    }
    auto* rt = dynamic_cast<RectTransform*>(text.transform());
    const float width = rt ? rt->rect().width : 0;
    // A height holds only for the width it was measured at: a label measured at 200 and then
    // narrowed to 120 is measured again, while its preferred width stays cached.
    if (!m.hasHeight || m.heightAtWidth != width) {
        m.height = UI::PreferredTextHeight(text, width);
        m.heightAtWidth = width;
        m.hasHeight = true;
    }
    return m.height;
}

// The pointer stays good while Gather adds entries, but not past the end of Rebuild, which clears
// the map.
const LayoutSources* LayoutRebuilder::SourcesOf(const RectTransform* rt) const {
    auto it = sources_.find(rt);
    return it == sources_.end() ? nullptr : &it->second;
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
    inputs_.clear();
    sources_.clear();
    ++pass_;
    for (int axis = 0; axis < 2; ++axis) {
        Gather(root, axis);
        Place(root, axis);
    }
    // inputs_ is emptied at the next pass, so this set must be too; a label still listed here
    // would not be tracked again.
    trackedTexts_.clear();
    sources_.clear();
    // Labels this pass did not measure are gone or out of any layout.
    std::erase_if(textSizes_, [this](const auto& entry) { return entry.second.pass != pass_; });
}

void LayoutRebuilder::Gather(RectTransform* rt, int axis) {
    GameObject* object = rt->gameObject();
    // Stopping here leaves the whole inactive branch without entries in sources_, so Place skips
    // it and size queries get their fallback.
    if (!object->activeInHierarchy()) return;
    for (Transform* child : rt->children())
        if (auto* c = dynamic_cast<RectTransform*>(child)) Gather(c, axis);
    // Components are looked up on the first axis only; the second reuses the entry, so none is
    // tracked twice.
    if (axis == 0) {
        LayoutSources found;
        for (Component* c : object->components()) {
            if (c == rt) continue;
            // Recorded whether enabled or not: enabling one counts as a change.
            if (auto* g = dynamic_cast<LayoutGroup*>(c)) {
                if (!found.group) found.group = g;
                if (auto* hv = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(g))
                    Track(*hv);
                else if (auto* grid = dynamic_cast<GridLayoutGroup*>(g))
                    Track(*grid);
            } else if (auto* e = dynamic_cast<LayoutElement*>(c)) {
                if (!found.element) found.element = e;
                Track(*e);
            } else if (auto* t = dynamic_cast<UI::Text*>(c)) {
                // Not tracked here, so that a label no layout measures cannot cause a pass.
                if (!found.text) found.text = t;
            } else if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) {
                if (!found.sizeFitter) found.sizeFitter = f;
                Track(*f);
            } else if (auto* a = dynamic_cast<RatioFitter*>(c)) {
                if (!found.aspectFitter) found.aspectFitter = a;
                Track(*a);
            }
        }
        sources_[rt] = found;
    }
    const LayoutSources& mine = sources_[rt];
    // The children were gathered above, so their own groups already have sizes for this axis when
    // this one asks.
    if (mine.group && mine.group->enabled()) mine.group->CalculateLayoutInput(axis, *this);
}

void LayoutRebuilder::Place(RectTransform* rt, int axis) {
    const LayoutSources* mine = SourcesOf(rt);
    if (!mine) return;
    // Sizing itself comes before placing the children within that size.
    if (mine->sizeFitter && mine->sizeFitter->enabled()) mine->sizeFitter->SetLayout(axis, *this);
    if (mine->aspectFitter && mine->aspectFitter->enabled())
        mine->aspectFitter->SetLayout(axis, *this);
    if (mine->group && mine->group->enabled()) mine->group->SetLayout(axis, *this);
    // Children come last, so a child that reads its parent's rectangle sees the size just given
    // for this axis.
    for (Transform* child : rt->children())
        if (auto* c = dynamic_cast<RectTransform*>(child)) Place(c, axis);
}

}  // namespace Engine
