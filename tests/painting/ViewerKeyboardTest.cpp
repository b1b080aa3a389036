// Painting from the keyboard: the number keys give the palette's first nine colours to the
// selected part's current layer, and with nothing selected they paint nothing. (Tab's wrap over
// a part's layers is played on a real character by tests/replays/viewer.)
#include <gtest/gtest.h>

#include "VVTestSupport.h"
#include "painting/Palette.h"
#include "painting/ViewerKeyboard.h"

using namespace Engine;
using namespace VVTesting;

namespace {

struct Rig : ViewerRig {
    Rig() {
        FinishTutorial();
        vv->ResetColors(false);
        vv->gameObject()->AddComponent<ViewerKeyboard>();
    }
    Color Colour(const std::string& part) {
        return vv->CurMaterials[size_t(PartIndex(part))]->GetColor("_Color");
    }
};

bool Same(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(ViewerKeyboard, NumberKeysPaintTheSelectedPartWithTheirPaletteColour) {
    const KeyCode keys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                            KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6,
                            KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};
    Rig rig;
    rig.vv->SelectObject(rig.Part("Body")->gameObject());
    for (size_t i = 0; i < std::size(keys); ++i) {
        rig.h.PressKey(keys[i]);
        EXPECT_TRUE(Same(rig.Colour("Body"), Palette::Colours()[i])) << "key " << i + 1;
    }
    EXPECT_TRUE(rig.vv->isPaintingParts[size_t(rig.PartIndex("Body"))]);
    // Other parts keep their unpainted grey.
    EXPECT_TRUE(Same(rig.Colour("Hair"), rig.vv->colorDefault));
}

TEST(ViewerKeyboard, WithNothingSelectedTheKeysPaintNothingButCStillSwitchesTheCameraMode) {
    Rig rig;
    rig.h.PressKey(KeyCode::Alpha1);
    rig.h.PressKey(KeyCode::Tab);
    for (const char* part : {"Shoes", "Legs", "Body", "Hair", "Arms"})
        EXPECT_TRUE(Same(rig.Colour(part), rig.vv->colorDefault)) << part;
    EXPECT_EQ(rig.vv->LayerSelect, 0);
    for (VV::CameraRotateMode mode : {VV::CameraRotateMode::Plane, VV::CameraRotateMode::Orbital}) {
        rig.h.PressKey(KeyCode::C);
        EXPECT_EQ(rig.vv->CamRotateMode, mode);
    }
}

}  // namespace
