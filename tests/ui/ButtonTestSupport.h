#pragma once
// A 3D button scene for ButtonNew's tests: a camera at the origin looking along +Z (60°, the
// harness's 1280×800 screen) and a unit cube 5 ahead of it, in the middle of the screen, that
// sends "OnPressed" to a counter.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector2.h"

namespace ButtonTests {

inline const Engine::Vector2 kCentre{640, 400};

class ClickCounter : public Engine::Behaviour {
public:
    int clicks = 0;
    Engine::Ref<Engine::GameObject> hideOnClick;

    void OnPressed() {
        ++clicks;
        if (hideOnClick) hideOnClick->SetActive(false);
    }

    template <class M>
    static void Methods(M& m) {
        m.Method("OnPressed", &ClickCounter::OnPressed);
    }
};

inline void RegisterTypes() {
    Engine::TypeRegistry::AddComponent<ClickCounter>();
}

// `extraObjects` is appended to the scene's object list (start it with a comma); `buttonFields`
// to the ButtonNew's fields (likewise).
inline std::string ButtonScene(const std::string& extraObjects = "",
                               const std::string& buttonFields = "") {
    return R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Receiver", "components": [{"type": "ClickCounter"}]},
      {"name": "Button", "transform": {"position": [0, 0, 5]},
       "components": [{"type": "MeshRenderer", "mesh": "asset:Builtin/Cube"},
                      {"type": "ButtonNew", "viewCamera": "@Main Camera",
                       "targetObject": "@Receiver", "messageName": "OnPressed")" +
           buttonFields + R"(}]})" + extraObjects + "]}";
}

}  // namespace ButtonTests
