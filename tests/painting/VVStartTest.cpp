// The viewer's start over the shipped presets and characters, showing a character, and presets
// whose character cannot be shown.
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>
#include "VVTestSupport.h"
#include "audio/MusicController.h"

#include "data/JSON.h"
#include "data/PrefsData.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Shader.h"
#include "platform/storage/ObscuredPrefs.h"

using namespace Engine;
using namespace VVTesting;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;
using Project::Core::CharacterPrefsData;
using Project::Core::ModelPreset;
using Project::Core::PrefsData;
using Project::Core::PresetsData;

namespace {

// The viewer on the rig, started over the presets the asset folders hold.
class ShippedViewer {
public:
    // The rig only wires the scene; the viewer starts in the frame stepped at the end. The swipe
    // flag and the presets must therefore be in place before that step, or the start would find no
    // presets to build characters from.
    explicit ShippedViewer(HarnessOptions options = {}) : h(options), rig(h) {
        PrefsData::Instance()->Tutorial().IsSwipeEnded = true;
        PresetsData::Instance()->Load();
        h.Step();
    }
    VV& vv() { return *rig.vv; }
    const std::vector<Ref<ModelPreset>>& presets() { return PresetsData::Instance()->Models(); }
    // The preset of the first file whose name starts with `prefix`.
    ModelPreset* Preset(const std::string& prefix) {
        // Searching backwards from position 0 can match only at position 0, so this is a
        // starts-with test. When several names share the prefix, the first in list order is
        // returned.
        for (const auto& p : presets())
            if (p->name().rfind(prefix, 0) == 0) return p.get();
        // The failure is recorded without stopping the test, and null is returned. Callers that
        // use the preset assert it first where they need to stop cleanly.
        ADD_FAILURE() << "no preset " << prefix;
        return nullptr;
    }
    // Paints every layer of every selectable part a colour of its own; returns the count.
    void PaintEverything() {
        for (size_t i = 0; i < vv().Objects.size(); ++i) {
            // A part without a collider cannot be selected, so it keeps its colours and its flag.
            if (!vv().Colliders[i]) continue;
            vv().selectIndex = int(i);
            // Despite its name the value is used as the index of the last layer, hence the
            // inclusive loop: 2 means layers 0, 1 and 2 are painted.
            const int last = vv().GetLayerCount();
            for (int layer = 0; layer <= last; ++layer) {
                vv().LayerSelect = layer;
                // Red follows the layer and green the part, so a colour restored to the wrong
                // place shows up. Part 3, layer 2 gets (0.2, 0.06, 0.5, 1), and the blue of 0.5
                // keeps every one apart from the unpainted grey of 0.75.
                vv().SetColor(Color(0.1f * float(layer), 0.02f * float(i), 0.5f, 1));
            }
        }
        // Index -1 means that no part is selected, so the painting loop leaves no selection behind
        // for the checks that follow.
        vv().selectIndex = -1;
        vv().LayerSelect = 0;
    }

    // Must stay declared before the rig: the rig is constructed from this harness and keeps a
    // reference to it, and members are destroyed in reverse order, so the harness outlives the
    // rig.
    Harness h;
    ViewerRig rig;
};

// Reads a global back through the same name-to-id lookup the shaders use. Scalars are compared
// through the x component of the returned vector.
Vector4 Global(const char* name) {
    return Shader::GetGlobalVector(Shader::PropertyToID(name));
}

// Puts a colour in the form the globals are read in, so that the two can be compared exactly,
// without a tolerance.
Vector4 Of(const Color& c) {
    return Vector4(c.r, c.g, c.b, c.a);
}

// Checks the state one frame after the start, before anything is shown: globals taken from the
// settings, one instance per distinct model, and the camera values the viewer later moves from.
TEST(VVStart, StartsOverTheShippedPresetsWithOneInstancePerModel) {
    ShippedViewer s;
    VV& vv = s.vv();
    const auto* settings = PresetsData::Instance()->DefaultSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_GE(s.presets().size(), 12u);

    EXPECT_EQ(Global("_RimColor"), Of(settings->RimLightColor));
    EXPECT_EQ(Global("_BlinkColor"), Of(settings->BlinkColor));
    EXPECT_EQ(Global("_outlineNoiseSpeed").x, settings->OutlineNoiseSpeed);
    EXPECT_EQ(Global("_outlineNoiseTiling").x, settings->OutlineNoiseTiling);
    EXPECT_EQ(Global("_outlineNoisePower").x, settings->OutlineNoisePower);
    EXPECT_EQ(Global("_outlineFresnelPower").x, settings->OutlineFresnelPower);
    EXPECT_EQ(vv.shaderID_RippleOrigin, Shader::PropertyToID("_RippleOrigin"));
    EXPECT_EQ(vv.shaderID_outlineFresnelPower, Shader::PropertyToID("_outlineFresnelPower"));
    EXPECT_EQ(vv.CharacterLayerID, LayerMask::NameToLayer("Character"));
    EXPECT_EQ(vv.SelectPartLayerID, LayerMask::NameToLayer("Selection"));
    EXPECT_TRUE(SameColor(vv.outlineColor, settings->OutlineColor));

    // The set collapses presets that name the same character, so its size is the number of
    // instances expected. Two poses of one model count once here but twice in the preset list.
    std::set<std::string> models;
    for (const auto& preset : s.presets())
        models.insert(preset->CharacterName());
    EXPECT_LT(models.size(), s.presets().size()) << "the shipped presets share models";
    ASSERT_EQ(vv.CharactersByName.size(), models.size());
    // Together with the map size this rules out a duplicate instance: a second copy under the same
    // name would replace the map entry but still add a child to the root.
    EXPECT_EQ(s.rig.root->transform()->childCount(), int(models.size()));
    for (const auto& [name, character] : vv.CharactersByName) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(models.count(name));
        ASSERT_TRUE(character);
        EXPECT_EQ(character->gameObject()->name(), name);
        EXPECT_EQ(character->transform()->parent(), s.rig.root->transform());
    }
    EXPECT_TRUE(s.h.log().Texts(LogLevel::Error).empty());

    EXPECT_EQ(vv.angle.size(), 18u);
    EXPECT_FLOAT_EQ(vv.ScreenWidth, 1280);
    // The ratio is height over width, 800 / 1280 = 0.625, not the more usual width over height.
    EXPECT_FLOAT_EQ(vv.ScreenRatio, 800.0f / 1280.0f);
    // The expected angles are read back from the pivot instead of written as the rig's (10, 20,
    // 0). Current, start and next rotation must agree with them, so the camera has nowhere to turn
    // at first.
    const Vector3 pivotAngles = vv.CameraPivot->localEulerAngles();
    EXPECT_EQ(vv.rotationShip, pivotAngles);
    EXPECT_EQ(vv.startRotationShip, pivotAngles);
    EXPECT_EQ(vv.nextRotationShip, pivotAngles);
    EXPECT_EQ(vv.new_View.get(), vv.CameraPivot.get());
    // These are the rig's own numbers: the pivot stands at (0, 1, 0) and the camera sits 6 units
    // behind it in local space.
    EXPECT_EQ(vv.selectCenterPosition, Vector3(0, 1, 0));
    EXPECT_EQ(vv.nextSelectCenterPosition, Vector3(0, 1, 0));
    EXPECT_EQ(vv.selectCenterPositionOffset, Vector3(0, 0, -6));
    const Vector3 cameraAt = vv.CameraTransform->position();
    EXPECT_EQ(vv.RippleStates.RippleOrigin, Vector4(cameraAt.x, cameraAt.y, cameraAt.z, 0));
    EXPECT_FLOAT_EQ(vv.RippleStates.RippleWight, settings->RippleWight);
    EXPECT_FLOAT_EQ(vv.RippleStates.RippleRadius, settings->RippleRadius);
    EXPECT_FLOAT_EQ(vv.RippleStates.RippleOpenValue, 0);
    EXPECT_FLOAT_EQ(vv.RippleStates.WeitTimer, 0);
    for (GameObject* background : s.rig.backgrounds)
        EXPECT_FALSE(background->activeSelf());

    // Every character is still shown, so the first list holds all their parts.
    size_t parts = 0;
    for (const auto& [name, character] : vv.CharactersByName)
        parts += character->gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>().size();
    EXPECT_EQ(vv.Objects.size(), parts);
}

// A window draws its first frames before the characters: each is built in its turn of the
// deferred loads, or at once when a preset wants it first, and stays hidden until shown.
TEST(VVStart, DeferringLoadsBuildsEachCharacterInItsTurnOrWhenShown) {
    // The harness is built by hand because deferring has to be switched on before the rig's first
    // frame, while ShippedViewer steps that frame in its constructor.
    Harness h;
    h.runtime().resources().SetDeferReferences(true);
    ViewerRig rig(h);
    PrefsData::Instance()->Tutorial().IsSwipeEnded = true;
    PresetsData::Instance()->Load();
    h.Step();
    VV& vv = *rig.vv;
    EXPECT_TRUE(vv.CharactersByName.empty()) << "nothing built in the first frame";
    EXPECT_EQ(rig.root->transform()->childCount(), 0);

    ModelPreset* shown = nullptr;
    std::set<std::string> models;
    for (const auto& preset : PresetsData::Instance()->Models()) {
        models.insert(preset->CharacterName());
        // Any preset would do as long as it is wanted before its turn; the assertion after the
        // loop guards against the prefix matching nothing.
        if (preset->name().rfind("05_", 0) == 0) shown = preset.get();
    }
    ASSERT_NE(shown, nullptr);
    vv.ShowCharacterByPreset(shown);
    ASSERT_TRUE(vv.CurentCharacter);
    EXPECT_EQ(vv.CurentCharacter->gameObject()->name(), shown->CharacterName());
    // Showing builds only the model it needs, so the map goes from empty to exactly one entry
    // while the other loads still wait.
    EXPECT_EQ(vv.CharactersByName.size(), 1u);
    EXPECT_FALSE(vv.Objects.empty());

    DeferredAssets& deferred = h.runtime().resources().deferred();
    // Runs the queue until it reports nothing left. The turn of the character already shown comes
    // up too, and must reuse the existing instance; the child count below would be one too high
    // otherwise.
    while (deferred.LoadNext()) {
    }
    ASSERT_EQ(vv.CharactersByName.size(), models.size());
    EXPECT_EQ(rig.root->transform()->childCount(), int(models.size())) << "each built once";
    for (const auto& [name, character] : vv.CharactersByName) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(character);
        // Characters built after the show must come up hidden, so exactly the current one is
        // active.
        EXPECT_EQ(character->Model->activeInHierarchy(), character == vv.CurentCharacter);
    }
    // One more frame shows that the finished loads do not change the shown character or log an
    // error later.
    h.Step();
    EXPECT_EQ(vv.CurentCharacter->gameObject()->name(), shown->CharacterName());
    EXPECT_TRUE(h.log().Texts(LogLevel::Error).empty());
}

TEST(VVStart, AMissingCameraFallsBackToTheMainOne) {
    Harness h;
    ViewerRig rig(h);
    // Cleared after the rig has assigned it and before the first frame, which is when the viewer
    // starts and has to find a replacement.
    rig.vv->camera = nullptr;
    h.Step();
    EXPECT_EQ(rig.vv->camera.get(), Camera::main());
    // Needed beside the equality above, which would also hold if both sides were null.
    EXPECT_TRUE(rig.vv->camera);
}

// One viewer goes through all presets in turn, so each show also has to clear what the preset
// before it left behind.
TEST(VVStart, ShowingEachShippedPreset) {
    ShippedViewer s;
    VV& vv = s.vv();
    for (const auto& presetRef : s.presets()) {
        ModelPreset& preset = *presetRef;
        SCOPED_TRACE(preset.name());
        // A selection is faked so that the reset to -1 and -2 checked below has something to undo.
        vv.selectIndex = 0;
        vv.selectOldIndex = 0;
        vv.ChangeBackground();
        vv.ChangeBackground();

        // A negative value marks the framing as not yet done. Without it the value from the preset
        // before would satisfy the wait at the end of the loop at once.
        vv.defaultFovCharacter = -1;

        vv.ShowCharacterByPreset(&preset);

        CharacterModel* character = vv.CharactersByName.at(preset.CharacterName()).get();
        EXPECT_EQ(vv.CurentCharacter.get(), character);
        EXPECT_EQ(vv.CurrentModelPreset.get(), &preset);
        // Walks every built character, so a model left visible from the preset before fails here
        // under its own name.
        for (const auto& [name, other] : vv.CharactersByName)
            EXPECT_EQ(other->Model->activeInHierarchy(), other.get() == character) << name;
        EXPECT_EQ(character->Animator->GetInteger("PaintPose_ID"), int(preset.Pose));
        EXPECT_EQ(Project::Core::MusicController::Instance()->currentClips, preset.MusicClips);
        EXPECT_EQ(s.rig.photoFrame->sprite, Resources::PathOf(preset.PhotoFrame.get()));
        EXPECT_FALSE(s.rig.photoFrame->sprite.empty());
        EXPECT_EQ(vv.curentBackground, 0);
        EXPECT_TRUE(s.rig.backgrounds[0]->activeSelf());
        EXPECT_FALSE(s.rig.backgrounds[1]->activeSelf());
        EXPECT_FALSE(s.rig.backgrounds[2]->activeSelf());
        // After a show nothing is selected, and the old index is -2, so the two differ even though
        // neither points to a part.
        EXPECT_EQ(vv.selectIndex, -1);
        EXPECT_EQ(vv.selectOldIndex, -2);
        EXPECT_EQ(vv.CameraPivot->localEulerAngles(), vv.FocusCameraPivot->localEulerAngles());

        // The viewer's lists follow the order of this search. One index therefore names the same
        // part in Objects, Colliders and isPaintingParts, which the loop below relies on.
        const auto renderers =
            character->gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>();
        ASSERT_EQ(vv.Objects.size(), renderers.size());
        // Checked before the tutorial index is used to read the colliders, which would run past
        // the end on a character with too few parts.
        ASSERT_GT(renderers.size(), size_t(vv.tutorialIndex));
        EXPECT_TRUE(vv.Colliders[size_t(vv.tutorialIndex)]) << "the tutorial part is paintable";
        for (size_t i = 0; i < renderers.size(); ++i) {
            EXPECT_EQ(vv.Objects[i].get(), renderers[i]);
            const bool selectable = !renderers[i]->GetComponent<UnSelectRender>();
            EXPECT_EQ(bool(vv.Colliders[i]), selectable) << renderers[i]->gameObject()->name();
            EXPECT_EQ(renderers[i]->gameObject()->GetComponents<MeshCollider>().size(),
                      selectable ? 1u : 0u);
            // Parts that cannot be selected count as painted from the start; otherwise no amount
            // of painting could complete a character that has one.
            EXPECT_EQ(bool(vv.isPaintingParts[i]), !selectable) << "never stored: unpainted";
            if (!selectable) continue;
            // Never stored: every layer the part has shows the unpainted grey.
            Material* material = renderers[i]->material();
            // The material's float holds the index of the last layer, not a count, so a value of 0
            // still means one layer to check.
            const int last = int(material->GetFloat("_LayerColor"));
            for (int layer = 0; layer <= last; ++layer)
                EXPECT_TRUE(SameColor(material->GetColor(VV::ColorProperties[size_t(layer)]),
                                      Color(0.75f, 0.75f, 0.75f, 0.75f)))
                    << renderers[i]->gameObject()->name() << " layer " << layer;
        }
        EXPECT_FALSE(vv.IsChangePainting());

        vv.ChangeBackground();
        EXPECT_EQ(vv.curentBackground, 1) << "the first change after a show";
        EXPECT_TRUE(s.h.StepUntil([&] { return vv.defaultFovCharacter > 0; }, 3))
            << "the whole-character framing runs";
    }
    EXPECT_TRUE(s.h.log().Texts(LogLevel::Error).empty());
}

// The instance is shared but the pose belongs to the preset, so a second show must set the
// animator again although the character object does not change.
TEST(VVStart, PresetsSharingAModelShareItsInstanceWithTheirOwnPose) {
    ShippedViewer s;
    VV& vv = s.vv();
    ModelPreset* hello = s.Preset("01_");
    ModelPreset* wave = s.Preset("02_");
    ASSERT_TRUE(hello && wave);
    ASSERT_EQ(hello->CharacterName(), wave->CharacterName());
    ASSERT_NE(hello->Pose, wave->Pose);

    vv.ShowCharacterByPreset(hello);
    CharacterModel* first = vv.CurentCharacter.get();
    EXPECT_EQ(first->Animator->GetInteger("PaintPose_ID"), int(hello->Pose));
    vv.ShowCharacterByPreset(wave);
    EXPECT_EQ(vv.CurentCharacter.get(), first);
    EXPECT_EQ(first->Animator->GetInteger("PaintPose_ID"), int(wave->Pose));
}

TEST(VVStart, AStoredPaintingComesBackOnShowAndCompletingItWins) {
    ShippedViewer s;
    VV& vv = s.vv();
    ModelPreset* fairy = s.Preset("01_");
    ModelPreset* fairyWave = s.Preset("02_");
    ModelPreset* other = s.Preset("03_");
    ASSERT_TRUE(fairy && fairyWave && other);

    vv.ShowCharacterByPreset(fairy);
    s.PaintEverything();
    EXPECT_TRUE(vv.isPaintingComplie());
    EXPECT_TRUE(vv.IsChangePainting());
    // Colours are copied by value before any other show, because showing another preset of the
    // same model writes to the same parts.
    std::vector<Renderer*> renderers;
    std::vector<std::vector<Color>> painted;
    for (auto& part : vv.Objects) {
        renderers.push_back(part.get());
        std::vector<Color> layers;
        for (const std::string& property : VV::ColorProperties)
            layers.push_back(part->material()->GetColor(property));
        painted.push_back(layers);
    }
    CharacterPrefsData& record =
        PrefsData::Instance()->Characters().ByName[fairy->StoredColorsKey()];
    // Stores the painting directly, in place of a save by the viewer. IsChangePainting compares
    // what is shown with the record, so it turns false without any change to the viewer itself.
    record.Set(renderers, vv.isPaintingParts);
    EXPECT_FALSE(vv.IsChangePainting());

    // Another model is shown first, then the other pose of the same model. That pose has a
    // different storage key and no record, so it resets the shared parts, and the colours found
    // afterwards can only come from the record.
    vv.ShowCharacterByPreset(other);
    vv.ShowCharacterByPreset(fairyWave);
    EXPECT_FALSE(vv.isPaintingComplie()) << "the other pose has a painting of its own";
    vv.ShowCharacterByPreset(fairy);

    ASSERT_EQ(vv.Objects.size(), painted.size());
    for (size_t i = 0; i < vv.Objects.size(); ++i)
        for (size_t k = 0; k < VV::ColorProperties.size(); ++k)
            EXPECT_TRUE(SameColor(vv.Objects[i]->material()->GetColor(VV::ColorProperties[k]),
                                  painted[i][k]))
                << vv.Objects[i]->gameObject()->name() << " " << VV::ColorProperties[k];
    EXPECT_EQ(vv.isPaintingParts, record.IsPaintingParts);
    EXPECT_FALSE(vv.IsChangePainting());
    EXPECT_TRUE(vv.isPaintingComplie());
    EXPECT_FALSE(vv.isPlaing) << "a show lets the win sequence play";

    // The painting is already complete here, so the open palette is the one thing that holds the
    // win sequence back during these frames.
    s.rig.screen->open = true;
    s.h.Steps(3);
    EXPECT_FALSE(vv.isPlaing) << "not while the palette is open";
    s.rig.screen->open = false;
    // Closing the palette is enough to start the sequence: the animator has to reach its Win state
    // within the limit, and the timeline plays with it.
    EXPECT_TRUE(s.h.StepUntil(
        [&] { return vv.CurentCharacter->Animator->GetCurrentStateInfo(0).IsName("Win"); }, 60));
    EXPECT_TRUE(vv.isPlaing);
    EXPECT_EQ(s.rig.director->state(), PlayState::Playing);
}

TEST(VVStart, AStoredPaintingOfAnotherPartCountOpensWithDefaults) {
    ShippedViewer s;
    VV& vv = s.vv();
    ModelPreset* fairy = s.Preset("01_");
    vv.ShowCharacterByPreset(fairy);
    CharacterPrefsData record;
    std::vector<Renderer*> renderers;
    for (auto& part : vv.Objects)
        renderers.push_back(part.get());
    // One renderer fewer makes the record disagree with the character in both its colours and its
    // flags.
    renderers.pop_back();
    // All flags are true on purpose: if any of the record were used, selectable parts would appear
    // painted and the check below would fail.
    record.Set(renderers, std::vector<bool>(renderers.size(), true));
    PrefsData::Instance()->Characters().ByName[fairy->StoredColorsKey()] = record;

    vv.ShowCharacterByPreset(fairy);

    for (size_t i = 0; i < vv.Objects.size(); ++i)
        EXPECT_EQ(bool(vv.isPaintingParts[i]), !vv.Colliders[i]);
    // Opening with defaults does not count as a change, although the stored record differs from
    // what is shown.
    EXPECT_FALSE(vv.IsChangePainting());
    vv.selectIndex = vv.tutorialIndex;
    // The check comes before each colour, so it covers every partly painted state. With layers 0
    // to 2 it runs after zero, one and two layers are done; only the third colour makes the part
    // painted.
    for (int layer = 0; layer <= vv.GetLayerCount(); ++layer) {
        EXPECT_FALSE(vv.IsChangePainting()) << "layer " << layer << " not painted yet";
        vv.LayerSelect = layer;
        vv.SetColor(Color::red());
    }
    EXPECT_TRUE(vv.isPaintingParts[size_t(vv.tutorialIndex)]);
    EXPECT_TRUE(vv.IsChangePainting());
}

// The viewer as a scene file sets it up: every field by reference, the layers as masks.
TEST(VVStart, TheViewerLoadsFromASceneFileAndShowsACharacter) {
    Harness h;
    h.NewScene();
    PresetsData::Instance()->Load();
    // References are written as "@" and the object's name, with a slash to reach a child. The
    // masks are plain numbers with one bit each: 256 is 1 << 8 and 512 is 1 << 9.
    const std::string scene = R"({"objects": [
      {"name": "CameraPivot", "transform": {"position": [0, 1, 0], "rotation": [10, 0, 0]},
       "children": [{"name": "Camera", "transform": {"position": [0, 0, -6]},
                     "components": [{"type": "Camera"}]}]},
      {"name": "FocusPivot", "children": [{"name": "Ghost"}]},
      {"name": "Characters"},
      {"name": "Meadow"}, {"name": "Beach"},
      {"name": "Sparkle", "components": [{"type": "ParticleSystem"}]},
      {"name": "CutScene", "components": [{"type": "PlayableDirector"}]},
      {"name": "Frame", "rect": {}, "components": [{"type": "Image"}]},
      {"name": "Viewer", "components": [{"type": "VV",
        "CameraPivot": "@CameraPivot", "CameraTransform": "@CameraPivot/Camera",
        "camera": "@CameraPivot/Camera", "Backgrounds": ["@Meadow", "@Beach"],
        "FocusCameraPivot": "@FocusPivot", "FocusGhostCameraTransform": "@FocusPivot/Ghost",
        "MagicPaint": ["@Sparkle"], "CutScene": "@CutScene", "CharacterLayer": 256,
        "SelectPart": 512, "RootObject": "@Characters", "selectIndex": -1, "selectType": 10,
        "LayerSelect": 0, "PhotoFrame": "@Frame"}]}]})";
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(scene, "ViewerScene", SceneManager::GetActiveScene(), &error))
        << error;
    VV* vv = VV::Current();
    ASSERT_NE(vv, nullptr);
    EXPECT_EQ(vv->Backgrounds.size(), 2u);
    EXPECT_EQ(vv->MagicPaint.size(), 1u);
    // Loading fills the fields, but the viewer starts in this frame; the layer numbers and
    // characters checked below do not exist before it.
    h.Step();

    // The layer number is the position of the mask's bit, so 256 gives 8 and 512 gives 9.
    EXPECT_EQ(vv->CharacterLayerID, 8);
    EXPECT_EQ(vv->SelectPartLayerID, 9);
    EXPECT_EQ(vv->RootObject->childCount(), int(vv->CharactersByName.size()));
    EXPECT_FALSE(vv->CharactersByName.empty());
    vv->ShowCharacterByPreset(PresetsData::Instance()->Models().front().get());
    EXPECT_TRUE(vv->CurentCharacter);
    // Finding by name serves as the test for being active: the show turns on the first background
    // and leaves the second off.
    EXPECT_TRUE(GameObject::Find("Meadow"));
    EXPECT_FALSE(GameObject::Find("Beach"));
    h.Steps(3);
    EXPECT_TRUE(h.log().Texts(LogLevel::Error).empty());
}

// A stored text as the characters record loads it from the store, damaged in some parts:
// those parts show their defaults with one line each, the rest of the painting comes back,
// and the record of another character stored after it is whole.
TEST(VVStart, AStoredTextWithDamagedPartsRestoresTheRest) {
    ShippedViewer s;
    VV& vv = s.vv();
    ModelPreset* fairy = s.Preset("01_");
    ModelPreset* princess = s.Preset("03_");
    vv.ShowCharacterByPreset(princess);
    s.PaintEverything();
    auto& characters = PrefsData::Instance()->Characters();
    // Takes its renderers and flags from whatever the viewer shows at the moment, so it must be
    // called while the given preset is still the shown one.
    auto store = [&](const ModelPreset& preset) {
        std::vector<Renderer*> renderers;
        for (auto& part : vv.Objects)
            renderers.push_back(part.get());
        characters.ByName[preset.StoredColorsKey()].Set(renderers, vv.isPaintingParts);
    };
    store(*princess);
    vv.ShowCharacterByPreset(fairy);
    s.PaintEverything();
    store(*fairy);
    // A copy, because the records are cleared and loaded again before it is compared.
    const CharacterPrefsData princessPainting = characters.ByName.at(princess->StoredColorsKey());
    // The damaged record has to come before the whole one in key order, or the test would not show
    // that reading goes on past the damage.
    ASSERT_LT(fairy->StoredColorsKey(), princess->StoredColorsKey()) << "stored first";

    std::vector<size_t> paintable;
    for (size_t i = 0; i < vv.Objects.size(); ++i)
        if (vv.Colliders[i]) paintable.push_back(i);
    ASSERT_GE(paintable.size(), 4u);
    // The ordered variant keeps the keys as they were written, so the edited text still has the
    // fairy's record first.
    auto tree = nlohmann::ordered_json::parse(Project::Core::JSON::Write(characters));
    auto& entries = tree["ByName"][fairy->StoredColorsKey()]["ObjectsColors"];
    // Four different kinds of damage, one per part: text among the numbers, too few numbers, text
    // in place of the colour, and a number in place of the whole part.
    entries[paintable[0]]["ByProperty"]["_Color"][0] = "NaN";
    entries[paintable[1]]["ByProperty"]["_Color"] = {0.5, 0.5};
    entries[paintable[2]]["ByProperty"]["_Color"] = "red";
    entries[paintable[3]] = 7;
    // Drops the last part's colours only; nothing else in the record is shortened. Unlike a record
    // made for fewer parts, this one must still restore the parts that remain.
    entries.erase(entries.size() - 1);
    ObscuredPrefs::SetString("Characters", tree.dump());
    // Clearing first makes sure that what is found after loading was read from the stored text and
    // not left in memory.
    characters.ByName.clear();
    characters.Load();
    ASSERT_EQ(characters.ByName.count(princess->StoredColorsKey()), 1u);
    EXPECT_EQ(characters.ByName.at(princess->StoredColorsKey()), princessPainting);
    // Drops anything logged while loading, so the lines counted below come from the two shows
    // alone.
    s.h.log().Clear();

    vv.ShowCharacterByPreset(princess);
    vv.ShowCharacterByPreset(fairy);

    const size_t last = vv.Objects.size() - 1;
    std::set<size_t> damaged(paintable.begin(), paintable.begin() + 4);
    // The last part has lost its colours too, but it counts as damaged only if it can be painted.
    // The set also keeps it from counting twice when it is one of the first four.
    if (vv.Colliders[last]) damaged.insert(last);
    for (size_t i : paintable) {
        SCOPED_TRACE(vv.Objects[i]->gameObject()->name());
        Material* material = vv.Objects[i]->material();
        if (damaged.count(i)) {
            EXPECT_FALSE(vv.isPaintingParts[i]);
            EXPECT_TRUE(SameColor(material->GetColor("_Color"), Color(0.75f, 0.75f, 0.75f, 0.75f)));
        } else {
            EXPECT_TRUE(vv.isPaintingParts[i]);
            // This is the colour PaintEverything gave layer 0, where red is 0. Part 5, for
            // example, must come back as (0, 0.1, 0.5, 1).
            EXPECT_TRUE(
                SameColor(material->GetColor("_Color"), Color(0, 0.02f * float(i), 0.5f, 1)));
        }
    }
    const auto errors = s.h.log().Texts(LogLevel::Error);
    EXPECT_EQ(errors.size(), damaged.size());
    // The key is searched with its quotes, so a longer key that merely contains it does not match.
    for (const std::string& line : errors)
        EXPECT_NE(line.find("\"" + fairy->StoredColorsKey() + "\""), std::string::npos) << line;
    EXPECT_TRUE(vv.IsChangePainting()) << "what is shown is not what is stored";

    vv.ShowCharacterByPreset(princess);
    EXPECT_FALSE(vv.IsChangePainting()) << "the other painting came back whole";
    EXPECT_TRUE(vv.isPaintingComplie());
}

// Presets whose character cannot be shown are left out, each named once; the rest work.
TEST(VVStart, PresetsWithoutAShowableCharacterAreLeftOut) {
    HarnessOptions options;
    options.extraAssetRoots = {Harness::FixturesDir() + "/Damaged/BrokenPresets"};
    ShippedViewer s(options);
    VV& vv = s.vv();

    const auto errors = s.h.log().Texts(LogLevel::Error);
    // Counts log lines, not occurrences: the comparison adds 1 for a line that holds the text,
    // however often it appears there.
    auto count = [&](const std::string& text) {
        int n = 0;
        for (const std::string& line : errors)
            n += line.find(text) != std::string::npos;
        return n;
    };
    const char* leftOut[] = {"90_NoCharacter", "91_MissingGltf", "92_NoCharacterModel",
                             "93_NothingPaintable", "94_NoParts"};
    for (const char* name : leftOut) {
        SCOPED_TRACE(name);
        EXPECT_EQ(count("VV: the preset \"" + std::string(name) + "\" is left out"), 1);
        EXPECT_NE(s.Preset(name), nullptr) << "the preset itself loaded";
    }
    EXPECT_EQ(count("95_MissingPrefab"), 1) << "a preset naming no file does not load";
    for (const auto& preset : s.presets())
        EXPECT_EQ(preset->name().rfind("95_", 0), std::string::npos);
    for (const char* name : {"Ghost", "Loose", "Statue", "Empty", ""})
        EXPECT_FALSE(vv.CharactersByName.count(name)) << name;
    std::set<std::string> shipped;  // the characters of the presets that are not the broken ones
    // Tells the fixtures apart by their leading 9, so a shipped preset whose name starts with 9
    // would be left out of the count.
    for (const auto& preset : s.presets())
        if (preset->name().rfind("9", 0) != 0) shipped.insert(preset->CharacterName());
    EXPECT_EQ(vv.CharactersByName.size(), shipped.size());
    // A character given up halfway would stay behind as an extra child of the root, even though
    // the map has no entry for it.
    EXPECT_EQ(s.rig.root->transform()->childCount(), int(shipped.size()))
        << "nothing half-built is left";

    ModelPreset* good = s.Preset("03_");
    vv.ShowCharacterByPreset(good);
    const size_t parts = vv.Objects.size();
    // Moves the background to 1, because a show that goes through puts it back to 0. A refused
    // show must leave it at 1, which the loop checks.
    vv.ChangeBackground();
    s.h.log().Clear();
    for (const char* name : leftOut) {
        SCOPED_TRACE(name);
        // A refused show must change nothing: character, preset, parts, background and music all
        // stay those of the good preset.
        vv.ShowCharacterByPreset(s.Preset(name));
        EXPECT_EQ(vv.CurentCharacter.get(), vv.CharactersByName.at(good->CharacterName()).get());
        EXPECT_EQ(vv.CurrentModelPreset.get(), good);
        EXPECT_EQ(vv.Objects.size(), parts);
        EXPECT_EQ(vv.curentBackground, 1);
        EXPECT_EQ(Project::Core::MusicController::Instance()->currentClips, good->MusicClips);
    }
    const auto shown = s.h.log().Texts(LogLevel::Error);
    // One line per refused show and no others, in the order the presets were tried, so the first
    // line belongs to the first name in the list.
    ASSERT_EQ(shown.size(), std::size(leftOut));
    EXPECT_EQ(shown[0], "VV: the preset \"90_NoCharacter\" has no character to show");
    s.h.Steps(3);
}

}  // namespace
