#pragma once
// FrameLists: what each frame phase calls, kept so that a frame never walks the hierarchy.
//
// - Every live behaviour in hierarchy order (scenes in order, parents before children,
//   components in order), each numbered by its place. Changes of that order (a behaviour added,
//   an object re-parented or moved among its siblings or to another scene) only mark it stale;
//   it is rebuilt by one walk before the next phase that needs it.
// - Per phase (Update, LateUpdate, OnGUI), the started, enabled behaviours that handle it, by
//   place. A behaviour joins when it starts or is enabled again and leaves when it is disabled
//   or destroyed; a behaviour whose class does not handle the call leaves after its first one.
//   Changes while the phase runs act as on a list taken when it began: one enabled further on is
//   called, one disabled before its turn is not.
// - The behaviours waiting for Start.
// - Per tracked kind (cameras, lights, renderers …), the enabled behaviours of that kind, by
//   layer and place, so a camera reads only the layers of its culling mask.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <vector>

namespace Engine {

class Behaviour;
class GameObject;

class FrameLists {
public:
    enum Phase { Update, LateUpdate, OnGUI, kPhases };
    using KindTest = bool (*)(const Behaviour*);

    // Marks the hierarchy order stale.
    void OrderChanged() { orderStale_ = true; }
    bool orderStale() const { return orderStale_; }
    // Takes the current order (every live behaviour, as a walk of the hierarchy finds them).
    // Not while a phase runs: its list stays as it was when it began.
    void Rebuild(std::vector<Behaviour*> ordered);

    // Lifecycle events of a behaviour.
    void Enabled(Behaviour* b);
    void Disabled(Behaviour* b);
    void Started(Behaviour* b);
    void Destroyed(Behaviour* b);
    void LayerChanged(GameObject* object, int oldLayer);

    // Calls `call` on each behaviour of the phase in order.
    template <class Call>
    void Run(Phase phase, Call&& call) {
        running_[phase] = true;
        auto& list = phases_[phase];
        for (cursor_[phase] = 0; cursor_[phase] < list.size(); ++cursor_[phase]) {
            Behaviour* b = list[cursor_[phase]];
            call(b);
            if (cursor_[phase] < list.size() && list[cursor_[phase]] == b && Skips(b, phase)) {
                Remove(phase, b);
            }
        }
        running_[phase] = false;
    }
    bool running() const;

    // Takes the behaviours waiting for Start, in hierarchy order; the order must be current.
    // Ones destroyed while the batch runs read as null.
    std::vector<Behaviour*>& TakeStartBatch();
    // How many enabled behaviours still wait for Start.
    size_t StartWaiting() const;

    // Every live behaviour in hierarchy order; the order must be current.
    std::vector<Behaviour*> All() const;
    // How many behaviours the last order held.
    size_t size() const { return all_.size(); }

    // The enabled behaviours of kind `kind` on the layers of `layerMask`, in hierarchy order;
    // `test` tells whether a behaviour is of the kind. The order must be current.
    void Collect(std::type_index kind, KindTest test, int layerMask, std::vector<Behaviour*>& out);

private:
    struct Kind {
        std::type_index type;
        KindTest test;
        std::array<std::vector<Behaviour*>, 32> layers;
    };

    static bool Skips(const Behaviour* b, Phase phase);
    void Insert(Phase phase, Behaviour* b);
    void Remove(Phase phase, Behaviour* b);
    static void InsertByPlace(std::vector<Behaviour*>& list, Behaviour* b);
    static bool EraseByPlace(std::vector<Behaviour*>& list, Behaviour* b);
    bool IsOfKind(Behaviour* b, size_t kind);
    void AddToKinds(Behaviour* b);
    void RemoveFromKinds(Behaviour* b);

    bool orderStale_ = false;
    std::vector<Behaviour*> all_;  // by place; destroyed ones null until the next rebuild
    std::array<std::vector<Behaviour*>, kPhases> phases_;
    std::array<size_t, kPhases> cursor_{};
    std::array<bool, kPhases> running_{};
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> startBatch_;
    std::vector<Kind> kinds_;
};

}  // namespace Engine
