/*
 * Checks where the component puts eight markers for a given screen and orthographic camera. The
 * scene text is built from one list of names, loaded into a harness and stepped, and the markers
 * are then read back by their path under the parent. The first test goes on to change the screen
 * and the camera, stepping after each change because the markers move during a frame. The second
 * loads the same scene without a camera.
 */
#include "ui/GUI_RootPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/ScreenState.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// Each name serves as a field key behind Point_, as a child's name and in the lookups below, so a
// spelling such as Rigth_Center can't be changed in one place alone.
const char* const kMarkers[] = {"Top_Left",   "Top_Right",   "Down_Left",    "Down_Right",
                                "Top_Center", "Down_Center", "Rigth_Center", "Left_Center"};

// A camera of orthographic size 5 and the eight markers, each starting at (9, 9, 9).
std::string Scene(bool withCamera) {
    // Both lists come from the same names, so every reference finds its child. The comma goes
    // before each entry but the first, since JSON allows none at the end.
    std::string points, children;
    for (const char* m : kMarkers) {
        points +=
            std::string(points.empty() ? "" : ", ") + "\"Point_" + m + "\": \"@Markers/" + m + "\"";
        children += std::string(children.empty() ? "" : ", ") + "{\"name\": \"" + m +
                    "\", \"transform\": {\"position\": [9, 9, 9]}}";
    }
    return R"({"objects": [
        {"name": "Main Camera", "components": [{"type": "Camera", "orthographic": true,
                                                 "orthographicSize": 5}]},
        {"name": "Markers", "components": [{"type": "GUI_RootPoint", )" +
           std::string(withCamera ? R"("_camera": "@Main Camera", )" : "") +
           R"("RootGuiElements": {)" + points + R"(}}], "children": [)" + children + "]}]}";
}

Vector3 Marker(const char* name) {
    return GameObject::Find(std::string("Markers/") + name)->transform()->localPosition();
}

void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST(GUI_RootPoint, PlacesTheMarkersAtTheEdgesOfTheOrthographicView) {
    HarnessOptions o;
    o.width = 1920;
    o.height = 1080;
    Harness h(o);
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(Scene(true), "Markers.json", h.NewScene(), &error)) << error;
    h.Step();
    const float w = 1920.0f / 1080.0f * 5;  // 8.89
    ExpectNear(Marker("Top_Left"), {-w, 5, 2});
    ExpectNear(Marker("Top_Right"), {w, 5, 2});
    ExpectNear(Marker("Down_Left"), {-w, -5, 2});
    ExpectNear(Marker("Down_Right"), {w, -5, 2});
    ExpectNear(Marker("Top_Center"), {0, 5, 2});
    ExpectNear(Marker("Down_Center"), {0, -5, 2});
    // The side markers sit opposite their names.
    ExpectNear(Marker("Rigth_Center"), {-w, 0, 2});
    ExpectNear(Marker("Left_Center"), {w, 0, 2});
    EXPECT_NEAR(w, 8.89f, 5e-3f);
    auto* root = GameObject::Find("Markers")->GetComponent<Project::UI::GUI_RootPoint>();
    // The component also keeps the computed position itself, apart from the Point_Top_Left
    // reference through which it moves the marker.
    ExpectNear(root->RootGuiElements.Top_Left, {-w, 5, 2});

    // Every frame follows the screen and the camera.
    h.runtime().Service<ScreenState>()->Resize(1080, 1920);
    h.Step();
    // In portrait the half width shrinks to 0.5625 * 5 = 2.81, while the half height stays at the
    // camera's size of 5.
    ExpectNear(Marker("Top_Left"), {-1080.0f / 1920.0f * 5, 5, 2});
    root->_camera->orthographicSize = 3;
    h.Step();
    // Both extents scale with the camera: x is 0.5625 * 3 = 1.69 and y is -3.
    ExpectNear(Marker("Down_Right"), {1080.0f / 1920.0f * 3, -3, 2});
}

TEST(GUI_RootPoint, WithoutACameraLeavesTheMarkersAlone) {
    Harness h;
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(Scene(false), "Markers.json", h.NewScene(), &error)) << error;
    h.Steps(2);
    // No edge of the view lies at 9 and placed markers get z = 2, so a marker still at its start
    // was not moved.
    ExpectNear(Marker("Top_Left"), {9, 9, 9});
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

}  // namespace
