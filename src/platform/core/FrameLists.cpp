/*
 * Keeps the lists that the frame phases, the start phase and the per-kind queries read, so each
 * behaviour is filed once and not searched for every frame. Lifecycle events (Enabled, Started,
 * Disabled, Destroyed, LayerChanged) edit the lists in place, and bits stored in the behaviour
 * record which lists hold it. The lists that are read in order are sorted by a behaviour's place,
 * a number that only Rebuild hands out. Rebuild must therefore run after the order goes stale and
 * before a phase, a start batch or a Collect depends on that order.
 */
#include "platform/core/FrameLists.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace Engine {

namespace {

// With three phases this is 1 << 3 = 8, the first bit above the phase bits 1, 2 and 4, so one byte
// holds both kinds of membership.
constexpr uint8_t kPendingStart = 1u << FrameLists::kPhases;

}  // namespace

// Behaviour's bookkeeping is private; these read it for the lists.
struct FrameListsAccess {
    static uint32_t& place(Behaviour* b) { return b->place_; }
    static uint32_t place(const Behaviour* b) { return b->place_; }
    static uint8_t& listed(Behaviour* b) { return b->listed_; }
    static uint8_t skips(const Behaviour* b) { return b->skips_; }
    static uint32_t& kindChecked(Behaviour* b) { return b->kindChecked_; }
    static uint32_t& kindIs(Behaviour* b) { return b->kindIs_; }
    static uint32_t& kindListed(Behaviour* b) { return b->kindListed_; }
    static bool enabled(const Behaviour* b) { return b->enableCalled_; }
    static bool started(const Behaviour* b) { return b->started_; }
};

using A = FrameListsAccess;

namespace {

bool ByPlace(const Behaviour* a, const Behaviour* b) {
    return A::place(a) < A::place(b);
}

size_t Layer(const Behaviour* b) {
    return size_t(b->gameObject()->layer());
}

}  // namespace

bool FrameLists::Skips(const Behaviour* b, Phase phase) {
    return (A::skips(b) >> phase) & 1u;
}

bool FrameLists::running() const {
    return std::any_of(running_.begin(), running_.end(), [](bool r) { return r; });
}

// upper_bound puts a behaviour behind those of equal place, so ones that share a number before the
// next rebuild keep their order of arrival.
void FrameLists::InsertByPlace(std::vector<Behaviour*>& list, Behaviour* b) {
    list.insert(std::upper_bound(list.begin(), list.end(), b, ByPlace), b);
}

// Places can repeat until the next rebuild, so the search starts at the first equal place and
// steps through the equals until the pointer itself matches.
bool FrameLists::EraseByPlace(std::vector<Behaviour*>& list, Behaviour* b) {
    auto it = std::lower_bound(list.begin(), list.end(), b, ByPlace);
    while (it != list.end() && *it != b && A::place(*it) == A::place(b))
        ++it;
    if (it == list.end() || *it != b) return false;
    list.erase(it);
    return true;
}

// Does nothing when the behaviour is already listed or its skip bit for the phase is set, so
// Enabled and Started may both call it. With the cursor at 3, an insertion at index 2 moves the
// behaviour being called to 4; the cursor follows, or that behaviour would be called twice.
void FrameLists::Insert(Phase phase, Behaviour* b) {
    const uint8_t bit = uint8_t(1u << phase);
    if ((A::listed(b) & bit) || Skips(b, phase)) return;
    auto& list = phases_[phase];
    auto at = std::upper_bound(list.begin(), list.end(), b, ByPlace);
    const size_t index = size_t(at - list.begin());
    list.insert(at, b);
    A::listed(b) |= bit;
    // Joined behind the running phase's position: its turn has passed for this frame.
    if (running_[phase] && index <= cursor_[phase]) ++cursor_[phase];
}

// The reverse of Insert. With the cursor at 3, erasing index 1 or index 3 sets it to 2, and the
// loop's increment then lands on the behaviour that follows the current one, so none is passed
// over.
void FrameLists::Remove(Phase phase, Behaviour* b) {
    const uint8_t bit = uint8_t(1u << phase);
    if (!(A::listed(b) & bit)) return;
    A::listed(b) &= uint8_t(~bit);
    auto& list = phases_[phase];
    auto it = std::lower_bound(list.begin(), list.end(), b, ByPlace);
    while (it != list.end() && *it != b)
        ++it;
    if (it == list.end()) return;
    const size_t index = size_t(it - list.begin());
    list.erase(it);
    // Unsigned wrap-around at 0 is undone by the loop's increment.
    if (running_[phase] && index <= cursor_[phase]) --cursor_[phase];
}

// Runs the kind's test at most once per behaviour and kind: kindChecked_ records that it was
// asked, kindIs_ the answer.
bool FrameLists::IsOfKind(Behaviour* b, size_t kind) {
    const uint32_t bit = 1u << kind;
    if (!(A::kindChecked(b) & bit)) {
        A::kindChecked(b) |= bit;
        if (kinds_[kind].test(b)) A::kindIs(b) |= bit;
    }
    return A::kindIs(b) & bit;
}

void FrameLists::AddToKinds(Behaviour* b) {
    for (size_t k = 0; k < kinds_.size(); ++k) {
        const uint32_t bit = 1u << k;
        if ((A::kindListed(b) & bit) || !IsOfKind(b, k)) continue;
        A::kindListed(b) |= bit;
        InsertByPlace(kinds_[k].layers[Layer(b)], b);
    }
}

// The list of the object's present layer is tried first; the other layers are searched only when
// the behaviour is not found there.
void FrameLists::RemoveFromKinds(Behaviour* b) {
    for (size_t k = 0; k < kinds_.size(); ++k) {
        const uint32_t bit = 1u << k;
        if (!(A::kindListed(b) & bit)) continue;
        A::kindListed(b) &= ~bit;
        auto& layers = kinds_[k].layers;
        if (!EraseByPlace(layers[Layer(b)], b))
            for (auto& list : layers)
                if (EraseByPlace(list, b)) break;
    }
}

// A behaviour turning on or off changes what is drawn (renderers, cameras, graphics, lights).
void FrameLists::Enabled(Behaviour* b) {
    Runtime::RequestRedrawOfCurrent();
    // A started behaviour goes straight back into its phases. One that has not started waits in
    // pendingStart_, and the bit keeps it from being queued twice when it is disabled and enabled
    // again before its Start.
    if (A::started(b)) {
        for (int p = 0; p < kPhases; ++p)
            Insert(Phase(p), b);
    } else if (!(A::listed(b) & kPendingStart)) {
        A::listed(b) |= kPendingStart;
        pendingStart_.push_back(b);
    }
    // Kinds do not wait for Start: Collect can find a behaviour as soon as it is enabled.
    AddToKinds(b);
}

void FrameLists::Disabled(Behaviour* b) {
    Runtime::RequestRedrawOfCurrent();
    for (int p = 0; p < kPhases; ++p)
        Remove(Phase(p), b);
    RemoveFromKinds(b);
    // A behaviour waiting for Start stays in that list; the start phase passes over it while
    // it is disabled.
}

void FrameLists::Started(Behaviour* b) {
    for (int p = 0; p < kPhases; ++p)
        Insert(Phase(p), b);
}

void FrameLists::Destroyed(Behaviour* b) {
    Disabled(b);
    if (A::listed(b) & kPendingStart) {
        A::listed(b) &= uint8_t(~kPendingStart);
        std::erase(pendingStart_, b);
    }
    // Nulled and not erased, so a caller going through the batch keeps valid positions.
    std::replace(startBatch_.begin(), startBatch_.end(), b, static_cast<Behaviour*>(nullptr));
    // A behaviour's place is its index in the order until the next rebuild.
    const size_t place = A::place(b);
    // The pointer is compared too, since a behaviour added after the last rebuild may carry a
    // number that belongs to another.
    if (place < all_.size() && all_[place] == b) all_[place] = nullptr;
}

void FrameLists::LayerChanged(GameObject* object, int oldLayer) {
    const size_t now = size_t(object->layer());
    if (now == size_t(oldLayer)) return;
    Runtime::RequestRedrawOfCurrent();
    for (Component* c : object->components()) {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b || !A::kindListed(b)) continue;
        for (size_t k = 0; k < kinds_.size(); ++k)
            if (A::kindListed(b) & (1u << k))
                if (EraseByPlace(kinds_[k].layers[size_t(oldLayer)], b))
                    InsertByPlace(kinds_[k].layers[now], b);
    }
}

// Renumbers first, then refills each list from the membership bits. Walking all_ in order leaves
// every list sorted without a sort. The cursors index into these lists, hence no rebuild during a
// phase.
void FrameLists::Rebuild(std::vector<Behaviour*> ordered) {
    assert(!running());
    all_ = std::move(ordered);
    for (size_t i = 0; i < all_.size(); ++i)
        A::place(all_[i]) = uint32_t(i);
    for (int p = 0; p < kPhases; ++p) {
        phases_[p].clear();
        const uint8_t bit = uint8_t(1u << p);
        for (Behaviour* b : all_)
            if (A::listed(b) & bit) phases_[p].push_back(b);
    }
    for (size_t k = 0; k < kinds_.size(); ++k) {
        for (auto& list : kinds_[k].layers)
            list.clear();
        for (Behaviour* b : all_)
            if (A::kindListed(b) & (1u << k)) kinds_[k].layers[Layer(b)].push_back(b);
    }
    orderStale_ = false;
}

// Disabled behaviours are dropped along with their bit, so a later Enabled queues them again.
// Behaviours enabled while the batch runs collect in pendingStart_ for the next call, which also
// reuses the returned vector.
std::vector<Behaviour*>& FrameLists::TakeStartBatch() {
    startBatch_.clear();
    for (Behaviour* b : pendingStart_) {
        A::listed(b) &= uint8_t(~kPendingStart);
        if (A::enabled(b) && !A::started(b)) startBatch_.push_back(b);
    }
    pendingStart_.clear();
    std::stable_sort(startBatch_.begin(), startBatch_.end(), ByPlace);
    return startBatch_;
}

size_t FrameLists::StartWaiting() const {
    return size_t(std::count_if(pendingStart_.begin(), pendingStart_.end(),
                                [](Behaviour* b) { return A::enabled(b) && !A::started(b); }));
}

std::vector<Behaviour*> FrameLists::All() const {
    std::vector<Behaviour*> out;
    out.reserve(all_.size());
    for (Behaviour* b : all_)
        if (b) out.push_back(b);
    return out;
}

// The first query for a type registers it and files the behaviours already enabled; from then on
// the lifecycle events keep its lists current.
void FrameLists::Collect(std::type_index type, KindTest test, int layerMask,
                         std::vector<Behaviour*>& out) {
    auto found =
        std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.type == type; });
    if (found == kinds_.end()) {
        assert(kinds_.size() < 32 && "FrameLists tracks at most 32 kinds");
        kinds_.push_back(Kind{type, test, {}});
        found = kinds_.end() - 1;
        for (Behaviour* b : all_)
            if (b && A::enabled(b)) AddToKinds(b);
    }
    // The caller's vector may already hold entries, so only the part appended here is sorted. With
    // mask 5, layers 0 and 2 are read; if just one of them has behaviours, its list is already in
    // order.
    const size_t before = out.size();
    int layersFound = 0;
    for (size_t layer = 0; layer < found->layers.size(); ++layer) {
        const auto& list = found->layers[layer];
        if (list.empty() || !((unsigned(layerMask) >> layer) & 1u)) continue;
        out.insert(out.end(), list.begin(), list.end());
        ++layersFound;
    }
    if (layersFound > 1) std::sort(out.begin() + std::ptrdiff_t(before), out.end(), ByPlace);
}

}  // namespace Engine
