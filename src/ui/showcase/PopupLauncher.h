#pragma once
// PopupLauncher: the buttons that open the popups, found through the PopupManager by type as a
// screen finds them. OpenGate asks the parental gate for its code; when the code is pressed,
// `status` reads "unlocked" and the gate closes, which is what a protected step does after its
// own work. Bound in a scene file as "PopupLauncher.OpenNote" and "PopupLauncher.OpenGate".
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Project::UI::Showcase {

class PopupLauncher : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Text> status;

    void OpenNote();
    void OpenGate();

    template <class V>
    void Reflect(V& v) {
        v.Field("status", status);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OpenNote", &PopupLauncher::OpenNote);
        m.Method("OpenGate", &PopupLauncher::OpenGate);
    }
};

}  // namespace Project::UI::Showcase
