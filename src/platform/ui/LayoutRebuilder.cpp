#include "platform/ui/LayoutRebuilder.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextPreferredSize.h"

namespace Engine {

namespace {

// FNV-1a over the reflected fields, to notice that one changed.
class FieldHasher {
public:
    template <class T>
    void Field(const char*, const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            Bytes(value.data(), value.size());
        } else if constexpr (std::is_trivially_copyable_v<T> &&
                             !requires(T & t, FieldHasher & h) { t.Reflect(h); }) {
            Bytes(&value, sizeof value);
        } else {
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
    h.Field("text", t.text);
    h.Field("font", t.font);
    h.Field("fontSize", t.fontSize);
    h.Field("lineSpacing", t.lineSpacing);
    h.Field("wrap", t.wrap);
    return h.hash;
}

}  // namespace

void LayoutRebuilder::MarkForRebuild(const Component* component) {
    if (!component || !component->gameObject()) return;
    if (auto* canvas = component->gameObject()->GetComponentInParent<Canvas>())
        canvas->rootCanvas()->SetLayoutDirty();
}

bool LayoutRebuilder::InputsChanged() const {
    for (const Input& input : inputs_) {
        const Behaviour* b = input.component.get();
        if (!b || b->isActiveAndEnabled() != input.active || input.hashOf(*b) != input.hash)
            return true;
    }
    return false;
}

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
    auto [it, added] = textSizes_.try_emplace(&text, 0.0f);
    if (!added) return it->second;
    if (trackedTexts_.insert(&text).second) Track(text);
    if (axis == 0) {
        it->second = UI::PreferredTextWidth(text);
    } else {
        auto* rt = dynamic_cast<RectTransform*>(text.transform());
        it->second = UI::PreferredTextHeight(text, rt ? rt->rect().width : 0);
    }
    return it->second;
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
    inputs_.clear();
    for (int axis = 0; axis < 2; ++axis) {
        textSizes_.clear();
        Gather(root, axis);
        Place(root, axis);
    }
    textSizes_.clear();
    trackedTexts_.clear();
}

void LayoutRebuilder::Gather(RectTransform* rt, int axis) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    for (Transform* child : rt->children())
        if (auto* c = dynamic_cast<RectTransform*>(child)) Gather(c, axis);
    for (Component* c : rt->gameObject()->components()) {
        auto* group = dynamic_cast<LayoutGroup*>(c);
        if (axis == 0) {
            // Recorded once a pass, whether enabled or not: enabling one counts as a change.
            if (auto* g = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(c))
                Track(*g);
            else if (auto* g = dynamic_cast<GridLayoutGroup*>(c))
                Track(*g);
            if (auto* e = dynamic_cast<LayoutElement*>(c)) Track(*e);
            if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) Track(*f);
            if (auto* f = dynamic_cast<AspectRatioFitter*>(c)) Track(*f);
        }
        if (group && group->enabled()) group->CalculateLayoutInput(axis, *this);
    }
}

void LayoutRebuilder::Place(RectTransform* rt, int axis) {
    GameObject* object = rt->gameObject();
    if (!object->activeInHierarchy()) return;
    // Sizing itself comes before placing the children within that size.
    for (Component* c : object->components()) {
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c); f && f->enabled())
            f->SetLayout(axis, *this);
        if (auto* f = dynamic_cast<AspectRatioFitter*>(c); f && f->enabled())
            f->SetLayout(axis, *this);
    }
    for (Component* c : object->components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c); g && g->enabled()) g->SetLayout(axis, *this);
    for (Transform* child : rt->children())
        if (auto* c = dynamic_cast<RectTransform*>(child)) Place(c, axis);
}

}  // namespace Engine
