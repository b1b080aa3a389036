/*
 * Prepares the viewer at start and later puts a preset's character on show. Start sets the screen
 * ratio and shader values, then builds each preset's character at once or queues it, and both ways
 * store what they build in CharactersByName. ShowCharacterByPreset takes its character from that
 * map. While building is deferred it may be called before the queued job has run, so it first
 * builds the missing character itself, and the job then finds the name taken. A null entry in the
 * map marks a character that could not be built.
 */
#include <string>

#include "audio/MusicController.h"
#include "data/PresetsData.h"
#include "painting/LayerMaskExtensions.h"
#include "painting/PartMarkers.h"
#include "painting/VV.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Shader.h"

using Project::Core::ModelPreset;

namespace {

// Used for log messages only: the asset's own name, or the Name field when that is empty. The map
// of characters is keyed by CharacterName() instead.
std::string PresetName(const ModelPreset& preset) {
    return preset.name().empty() ? preset.Name : preset.name();
}

// A part counts as paintable when its object carries no UnSelectRender, and a single such part is
// enough. A character without renderers fails too.
bool HasPaintablePart(const Engine::GameObject& character) {
    for (auto* part : character.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
        if (!part->GetComponent<UnSelectRender>()) return true;
    return false;
}

// The preset's character built under `parent` and named `name`, or null with the reason.
CharacterModel* BuildCharacter(const ModelPreset& preset, const std::string& name,
                               Engine::Transform* parent, std::string* reason) {
    const Engine::Prefab* prefab = preset.CharacterModel.get();
    // The comma expression stores the reason first and then yields the null that is returned.
    if (!prefab) return *reason = "it names no character", nullptr;
    std::string error;
    Engine::GameObject* instance = Engine::SceneLoader::Instantiate(*prefab, parent, &error);
    if (!instance) return *reason = "its character could not be built: " + error, nullptr;
    auto* model = instance->GetComponent<CharacterModel>();
    if (!model || !model->Model)
        *reason = "its character \"" + name + "\" has no CharacterModel with a model";
    else if (!HasPaintablePart(*instance))
        *reason = "its character \"" + name + "\" has no paintable part";
    else {
        // Only a character that passed both checks gets the map's name and leaves by this return,
        // so the lines after this branch run for rejected ones alone.
        instance->SetName(name);
        return model;
    }
    // The rejected instance already hangs under `parent`, so it is destroyed here; otherwise it
    // would stay in the scene with nothing in CharactersByName pointing to it.
    Engine::Object::DestroyImmediate(instance);
    return nullptr;
}

// Builds the preset's character into the viewer's list once, hidden until it is shown (under the
// loading screen nobody sees it, and drawing it would cost the driver megabytes): a character
// that cannot be built is logged and listed as absent, so that it is not tried again.
void AddCharacter(VV& viewer, const ModelPreset& preset, const std::string& name) {
    // The test is for the name, not for a non-null model, so a character listed as absent also
    // ends here and its error is logged once.
    if (viewer.CharactersByName.count(name)) return;
    std::string reason;
    CharacterModel* model = BuildCharacter(preset, name, viewer.RootObject.get(), &reason);
    if (!model)
        Engine::Debug::LogError("VV: the preset \"" + PresetName(preset) +
                                "\" is left out: " + reason);
    else if (model->Model)
        model->Model->SetActive(false);
    // Runs after a failure too, when `model` is null; readers of the map must therefore test the
    // pointer as well as the key.
    viewer.CharactersByName.emplace(name, model);
}

// A window's first frames come before the characters: each is built in its turn after drawn
// frames (while the loading screen shows), or at once when a preset needs it sooner.
bool BuildsLater() {
    return Engine::Runtime::Current().resources().defersReferences();
}

}  // namespace

void VV::Start() {
    if (!camera) camera = Engine::Camera::main();
    ScreenWidth = float(Engine::Screen::width());
    ScreenHeight = float(Engine::Screen::height());
    // Height over width, so a 1080 by 2340 screen gives about 2.17. A width of zero gives 1
    // instead of a division by zero.
    ScreenRatio = ScreenWidth > 0 ? ScreenHeight / ScreenWidth : 1.0f;
    angle.assign(18, 0.0f);
    HideBackgrounds();

    using Engine::Shader;
    // The ids must be resolved before the block below, which passes six of them to the global
    // setters.
    shaderID_Saturate = Shader::PropertyToID("_Saturate");
    shaderID_Outline = Shader::PropertyToID("_Outline");
    shaderID_OutlineColor = Shader::PropertyToID("_OutlineColor");
    shaderID_RimColor = Shader::PropertyToID("_RimColor");
    shaderID_RippleOrigin = Shader::PropertyToID("_RippleOrigin");
    shaderID_RippleRadiusWidth = Shader::PropertyToID("_RippleRadiusWidth");
    shaderID_BlinkColor = Shader::PropertyToID("_BlinkColor");
    shaderID_outlineNoiseSpeed = Shader::PropertyToID("_outlineNoiseSpeed");
    shaderID_outlineNoiseTiling = Shader::PropertyToID("_outlineNoiseTiling");
    shaderID_outlineNoisePower = Shader::PropertyToID("_outlineNoisePower");
    shaderID_outlineFresnelPower = Shader::PropertyToID("_outlineFresnelPower");
    const Project::Core::DefaultSettingsPreset* settings = DefaultSettings();
    if (settings) {
        Shader::SetGlobalColor(shaderID_RimColor, settings->RimLightColor);
        Shader::SetGlobalColor(shaderID_BlinkColor, settings->BlinkColor);
        Shader::SetGlobalFloat(shaderID_outlineNoiseSpeed, settings->OutlineNoiseSpeed);
        Shader::SetGlobalFloat(shaderID_outlineNoiseTiling, settings->OutlineNoiseTiling);
        Shader::SetGlobalFloat(shaderID_outlineNoisePower, settings->OutlineNoisePower);
        Shader::SetGlobalFloat(shaderID_outlineFresnelPower, settings->OutlineFresnelPower);
    }

    // SetLayer takes a layer number, while the hit test's ray takes the whole mask, so both forms
    // are kept. Selecting a part moves it to SelectPartLayerID and resetting it moves it back to
    // CharacterLayerID.
    CharacterLayerID = LayerMaskExtensions::FirstSetLayer(CharacterLayer);
    SelectPartLayerID = LayerMaskExtensions::FirstSetLayer(SelectPart);

    auto* presets = Project::Core::PresetsData::Instance();
    for (const auto& preset : presets->Models()) {
        if (!preset) continue;
        const std::string name = preset->CharacterName();
        // The first preset with a given name wins. When building is deferred the map may not hold
        // the name yet, so presets sharing a name can each be queued; AddCharacter then drops the
        // later ones.
        if (CharactersByName.count(name)) continue;
        if (BuildsLater()) {
            // The job runs after this loop has ended, so it captures its own copy of the name and
            // tests the viewer and the preset again before using them.
            Engine::Runtime::Current().resources().deferred().Queue(
                [viewer = Engine::Ref<VV>(this), preset, name] {
                    if (viewer && preset) AddCharacter(*viewer, *preset, name);
                });
            continue;
        }
        std::string reason;
        // Unlike AddCharacter, a failure here leaves no entry, which is why ShowCharacterByPreset
        // checks for a missing name as well as for a null model.
        if (CharacterModel* model = BuildCharacter(*preset, name, RootObject.get(), &reason))
            CharactersByName.emplace(name, model);
        else
            Engine::Debug::LogError("VV: the preset \"" + PresetName(*preset) +
                                    "\" is left out: " + reason);
    }

    if (settings) outlineColor = settings->OutlineColor;
    if (CameraPivot) {
        // startRotationShip keeps the pivot's angles as the opening view, to which
        // ShowCharacterByPreset returns for each character it shows.
        rotationShip = startRotationShip = nextRotationShip = CameraPivot->localEulerAngles();
        new_View = CameraPivot;
        selectCenterPosition = nextSelectCenterPosition = CameraPivot->position();
    }
    if (CameraTransform) selectCenterPositionOffset = CameraTransform->localPosition();

    SetCurCharacterSettings();
    ResetColors(false);

    // The state is replaced before Setup because, without settings, Setup is given the state's own
    // width and radius, which must be the fresh defaults and not values left from earlier use.
    RippleStates = RippleState();
    RippleStates.Setup(settings ? settings->RippleWight : RippleStates.RippleWight,
                       settings ? settings->RippleRadius : RippleStates.RippleRadius,
                       CameraTransform ? CameraTransform->position() : Engine::Vector3::zero(), 0,
                       0);
}

void VV::ShowCharacterByPreset(ModelPreset* preset) {
    if (!preset) return;
    // Returns at once if the queued job has already dealt with this name, whether it succeeded or
    // not.
    if (BuildsLater()) AddCharacter(*this, *preset, preset->CharacterName());
    auto found = CharactersByName.find(preset->CharacterName());
    // Checked before anything on screen is touched: on failure the current character, its
    // selection and the music stay as they are.
    if (found == CharactersByName.end() || !found->second) {
        Engine::Debug::LogError("VV: the preset \"" + PresetName(*preset) +
                                "\" has no character to show");
        return;
    }

    if (auto* music = Project::Core::MusicController::Instance())
        music->PlayClips(preset->MusicClips);
    // Comes before the switch because it restores the shadows, outline, keywords and layer of the
    // part at selectIndex. It then sets selectIndex to -1, so the old index is not applied to the
    // new character's parts.
    ResetSelectedObject();
    HideCharacters();
    if (PhotoFrame) {
        PhotoFrame->sprite = Engine::Resources::PathOf(preset->PhotoFrame.get());
        Engine::Runtime::RequestRedrawOfCurrent();
    }
    CurentCharacter = found->second;
    CurrentModelPreset = preset;

    CharacterModel& character = *CurentCharacter;
    if (character.Model) character.Model->SetActive(true);
    if (character.Animator) character.Animator->SetInteger("PaintPose_ID", int(preset->Pose));

    // Undoes any turning done on the previous character, on both pivots, so that they agree with
    // rotationShip.
    rotationShip = startRotationShip;
    if (CameraPivot) CameraPivot->SetLocalEulerAngles(rotationShip);
    if (FocusCameraPivot) FocusCameraPivot->SetLocalEulerAngles(rotationShip);

    SetCurCharacterSettings();
    ResetColors(true);
    ShowBackground(0);
    StartCoroutine(UpdateFov());
}
