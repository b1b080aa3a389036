#pragma once
// CharacterTryout: `brushling --character NAME --pose N` — the main scene's viewer shows that
// character in that pose for trying it out before any screen leads there: taps select, drags
// turn, keys paint (ViewerKeyboard). The first-run tutorial counts as finished for the run, in
// memory only (the stored tutorial record is left as it is), so every part can be selected.
//
// Until a painting screen sits behind the viewer, the tryout stands in for it with a palette
// that never covers the character: taps keep selecting while a part is selected, so a second
// tap on it lets it go, and the win sequence starts once every part is painted. The palette
// counts as closed at the moment a part is let go (CloseTime), and as just closed while one is
// selected, so the viewer's pick of a last unpainted part waits for nothing to be selected.
// When the win sequence starts, the tryout lets the painted part go, as a child closing the
// palette would, so the celebration shows the whole character.
#include <memory>
#include <string>

#include "data/ModelPreset.h"
#include "painting/PaintingScreen.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CharacterTryout : public Engine::Behaviour, public PaintingScreen {
public:
    // Sets the live viewer up to show `name` in `pose` from its first frame: the preset of that
    // character and pose (a copy of the character's first preset in that pose when none ships
    // one). Run after the presets and records have loaded and before the scene starts. False
    // with the reason when there is no viewer or no preset shows that character.
    static bool Begin(const std::string& name, int pose, std::string* error);

    // The preset shown (one of the shipped ones or the tryout's own copy).
    Project::Core::ModelPreset* Preset() const { return preset_.get(); }

    bool IsPaletteOpen() const override { return false; }
    float CloseTime() const override;
    void OnBtnOpenPalette() override {}
    void OnBtnClosePalette() override;

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    Engine::Ref<Project::Core::ModelPreset> preset_;
    std::unique_ptr<Project::Core::ModelPreset> ownPreset_;  // for a pose no preset ships
    bool shown_ = false;
    bool celebrating_ = false;
    float closeTime_ = 0;
};
