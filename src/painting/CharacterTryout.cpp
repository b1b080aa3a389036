#include "painting/CharacterTryout.h"

#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "painting/VV.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

using Project::Core::ModelPreset;

// Every flag of the record set, so no tutorial step holds a part back.
void FinishTutorialInMemory() {
    Project::Core::TutorialPrefs& tutorial = Project::Core::PrefsData::Instance()->Tutorial();
    tutorial.IsTutorEnded = true;
    tutorial.IsColor1Select = true;
    tutorial.IsColor2Select = true;
    tutorial.IsSwipeEnded = true;
    tutorial.IsChangeBackEnded = true;
}

std::unique_ptr<ModelPreset> InPose(const ModelPreset& preset, int pose) {
    auto copy = std::make_unique<ModelPreset>();
    copy->Name = preset.Name;
    copy->Description = preset.Description;
    copy->Id = preset.Id;
    copy->Sprite = preset.Sprite;
    copy->PhotoFrame = preset.PhotoFrame;
    copy->ItemPrefab = preset.ItemPrefab;
    copy->CharacterModel = preset.CharacterModel;
    copy->Pose = static_cast<Project::Core::PoseType>(pose);
    copy->MusicClips = preset.MusicClips;
    return copy;
}

}  // namespace

bool CharacterTryout::Begin(const std::string& name, int pose, std::string* error) {
    VV* vv = VV::Current();
    if (!vv) return *error = "the scene has no painting viewer to show \"" + name + "\"", false;
    if (!Project::Core::PresetsData::IsAlive()) return *error = "the presets are not loaded", false;
    ModelPreset* exact = nullptr;
    ModelPreset* first = nullptr;
    for (const Engine::Ref<ModelPreset>& preset :
         Project::Core::PresetsData::Instance()->Models()) {
        if (!preset || preset->CharacterName() != name) continue;
        if (!first) first = preset.get();
        if (!exact && int(preset->Pose) == pose) exact = preset.get();
    }
    if (!first) return *error = "no preset shows the character \"" + name + "\"", false;

    auto* tryout = vv->gameObject()->AddComponent<CharacterTryout>();
    if (exact) {
        tryout->preset_ = exact;
    } else {
        tryout->ownPreset_ = InPose(*first, pose);
        tryout->preset_ = tryout->ownPreset_.get();
    }
    if (!vv->UIPaintingController) vv->UIPaintingController = tryout;
    FinishTutorialInMemory();
    return true;
}

float CharacterTryout::CloseTime() const {
    const VV* vv = VV::Current();
    return vv && vv->selectIndex >= 0 ? Engine::Time::time() : closeTime_;
}

void CharacterTryout::OnBtnClosePalette() {
    closeTime_ = Engine::Time::time();
}

void CharacterTryout::OnEnable() {
    closeTime_ = Engine::Time::time();
}

void CharacterTryout::Update() {
    // The viewer makes its characters in its Start, which has run before any Update.
    if (shown_) return;
    shown_ = true;
    if (VV* vv = VV::Current(); vv && preset_) vv->ShowCharacterByPreset(preset_.get());
}

void CharacterTryout::LateUpdate() {
    VV* vv = VV::Current();
    if (!vv) return;
    // The viewer's update has run its win check by now.
    const bool started = vv->isPlaing && !celebrating_;
    celebrating_ = vv->isPlaing;
    if (!started || vv->selectIndex < 0) return;
    vv->ResetSelectedObject();
    OnBtnClosePalette();
}
