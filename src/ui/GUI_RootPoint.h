#pragma once
// GUI_RootPoint: places nine marker objects at the corners and edge centres of an orthographic
// camera's view, so that 3D decorations can hang on the screen's edges whatever its shape. At
// its first frame, and after every frame's updates while `_camera` is set, it reads the camera's
// half height h and the screen's size, takes the half width w = width ÷ height × h, and moves
// each marker (its local position) to its point at depth 2: the corners (±w, ±h), the top and
// bottom centres (0, ±h). The side markers keep their historic names, each on the side opposite
// to its name: `Rigth_Center` sits at the left edge (−w, 0), `Left_Center` at the right (w, 0).
// The rectangle's outline, drawn as debug lines in development views elsewhere, is not drawn.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

namespace Project::UI {

class GUI_RootPoint : public Engine::Behaviour {  // NOLINT(readability-identifier-naming)
public:
    // The markers, each followed by its computed local position.
    class rootGuiElements {  // NOLINT(readability-identifier-naming)
    public:
        Engine::Ref<Engine::Transform> Point_Top_Left;
        Engine::Vector3 Top_Left;
        Engine::Ref<Engine::Transform> Point_Top_Right;
        Engine::Vector3 Top_Right;
        Engine::Ref<Engine::Transform> Point_Down_Left;
        Engine::Vector3 Down_Left;
        Engine::Ref<Engine::Transform> Point_Down_Right;
        Engine::Vector3 Down_Right;
        Engine::Ref<Engine::Transform> Point_Top_Center;
        Engine::Vector3 Top_Center;
        Engine::Ref<Engine::Transform> Point_Down_Center;
        Engine::Vector3 Down_Center;
        Engine::Ref<Engine::Transform> Point_Rigth_Center;
        Engine::Vector3 Rigth_Center;
        Engine::Ref<Engine::Transform> Point_Left_Center;
        Engine::Vector3 Left_Center;

        // The positions are computed, so only the markers are set in scene files.
        template <class V>
        void Reflect(V& v) {
            v.Field("Point_Top_Left", Point_Top_Left);
            v.Field("Point_Top_Right", Point_Top_Right);
            v.Field("Point_Down_Left", Point_Down_Left);
            v.Field("Point_Down_Right", Point_Down_Right);
            v.Field("Point_Top_Center", Point_Top_Center);
            v.Field("Point_Down_Center", Point_Down_Center);
            v.Field("Point_Rigth_Center", Point_Rigth_Center);
            v.Field("Point_Left_Center", Point_Left_Center);
        }
    };

    Engine::Ref<Engine::Camera> _camera;
    rootGuiElements RootGuiElements;

    template <class V>
    void Reflect(V& v) {
        v.Field("_camera", _camera);
        v.Field("RootGuiElements", RootGuiElements);
    }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Place();

    float _orthographicSize = 0;
    float _screenHeight = 0;
    float _screenWidth = 0;
};

}  // namespace Project::UI
