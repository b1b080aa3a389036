#pragma once
// TilePicker: the tiles of a scroll view, each a button bound with its own number, report the
// one tapped in `label` as "Tile N":
//
//   "onClick": [{"target": "@Canvas/Tiles", "method": "TilePicker.Pick", "argument": 7}]
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Project::UI::Showcase {

class TilePicker : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Text> label;

    void Pick(int tile);

    template <class V>
    void Reflect(V& v) {
        v.Field("label", label);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("Pick", &TilePicker::Pick);
    }
};

}  // namespace Project::UI::Showcase
