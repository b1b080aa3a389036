#pragma once
// PaintingView: the painting screen's widgets. All are set on the scene object but
// `TutorialButtonSize`; any may be left empty and is then skipped.
//
//   UIMainMenuController    the main menu, which shows the library when the child leaves
//   CharacterModel          the painting viewer (the live one, VV::Current(), when empty)
//   Palette                 the palette panel; the palette counts as open while it is active
//   PaletteColors           the palette's colour dots, given the shipped colours (Palette) in
//                           order at creation; each dot's colour is the paint it applies
//   PresetRoot              the row of layer toggles
//   PresetToggle            the layer toggles, toggle i choosing layer i (five)
//   PresetColor             per layer toggle, the swatch showing that layer's current colour
//   PresetTutorialBacklight the tutorial's highlights of layer toggles 0 and 1
//   PalletCloseState        the palette's close button, shown while nothing was applied
//   PalleteConfirmState     the palette's confirm button, shown instead once a colour was
//   IconsCamRotate          one icon per camera mode, on the camera-mode button
//   ButtonRevert, ButtonPhoto, ButtonCamMode, ButtonChangeBG
//                           buttons kept from the child until the tutorial ends
//   ButtonEndAnim           the win-animation button, shown once the painting is complete
//   TutorialIconPointer     the tutorial's pointing hand (its origin is where the finger points)
//   TutorialIconSwipe       the tutorial's swipe hint
//   TutorialColor1, TutorialColor2
//                           the two palette dots the tutorial asks for, in that order
//   TutorialColor1Backlight, TutorialColor2Backlight, TutorialConfirmBacklight
//                           the tutorial's highlights of those dots and of the confirm button
//   ScreenshotCanvas        the overlay shown while a photo is taken
//   ScrenshotCameras        the cameras a photo renders (the viewer's camera when empty)
#include <vector>

#include "app/UIView.h"
#include "painting/VV.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/ToggleButton.h"

namespace Project::UI {

class MainMenuController;

// An icon of the camera-mode button and the mode it stands for.
struct IconCamRotate {
    Engine::Ref<Engine::GameObject> Icon;
    ::VV::CameraRotateMode Mode = ::VV::CameraRotateMode::Orbital;

    template <class V>
    void Reflect(V& v) {
        v.Field("Icon", Icon);
        v.Field("Mode", Mode);
    }
};

class PaintingView : public UIView {
public:
    Engine::Ref<MainMenuController> UIMainMenuController;
    Engine::Ref<::VV> CharacterModel;
    Engine::Ref<Engine::GameObject> Palette;
    std::vector<Engine::Ref<Engine::UI::Image>> PaletteColors;
    Engine::Ref<Engine::GameObject> PresetRoot;
    std::vector<Engine::Ref<Engine::GameObject>> PresetTutorialBacklight;
    std::vector<Engine::Ref<ToggleButton>> PresetToggle;
    std::vector<Engine::Ref<Engine::UI::Image>> PresetColor;
    Engine::Ref<Engine::GameObject> PalletCloseState;
    Engine::Ref<Engine::GameObject> PalleteConfirmState;
    std::vector<IconCamRotate> IconsCamRotate;
    Engine::Ref<Engine::UI::Button> ButtonRevert;
    Engine::Ref<Engine::UI::Button> ButtonPhoto;
    Engine::Ref<Engine::UI::Button> ButtonCamMode;
    Engine::Ref<Engine::UI::Button> ButtonChangeBG;
    Engine::Ref<Engine::GameObject> ButtonEndAnim;
    Engine::Ref<Engine::GameObject> TutorialIconPointer;
    Engine::Ref<Engine::GameObject> TutorialIconSwipe;
    Engine::Ref<Engine::UI::Image> TutorialColor1;
    Engine::Ref<Engine::UI::Image> TutorialColor2;
    Engine::Ref<Engine::GameObject> TutorialColor1Backlight;
    Engine::Ref<Engine::GameObject> TutorialColor2Backlight;
    Engine::Ref<Engine::GameObject> TutorialConfirmBacklight;
    Engine::Ref<Engine::RectTransform> TutorialButtonSize;
    Engine::Ref<Engine::GameObject> ScreenshotCanvas;
    std::vector<Engine::Ref<Engine::Camera>> ScrenshotCameras;

    // The palette's dots take the shipped colours; every layer toggle is off but the first,
    // and all are hidden until a part is selected; TutorialButtonSize is TutorialColor1's.
    void Setup();

    template <class V>
    void Reflect(V& v) {
        v.Field("UIMainMenuController", UIMainMenuController);
        v.Field("CharacterModel", CharacterModel);
        v.Field("Palette", Palette);
        v.Field("PaletteColors", PaletteColors);
        v.Field("PresetRoot", PresetRoot);
        v.Field("PresetTutorialBacklight", PresetTutorialBacklight);
        v.Field("PresetToggle", PresetToggle);
        v.Field("PresetColor", PresetColor);
        v.Field("PalletCloseState", PalletCloseState);
        v.Field("PalleteConfirmState", PalleteConfirmState);
        v.Field("IconsCamRotate", IconsCamRotate);
        v.Field("ButtonRevert", ButtonRevert);
        v.Field("ButtonPhoto", ButtonPhoto);
        v.Field("ButtonCamMode", ButtonCamMode);
        v.Field("ButtonChangeBG", ButtonChangeBG);
        v.Field("ButtonEndAnim", ButtonEndAnim);
        v.Field("TutorialIconPointer", TutorialIconPointer);
        v.Field("TutorialIconSwipe", TutorialIconSwipe);
        v.Field("TutorialColor1", TutorialColor1);
        v.Field("TutorialColor2", TutorialColor2);
        v.Field("TutorialColor1Backlight", TutorialColor1Backlight);
        v.Field("TutorialColor2Backlight", TutorialColor2Backlight);
        v.Field("TutorialConfirmBacklight", TutorialConfirmBacklight);
        v.Field("ScreenshotCanvas", ScreenshotCanvas);
        v.Field("ScrenshotCameras", ScrenshotCameras);
    }

protected:
    void Awake() override { Setup(); }
};

}  // namespace Project::UI
