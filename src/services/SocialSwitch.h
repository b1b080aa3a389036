#pragma once
// SocialSwitch: the parents' "Social network" toggle of the settings screen (the prefab
// Prefabs/Screens/SocialSwitch). Each showing sets `toggle` to the stored switch without
// raising its change; the toggle's change, bound in the prefab to OnToggleSocialNetwork, stores
// the new state at once (NetworkPermission), which starts or ends what uses the network.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Toggle.h"

namespace Project::Services {

class SocialSwitch : public Engine::Behaviour {
public:
    using OnePerObject = SocialSwitch;

    Engine::Ref<Engine::UI::Toggle> toggle;

    void OnToggleSocialNetwork(bool isOn);

    template <class V>
    void Reflect(V& v) {
        v.Field("toggle", toggle);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnToggleSocialNetwork", &SocialSwitch::OnToggleSocialNetwork);
    }

protected:
    void OnEnable() override;
};

}  // namespace Project::Services
