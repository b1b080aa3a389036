/*
 * Applies colours to the character's parts, restores stored ones and notices when the whole
 * character is painted. Objects, isPaintingParts and CurMaterials are parallel lists addressed by
 * one part index. ResetColors fills the layers with colorDefault or stored colours, SetColor then
 * compares layers with colorDefault to set a part's flag, and CheckWin reads the flags and starts
 * the win animation once per reset. The ripple is separate state: ItemSonarBlink advances it frame
 * by frame and hands it to the shaders through global vectors.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "data/PrefsData.h"
#include "painting/PartMarkers.h"
#include "painting/VV.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/render/Shader.h"

using Project::Core::CharacterPrefsData;
using Project::Core::PrefsData;

namespace {

// Property ids are fixed for the process, so they are looked up once and painting a part does
// no string work.
struct PropertyIds {
    // Indexed like VV::ColorProperties, so a layer number serves as index for both the id and the
    // property name under which a colour is stored.
    std::array<int, 5> layers{};
    int layerColor = Engine::Shader::PropertyToID("_LayerColor");
    int rippleOrigin = Engine::Shader::PropertyToID("_RippleOrigin");
    int rippleRadiusWidth = Engine::Shader::PropertyToID("_RippleRadiusWidth");
    PropertyIds() {
        for (size_t k = 0; k < layers.size(); ++k)
            layers[k] = Engine::Shader::PropertyToID(VV::ColorProperties[k]);
    }
};

const PropertyIds& Ids() {
    // Built on the first call and not during static initialisation, so the lookups do not depend
    // on the order in which source files initialise.
    static const PropertyIds ids;
    return ids;
}

constexpr Engine::Color kUnpainted{0.75f, 0.75f, 0.75f, 0.75f};
// While the tutorial leads to its one part, the others wait dimmed: dark enough for the light
// tutorial part to stand out, light enough that the character still looks like itself (at
// white x 0.05 a first-run child met a character dressed in black).
constexpr Engine::Color kUnpaintedInTutorial{0.45f, 0.45f, 0.45f, 0.45f};

// Equal as four-component vectors whose difference is practically nothing.
bool SameColor(const Engine::Color& a, const Engine::Color& b) {
    // Compares the squared distance, which avoids a square root; the limit is a distance of about
    // 0.00001. One step of an 8-bit channel, 1/255 or about 0.0039, squares to about 0.000015 and
    // so counts as a different colour.
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al < 9.9999994e-11f;
}

bool Finite(const Engine::Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

bool Unselectable(const Engine::SkinnedMeshRenderer& part) {
    return part.gameObject()->GetComponent<UnSelectRender>() != nullptr;
}

// The stored entry of part `index`, or null when the record has none or holds a value that is
// no colour there.
const Project::Core::CharacterColorsPrefsData* PartEntry(const CharacterPrefsData& record,
                                                         size_t index) {
    if (index >= record.ObjectsColors.size()) return nullptr;
    const auto& entry = record.ObjectsColors[index];
    // One NaN or infinite channel rejects the whole entry, so a part never shows a mix of stored
    // and default layers because of a bad value.
    for (const auto& [property, color] : entry.ByProperty)
        if (!Finite(color)) return nullptr;
    return &entry;
}

const Engine::Color* Stored(const Project::Core::CharacterColorsPrefsData& entry,
                            const std::string& property) {
    // Null tells a layer that was never stored from one stored with some colour; the pointer
    // refers into the entry and lives no longer than it.
    auto found = entry.ByProperty.find(property);
    return found == entry.ByProperty.end() ? nullptr : &found->second;
}

}  // namespace

// ---- the ripple ----

void VV::RippleState::Setup(float rippleWight, float rippleRadius,
                            const Engine::Vector3& rippleOrigin, float openValue, float weitTimer) {
    // Only fills the state; the shaders see it at the next SetUpdate or ResetState. The open value
    // travels in the w component of the origin.
    RippleWight = rippleWight;
    RippleRadius = rippleRadius;
    RippleOrigin = Engine::Vector4(rippleOrigin.x, rippleOrigin.y, rippleOrigin.z, openValue);
    RippleOpenValue = openValue;
    WeitTimer = weitTimer;
}

// Closes the ripple and holds it closed for weitTime seconds. The fields are reset even without a
// current viewer; only the shader globals are left alone then.
void VV::RippleState::ResetState(float weitTime) {
    WeitTimer = weitTime;
    RippleOpenValue = 0;
    RippleOrigin.w = 0;
    if (!VV::Current()) return;
    Engine::Shader::SetGlobalVector(Ids().rippleOrigin, RippleOrigin);
    VectorShader = Engine::Vector2(RippleRadius, RippleWight);
    Engine::Shader::SetGlobalVector(Ids().rippleRadiusWidth,
                                    Engine::Vector4(RippleRadius, RippleWight, 0, 0));
}

void VV::RippleState::SetUpdate() {
    if (!VV::Current()) return;
    // ItemSonarBlink changes RippleOpenValue alone, so w must be refreshed here before the vector
    // is sent.
    RippleOrigin.w = RippleOpenValue;
    Engine::Shader::SetGlobalVector(Ids().rippleOrigin, RippleOrigin);
    VectorShader = Engine::Vector2(RippleRadius, RippleWight);
    Engine::Shader::SetGlobalVector(Ids().rippleRadiusWidth,
                                    Engine::Vector4(RippleRadius, RippleWight, 0, 0));
}

void VV::ItemSonarBlink() {
    RippleState& ripple = RippleStates;
    const float dt = Engine::Time::deltaTime();
    // The frame in which the wait runs out still returns, so the ripple starts to open on the
    // frame after it.
    if (ripple.WeitTimer > 0) {
        ripple.WeitTimer -= dt;
        return;
    }
    const auto* settings = DefaultSettings();
    // A full ripple restarts from the camera's present position and takes its width and radius
    // from the settings again, so changed settings show from the next ripple on.
    if (ripple.RippleOpenValue >= 1) {
        ripple.RippleOpenValue = 0;
        ripple.WeitTimer = 0;
        if (settings) {
            ripple.RippleWight = settings->RippleWight;
            ripple.RippleRadius = settings->RippleRadius;
        }
        const Engine::Vector3 origin =
            CameraTransform ? CameraTransform->position() : Engine::Vector3::zero();
        ripple.RippleOrigin = Engine::Vector4(origin.x, origin.y, origin.z, 0);
    }
    // Speed is the share opened per second: at 0.5 a ripple takes two seconds. Without settings it
    // stays where it is.
    ripple.RippleOpenValue += dt * (settings ? settings->Speed : 0.0f);
    ripple.SetUpdate();
}

// ---- painting ----

void VV::SetColor(const Engine::UI::Image* image) {
    if (image) SetColor(image->color);
}

void VV::SetColor(const Engine::Color& color) {
    // ResetSelectedObject leaves selectIndex at -1, so a colour picked with nothing selected is
    // dropped before paintColor changes.
    if (selectIndex < 0 || size_t(selectIndex) >= Objects.size()) return;
    const size_t index = size_t(selectIndex);
    Engine::SkinnedMeshRenderer* part = Objects[index].get();
    if (!part) return;
    paintColor = color;
    Engine::Material* material = part->material();
    const PropertyIds& ids = Ids();
    // "_Color" then the layer number; a layer the material lacks takes nothing.
    if (LayerSelect >= 0 && LayerSelect < int(ids.layers.size()) &&
        material->HasProperty(ids.layers[size_t(LayerSelect)]))
        material->SetColor(ids.layers[size_t(LayerSelect)], paintColor);

    bool painted = true;
    // The material's _LayerColor holds the index of its last layer, not a count: 2 means that
    // layers 0, 1 and 2 must all differ from colorDefault before the part counts as painted. The
    // flag is worked out afresh on each stroke, so painting a layer in the default colour takes it
    // back.
    const int last = int(material->GetFloat(ids.layerColor));
    if (last >= 0 && last <= 4)
        for (int layer = 0; layer <= last; ++layer)
            if (SameColor(material->GetColor(ids.layers[size_t(layer)]), colorDefault)) {
                painted = false;
                break;
            }
    isPaintingParts[index] = painted;

    auto idle = std::find_if(MagicPaint.begin(), MagicPaint.end(),
                             [](const auto& system) { return system && !system->isPlaying(); });
    // With every particle system busy the stroke goes without sparkle; the colour and the flag are
    // already set.
    if (idle == MagicPaint.end()) return;
    Engine::ParticleSystem& sparkle = **idle;
    sparkle.shape = part;
    sparkle.startColor = paintColor;
    // The part as baked for its collider by the tap that selected it: skinning it afresh for
    // each stroke would cost more than the rest of the stroke.
    const Engine::Mesh* baked = index < Meshs.size() ? Meshs[index].get() : nullptr;
    // The baked mesh has its bounds in the part's local space, so they are brought into world
    // space to match those of the renderer.
    const Engine::Bounds bounds =
        baked ? baked->bounds().Transformed(part->transform()->localToWorldMatrix())
              : part->bounds();
    // The particle count follows the part's half height, with a floor of 3 for small parts: 0.5
    // gives 20, while 0.05 would give 2 and is raised to 3.
    sparkle.maxParticles = int(std::max(40.0f * bounds.extents.y, 3.0f));
    sparkle.Play();
}

void VV::SetLayer(int layer) {
    // Choosing the current layer again returns early, so it does not restart the ripple.
    if (selectIndex < 0 || layer == LayerSelect) return;
    LayerSelect = layer;
    RippleStates.ResetState(0.025f);
    setSelectMatrix(false);
}

int VV::GetLayerCount() const {
    if (selectIndex < 0 || size_t(selectIndex) >= Objects.size() || !Objects[size_t(selectIndex)])
        return 0;
    // Returns the index of the last layer as SetColor reads it, so a part with layers 0 to 2 gives
    // 2. Nothing selected gives 0, the same as a part with one layer.
    return int(Objects[size_t(selectIndex)]->material()->GetFloat(Ids().layerColor));
}

// ---- stored colours ----

namespace {

// Where the shown character's painting in its pose is filed; an absent character gives an
// empty model name.
std::string StoredKey(const VV& viewer) {
    const Project::Core::ModelPreset* preset = viewer.CurrentModelPreset.get();
    if (viewer.CurentCharacter && preset) return preset->StoredColorsKey();
    return (viewer.CurentCharacter ? viewer.CurentCharacter->gameObject()->name() : "") +
           (preset ? Project::Core::PoseTypeName(preset->Pose) : "");
}

const CharacterPrefsData* StoredRecord(const VV& viewer) {
    const auto& byName = PrefsData::Instance()->Characters().ByName;
    // The result points into the stored data and is no copy; null means nothing is filed under
    // this character and pose.
    auto found = byName.find(StoredKey(viewer));
    return found == byName.end() ? nullptr : &found->second;
}

}  // namespace

void VV::ResetColors(bool isResetToSave) {
    isPlaing = false;
    const CharacterPrefsData* record = nullptr;
    if (isResetToSave) {
        record = StoredRecord(*this);
        // Parts are matched by index alone, so a record with another number of parts is dropped
        // whole. The check also keeps the later read of IsPaintingParts[i] in range.
        if (record && record->IsPaintingParts.size() != Objects.size()) record = nullptr;
    }
    const bool swipeEnded = PrefsData::Instance()->Tutorial().IsSwipeEnded;
    const PropertyIds& ids = Ids();

    for (size_t i = 0; i < Objects.size(); ++i) {
        Engine::SkinnedMeshRenderer* part = Objects[i].get();
        if (!part) continue;
        if (Unselectable(*part)) {
            // A part that cannot be selected can never be painted by hand, so it counts as done;
            // otherwise isPaintingComplie could not become true.
            isPaintingParts[i] = true;
            continue;
        }
        // During the swipe lesson only the tutorial part looks paintable. Inheriting the value
        // left by the part before it, the tutorial part would turn as dark as the rest.
        colorDefault = swipeEnded || int(i) == tutorialIndex ? kUnpainted : kUnpaintedInTutorial;

        const Project::Core::CharacterColorsPrefsData* entry = nullptr;
        if (record) {
            entry = PartEntry(*record, i);
            if (!entry)
                Engine::Debug::LogError("VV: the stored colours of \"" + StoredKey(*this) +
                                        "\" do not fit part " + std::to_string(i) + " \"" +
                                        part->gameObject()->name() +
                                        "\"; it shows its default colours");
        }
        isPaintingParts[i] = entry ? bool(record->IsPaintingParts[i]) : false;

        Engine::Material* material = part->material();
        CurMaterials[i] = material;
        for (size_t k = 0; k < ids.layers.size(); ++k) {
            // Only the layers the part has, so that a stored painting names those alone.
            if (!material->HasProperty(ids.layers[k])) continue;
            // Before the swipe lesson has ended stored colours are passed over, so that the
            // dimming of the other parts shows.
            const Engine::Color* stored =
                entry && swipeEnded ? Stored(*entry, ColorProperties[k]) : nullptr;
            material->SetColor(ids.layers[k], stored ? *stored : colorDefault);
        }
    }
}

bool VV::IsChangePainting() const {
    const CharacterPrefsData* record = StoredRecord(*this);
    const PropertyIds& ids = Ids();
    // With a fitting record the colours themselves are compared, layer by layer; a layer the
    // record does not name counts as a change.
    if (record && record->IsPaintingParts.size() == Objects.size()) {
        for (size_t i = 0; i < Objects.size(); ++i) {
            Engine::SkinnedMeshRenderer* part = Objects[i].get();
            if (!part) continue;
            const Engine::Material* material = part->material();
            const auto* entry =
                i < record->ObjectsColors.size() ? &record->ObjectsColors[i] : nullptr;
            for (size_t k = 0; k < ids.layers.size(); ++k) {
                if (!material->HasProperty(ids.layers[k])) continue;
                const Engine::Color* stored = entry ? Stored(*entry, ColorProperties[k]) : nullptr;
                if (!stored || !SameColor(*stored, material->GetColor(ids.layers[k]))) return true;
            }
        }
        return false;
    }
    // Without a fitting record there is nothing to compare with, so a painted flag decides.
    // Unselectable parts are left out because ResetColors flags them without any painting.
    for (size_t i = 0; i < Objects.size(); ++i)
        if (isPaintingParts[i] && Objects[i] && !Unselectable(*Objects[i])) return true;
    return false;
}

// ---- completion ----

bool VV::isPaintingComplie() const {
    return std::all_of(isPaintingParts.begin(), isPaintingParts.end(),
                       [](bool painted) { return painted; });
}

void VV::PlayWinAnim() {
    if (CutScene) CutScene->Play();
    if (CurentCharacter && CurentCharacter->Animator)
        CurentCharacter->Animator->SetTrigger("isPaintComplete");
}

void VV::CheckWin() {
    // isPlaing stays set after the animation starts, so this per-frame check fires once until
    // ResetColors clears it. An open palette delays the win until it closes.
    if (!CurentCharacter || isPlaing) return;
    const PaintingScreen* screen = paintingScreen();
    if (!screen || screen->IsPaletteOpen() || !isPaintingComplie()) return;
    isPlaing = true;
    PlayWinAnim();
}
