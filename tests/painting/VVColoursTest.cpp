// Colouring the shown character: the painted rule, sparkles, default and stored colours, change
// detection, completion and the ripple.
#include <cmath>

#include "VVTestSupport.h"
#include "data/PrefsData.h"
#include "platform/render/Shader.h"

using namespace Engine;
using namespace VVTesting;
using Engine::Testing::Harness;
using Project::Core::CharacterPrefsData;
using Project::Core::PoseType;
using Project::Core::PrefsData;

namespace {

// All four channels are 0.75, alpha included, so an opaque grey of the same brightness is a
// different colour and counts as paint.
const Color kGrey{0.75f, 0.75f, 0.75f, 0.75f};
const Color kDark{0.45f, 0.45f, 0.45f, 0.45f};  // the dimmed parts of the tutorial
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// The viewer started over one tiny character, shown in pose 2 as a show leaves it.
class Viewer {
public:
    // The lesson flag goes into the preferences before the character is adopted and the first
    // frame runs, so whatever reads it while starting already sees the value the case asks for.
    explicit Viewer(const std::vector<TinyPart>& parts, bool swipeEnded = true) : rig(h) {
        PrefsData::Instance()->Tutorial().IsSwipeEnded = swipeEnded;
        character = rig.AddCharacter("Tiny", parts);
        rig.Adopt(character);
        h.Step();
        // The current character and preset are assigned by hand after that first frame, in place
        // of a real show. The preset's name and pose give the record key "TinyPose2" that Stored()
        // uses, so a change to either must be made there too.
        vv().CurentCharacter = character;
        vv().CurrentModelPreset = rig.MakePreset("Tiny", PoseType::Pose2);
    }
    VV& vv() { return *rig.vv; }
    // Gives the part's own material instance, not the shared one, so tests may write to it without
    // touching other parts.
    Material& material(size_t part) { return *vv().Objects[part]->material(); }
    // Goes through the same three steps as a choice in the palette: part, layer, colour. The part
    // stays selected afterwards, which is why the completion tests set selectIndex back to -1
    // themselves.
    void Paint(int part, int layer, const Color& color) {
        vv().selectIndex = part;
        vv().LayerSelect = layer;
        vv().SetColor(color);
    }
    // Returns a reference into the preferences, so tests can damage the record in place after
    // Store().
    CharacterPrefsData& Stored() { return PrefsData::Instance()->Characters().ByName["TinyPose2"]; }
    // What the exit question stores for the painting as it stands.
    void Store() {
        // The renderers are gathered in the order of Objects, unselectable parts included, so that
        // entry i of the record belongs to part i and to flag i.
        std::vector<Renderer*> renderers;
        for (auto& part : vv().Objects)
            renderers.push_back(part.get());
        Stored().Set(renderers, vv().isPaintingParts);
    }

    // Members are built in the order declared and rig is built from h, so h has to stay above it.
    // It is also destroyed after rig.
    Harness h;
    ViewerRig rig;
    CharacterModel* character = nullptr;
};

// ---- painting ----

TEST(VVColours, PaintedRuleLooksAtEveryLayerUpToTheLast) {
    // The flag is checked after each stroke, not just after the last, so a case shows exactly
    // which stroke tips the part over.
    struct Stroke {
        int layer;
        Color color;
        bool paintedAfter;
    };
    struct Case {
        const char* name;
        int layers;
        float layerColor;  // NaN: as the material has it (layers - 1)
        std::vector<Stroke> strokes;
    };
    const float asIs = NAN;
    // With a last layer of 1.9 the rule reads layers 0 and 1, so the part counts as painted while
    // layer 2 is still grey. With a last layer of 0, painting layer 1 achieves nothing until layer
    // 0 is coloured. When no layer is looked at, nothing can hold the part back, so even a grey
    // stroke marks it painted. The step of 1e-6 is large enough to change the float, so it proves
    // that the comparison has a tolerance; 1e-4 is already outside it.
    const std::vector<Case> cases = {
        {"three layers: a default last layer keeps it unpainted",
         3,
         asIs,
         {{0, kRed, false}, {1, kGreen, false}, {2, kBlue, true}}},
        {"any order", 3, asIs, {{2, kBlue, false}, {0, kRed, false}, {1, kGreen, true}}},
        {"the default grey itself is unpainted",
         1,
         asIs,
         {{0, kGrey, false}, {0, kRed, true}, {0, kGrey, false}}},
        {"a hair from the grey is still the grey",
         1,
         asIs,
         {{0, {0.75f + 1e-6f, 0.75f, 0.75f, 0.75f}, false}}},
        {"a visible step from the grey is a colour",
         1,
         asIs,
         {{0, {0.75f + 1e-4f, 0.75f, 0.75f, 0.75f}, true}}},
        {"the grey's alpha counts", 1, asIs, {{0, {0.75f, 0.75f, 0.75f, 1}, true}}},
        {"the last layer is read truncated", 3, 1.9f, {{0, kRed, false}, {1, kRed, true}}},
        {"a last layer of 5 or more looks at none", 1, 5, {{0, kGrey, true}}},
        {"a negative last layer looks at none", 1, -1, {{0, kGrey, true}}},
        {"a layer past the last does not count", 2, 0, {{1, kRed, false}, {0, kRed, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Viewer v({{"Part", c.layers}});
        // NaN never equals itself, so the marker has to be recognised with isnan rather than by
        // comparing with asIs.
        if (!std::isnan(c.layerColor)) v.material(0).SetFloat("_LayerColor", c.layerColor);
        for (const Stroke& s : c.strokes) {
            v.Paint(0, s.layer, s.color);
            EXPECT_COLOR(v.material(0).GetColor(VV::ColorProperties[size_t(s.layer)]), s.color);
            // The flag is worked out anew on every stroke and can fall back: red sets it, grey
            // over the red clears it. The cast turns the vector<bool> element into a plain bool
            // for the comparison.
            EXPECT_EQ(bool(v.vv().isPaintingParts[0]), s.paintedAfter) << "layer " << s.layer;
            EXPECT_COLOR(v.vv().paintColor, s.color);
        }
    }
}

// Both parts start from one shared material, so a stroke that wrote to the shared one would show
// up on part B as well.
TEST(VVColours, PaintingChangesOnlyThePartsOwnInstance) {
    Viewer v({{"A", 2}, {"B", 2}});
    Material* shared = v.rig.MakeMaterial(2);
    for (auto& part : v.vv().Objects)
        part->sharedMaterial = shared;
    // The materials were swapped after the viewer had started, so its settings are taken again
    // before the reset. The reset then turns both instances light grey and leaves the shared
    // material at its base colour, which gives the three different colours checked below.
    v.vv().SetCurCharacterSettings();
    v.vv().ResetColors(false);

    v.Paint(0, 1, kRed);

    EXPECT_EQ(v.vv().CurMaterials[0].get(), v.vv().Objects[0]->material());
    EXPECT_NE(v.vv().CurMaterials[0].get(), shared);
    EXPECT_COLOR(v.material(0).GetColor("_Color1"), kRed);
    EXPECT_COLOR(v.material(1).GetColor("_Color1"), kGrey);
    EXPECT_COLOR(shared->GetColor("_Color1"), ViewerRig::kBase);
}

// Layers 2 and 4 have a property name that this two-layer material lacks, while 5, 7 and -1 lie
// outside the layers 0 to 4. In both situations the stroke must neither add a property nor mark
// the part, whose two real layers are still grey.
TEST(VVColours, ALayerTheMaterialLacksTakesNothing) {
    for (int layer : {2, 4, 5, 7, -1}) {
        SCOPED_TRACE(layer);
        Viewer v({{"Part", 2}});
        v.Paint(0, layer, kRed);
        for (const std::string& property : VV::ColorProperties)
            EXPECT_EQ(v.material(0).HasProperty(property),
                      property == "_Color" || property == "_Color1")
                << property;
        EXPECT_FALSE(v.vv().isPaintingParts[0]);
    }
}

// An index of -1 means no part is selected. Both forms of SetColor, SetLayer and GetLayerCount
// have to cope with it without indexing Objects.
TEST(VVColours, NothingSelectedChangesNothing) {
    Viewer v({{"Part", 3}});
    v.vv().selectIndex = -1;
    v.vv().LayerSelect = 1;
    // A value the ripple would not keep if it were restarted, so finding it unchanged shows that
    // SetLayer(2) returned without doing anything.
    v.vv().RippleStates.WeitTimer = 0.5f;

    v.vv().SetColor(kRed);
    auto* image = v.h.Create("Swatch")->AddComponent<UI::Image>();
    image->color = kBlue;
    v.vv().SetColor(image);
    v.vv().SetLayer(2);

    EXPECT_COLOR(v.material(0).GetColor("_Color"), kGrey);
    // paintColor is still its initial white: the colour is not remembered for a later selection.
    EXPECT_COLOR(v.vv().paintColor, Color::white());
    EXPECT_EQ(v.vv().LayerSelect, 1);
    EXPECT_FLOAT_EQ(v.vv().RippleStates.WeitTimer, 0.5f);
    EXPECT_EQ(v.vv().GetLayerCount(), 0);
    EXPECT_FALSE(v.rig.sparkles[0]->isPlaying());
}

// No layer is chosen here, so the colour also shows that a new viewer paints layer 0.
TEST(VVColours, APaletteImagePaintsItsColour) {
    Viewer v({{"Part", 1}});
    v.vv().selectIndex = 0;
    auto* image = v.h.Create("Swatch")->AddComponent<UI::Image>();
    image->color = kGreen;
    v.vv().SetColor(image);
    EXPECT_COLOR(v.material(0).GetColor("_Color"), kGreen);
    EXPECT_TRUE(v.vv().isPaintingParts[0]);
}

// The result is the index of the last layer and not how many there are: a part with one layer
// gives 0.
TEST(VVColours, LayerCountIsTheSelectedPartsLastLayerTruncated) {
    struct Case {
        int layers;
        float layerColor;
        int expected;
    };
    const Case cases[] = {{1, 0, 0}, {3, 2, 2}, {5, 4, 4}, {3, 2.7f, 2}, {2, 1.0001f, 1}};
    for (const Case& c : cases) {
        // The selected part comes second, behind one with five layers, so reading the wrong part
        // would give 4.
        Viewer v({{"Other", 5}, {"Part", c.layers}});
        v.material(1).SetFloat("_LayerColor", c.layerColor);
        v.vv().selectIndex = 1;
        EXPECT_EQ(v.vv().GetLayerCount(), c.expected) << c.layerColor;
    }
}

// Choosing the layer that is already selected must leave a running ripple alone, otherwise
// repeated clicks would keep it from ever opening.
TEST(VVColours, ChoosingALayerRestartsTheRippleOnlyWhenItChanges) {
    Viewer v({{"Part", 3}});
    v.vv().selectIndex = 0;
    v.vv().LayerSelect = 1;
    // Neither value is one a restart produces (0.025 and 0), so both outcomes can be told apart.
    v.vv().RippleStates.WeitTimer = 0.5f;
    v.vv().RippleStates.RippleOpenValue = 0.6f;

    v.vv().SetLayer(1);
    EXPECT_FLOAT_EQ(v.vv().RippleStates.WeitTimer, 0.5f);
    EXPECT_FLOAT_EQ(v.vv().RippleStates.RippleOpenValue, 0.6f);

    v.vv().SetLayer(2);
    EXPECT_EQ(v.vv().LayerSelect, 2);
    EXPECT_FLOAT_EQ(v.vv().RippleStates.WeitTimer, 0.025f);
    EXPECT_FLOAT_EQ(v.vv().RippleStates.RippleOpenValue, 0);
    // The new layer is also the one painted next: layer 2 goes to "_Color2".
    v.Paint(0, v.vv().LayerSelect, kRed);
    EXPECT_COLOR(v.material(0).GetColor("_Color2"), kRed);
}

// ---- sparkles ----

TEST(VVColours, SparklesComeFromTheFirstIdleSystemSizedByThePart) {
    struct Case {
        float height;
        int expectedBurst;  // whole part of max(40 * half height, 3)
    };
    // Height 2 gives 40 * 1 = 40. Height 0.33 gives 6.6, cut to 6. Height 0.1 gives 2, raised to
    // the minimum of 3, and 0.15 lies right on that minimum.
    const Case cases[] = {{2, 40}, {0.1f, 3}, {0.33f, 6}, {0.15f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Viewer v({{"Part", 1, false, c.height}});
        v.Paint(0, 0, kRed);
        ParticleSystem& first = *v.rig.sparkles[0];
        EXPECT_TRUE(first.isPlaying());
        // The particles are emitted from the painted part itself, so the shape has to be
        // reassigned on every stroke.
        EXPECT_EQ(first.shape.get(), v.vv().Objects[0].get());
        EXPECT_COLOR(first.startColor, kRed);
        EXPECT_EQ(first.maxParticles, c.expectedBurst);
        EXPECT_FALSE(v.rig.sparkles[1]->isPlaying());

        // No frame passes between the two strokes, so the first system is still busy and the
        // second must be taken. The first keeps its red, since recolouring a running burst would
        // be visible.
        v.Paint(0, 0, kBlue);
        EXPECT_TRUE(v.rig.sparkles[1]->isPlaying()) << "the first is still playing";
        EXPECT_COLOR(v.rig.sparkles[1]->startColor, kBlue);
        EXPECT_COLOR(first.startColor, kRed);
    }
}

// Sparkles are decoration: when no system is idle the burst is dropped, but the paint and the
// painted flag must still go through.
TEST(VVColours, WithEverySystemPlayingTheColourStillApplies) {
    Viewer v({{"Part", 1}});
    for (ParticleSystem* s : v.rig.sparkles) {
        s->startColor = kBlue;
        s->Play();
    }
    v.Paint(0, 0, kRed);
    EXPECT_COLOR(v.material(0).GetColor("_Color"), kRed);
    EXPECT_TRUE(v.vv().isPaintingParts[0]);
    // Blue everywhere shows that no running system was taken over for the red stroke.
    for (ParticleSystem* s : v.rig.sparkles)
        EXPECT_COLOR(s->startColor, kBlue);
}

// ---- default colours ----

TEST(VVColours, DefaultColours) {
    // Each case gives one expected colour per part, which must hold on every layer that part has.
    struct Case {
        const char* name;
        bool swipeEnded;
        int tutorialIndex;
        std::vector<TinyPart> parts;
        Color before;                 // colorDefault in force when the reset begins
        std::vector<Color> expected;  // the unpainted colour of each part
    };
    const Color base = ViewerRig::kBase;
    const std::vector<TinyPart> five = {{"P0", 2}, {"P1", 3}, {"P2"}, {"P3", 5}, {"P4", 2}};
    // The colour in force beforehand differs from the one the first selectable part should get,
    // except where that would not matter, so a leftover default is noticed. In the lesson case
    // with index 3, for example, it starts light grey and part 0 must still come out dark. After
    // the lesson the tutorial index has no effect.
    const std::vector<Case> cases = {
        {"after the swipe lesson, light grey",
         true,
         3,
         five,
         kDark,
         {kGrey, kGrey, kGrey, kGrey, kGrey}},
        {"during the lesson only the tutorial part is light grey",
         false,
         3,
         five,
         kGrey,
         {kDark, kDark, kDark, kGrey, kDark}},
        {"a first tutorial part is light grey too",
         false,
         0,
         five,
         kDark,
         {kGrey, kDark, kDark, kDark, kDark}},
        {"unselectable parts set nothing and keep their colours",
         false,
         2,
         {{"P0", 1, true}, {"P1", 1, true}, {"P2"}, {"P3"}},
         kGrey,
         {base, base, kGrey, kDark}},
        {"after the lesson unselectable parts still keep theirs",
         true,
         3,
         {{"P0"}, {"P1", 2, true}},
         kDark,
         {kGrey, base}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Viewer v(c.parts, c.swipeEnded);
        VV& vv = v.vv();
        // The red gives the reset something to undo. Unselectable parts are left at their base
        // colour, which is what they are expected to keep.
        for (size_t i = 0; i < c.parts.size(); ++i)
            if (!c.parts[i].unselectable) v.Paint(int(i), 0, kRed);
        vv.tutorialIndex = c.tutorialIndex;
        vv.colorDefault = c.before;
        // Set as if a win sequence were running, because a reset must also make the next
        // completion count again.
        vv.isPlaing = true;

        vv.ResetColors(false);

        EXPECT_FALSE(vv.isPlaing);
        for (size_t i = 0; i < c.parts.size(); ++i) {
            SCOPED_TRACE(c.parts[i].name);
            const bool unselectable = c.parts[i].unselectable;
            // Unselectable parts are flagged as painted although nobody can paint them; otherwise
            // they would keep the character from ever being complete.
            EXPECT_EQ(bool(vv.isPaintingParts[i]), unselectable);
            if (!unselectable) EXPECT_EQ(vv.CurMaterials[i].get(), vv.Objects[i]->material());
            for (int layer = 0; layer < 5; ++layer) {
                const std::string& property = VV::ColorProperties[size_t(layer)];
                // Asserted before the colour is read, since the read below makes sense only for a
                // property the material has.
                ASSERT_EQ(v.material(i).HasProperty(property), layer < c.parts[i].layers)
                    << property << ": a reset adds no layer";
                if (layer < c.parts[i].layers)
                    EXPECT_COLOR(v.material(i).GetColor(property), c.expected[i]);
            }
        }
    }
}

// ---- stored colours ----

// A record of `parts` entries: part i has colour (0.1 i, 0.5, 0.9, 1) on its layers, painted
// when i is even.
CharacterPrefsData Record(const std::vector<int>& layersPerPart) {
    // For example {2, 3, 1} gives part 2 a single "_Color" of (0.2, 0.5, 0.9, 1) and the flags
    // true, false, true. The alternating flags let a test tell restored flags from ones that were
    // all cleared.
    CharacterPrefsData record;
    for (size_t i = 0; i < layersPerPart.size(); ++i) {
        CharacterPrefsData::CharacterColorsPrefsData part;
        for (int layer = 0; layer < layersPerPart[i]; ++layer)
            part.ByProperty[VV::ColorProperties[size_t(layer)]] =
                Color(0.1f * float(i), 0.5f, 0.9f, 1);
        record.ObjectsColors.push_back(part);
        record.IsPaintingParts.push_back(i % 2 == 0);
    }
    return record;
}

// Has to repeat the formula in Record exactly, as the tests compare restored colours with it.
Color StoredColour(size_t part) {
    return Color(0.1f * float(part), 0.5f, 0.9f, 1);
}

TEST(VVColours, StoredColoursAreRestoredOnlyWhenTheyFit) {
    // Stored means colours and flags come from the record. StoredFlagsOnly means the flags do
    // while the colours are the defaults. Defaults means neither does.
    enum class Expect { Stored, StoredFlagsOnly, Defaults };
    struct Case {
        const char* name;
        bool swipeEnded;
        bool resetToSave;
        std::string key;
        std::vector<int> recordLayers;
        Expect expect;
    };
    const std::vector<int> same = {2, 3, 1};
    // A record fits when it is filed under the shown character and pose and has as many painted
    // flags as there are parts. Too few and too many are both refused as a whole, not applied in
    // part.
    const std::vector<Case> cases = {
        {"a fitting record", true, true, "TinyPose2", same, Expect::Stored},
        {"before the swipe lesson only the flags", false, true, "TinyPose2", same,
         Expect::StoredFlagsOnly},
        {"a reset to the defaults ignores it", true, false, "TinyPose2", same, Expect::Defaults},
        {"another pose's record", true, true, "TinyPose1", same, Expect::Defaults},
        {"a record of fewer parts", true, true, "TinyPose2", {2, 3}, Expect::Defaults},
        {"a record of more parts", true, true, "TinyPose2", {2, 3, 1, 1}, Expect::Defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Viewer v({{"A", 2}, {"B", 3}, {"C", 1}}, c.swipeEnded);
        // Filed only after the viewer has started, so it is the reset under test that reads it.
        PrefsData::Instance()->Characters().ByName[c.key] = Record(c.recordLayers);
        // One stray stroke on the middle part, so that even the cases ending at the defaults have
        // a colour to take back.
        v.Paint(1, 1, kRed);

        v.vv().ResetColors(c.resetToSave);

        // Before the lesson ends, dark is expected for all three parts, so this relies on the
        // initial tutorialIndex naming none of them.
        const Color unpainted = c.swipeEnded ? kGrey : kDark;
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const bool storedFlag = i % 2 == 0;
            EXPECT_EQ(bool(v.vv().isPaintingParts[i]), c.expect != Expect::Defaults && storedFlag);
            const Color expected = c.expect == Expect::Stored ? StoredColour(i) : unpainted;
            for (int layer = 0; layer < same[i]; ++layer)
                EXPECT_COLOR(v.material(i).GetColor(VV::ColorProperties[size_t(layer)]), expected);
        }
        // A record that does not fit is an ordinary situation and is passed over silently, unlike
        // a damaged one.
        EXPECT_EQ(v.h.log().Count(LogLevel::Error), 0);
    }
}

// Here the record fits as a whole and only one part's entry is bad. That part falls back to its
// defaults and loses its flag, while its neighbours are restored normally.
TEST(VVColours, ADamagedPartEntryGivesThatPartItsDefaults) {
    struct Case {
        const char* name;
        void (*damage)(CharacterPrefsData&);
        size_t damagedPart;  // 3: none
        bool logged;
    };
    // Removing or adding a colour entry leaves the three flags alone, so the record still counts
    // as fitting and the fault is handled part by part. A missing entry or a colour that is not
    // finite is reported; surplus entries and properties are ignored without a word.
    const std::vector<Case> cases = {
        {"the entry of the last part is missing",
         [](CharacterPrefsData& r) { r.ObjectsColors.pop_back(); }, 2, true},
        {"a colour that is not a number",
         [](CharacterPrefsData& r) { r.ObjectsColors[1].ByProperty["_Color1"].g = NAN; }, 1, true},
        {"an endless colour",
         [](CharacterPrefsData& r) { r.ObjectsColors[0].ByProperty["_Color"].a = INFINITY; }, 0,
         true},
        {"entries for parts the character no longer has",
         [](CharacterPrefsData& r) { r.ObjectsColors.push_back(r.ObjectsColors[0]); }, 3, false},
        {"a colour for a layer the part does not have",
         [](CharacterPrefsData& r) { r.ObjectsColors[2].ByProperty["_Color4"] = Color::red(); }, 3,
         false},
        {"a property that is no layer",
         [](CharacterPrefsData& r) { r.ObjectsColors[0].ByProperty["_Colour"] = Color::red(); }, 3,
         false},
    };
    const std::vector<int> layers = {2, 3, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Viewer v({{"A", 2}, {"B", 3}, {"C", 1}});
        CharacterPrefsData record = Record(layers);
        c.damage(record);
        PrefsData::Instance()->Characters().ByName["TinyPose2"] = record;
        // Messages from starting the viewer are dropped, so the count below covers the reset
        // alone.
        v.h.log().Clear();

        v.vv().ResetColors(true);

        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // The value 3 never equals an index from 0 to 2, so it stands for no damaged part.
            const bool damaged = i == c.damagedPart;
            EXPECT_EQ(bool(v.vv().isPaintingParts[i]), !damaged && i % 2 == 0);
            for (int layer = 0; layer < 5; ++layer) {
                const std::string& property = VV::ColorProperties[size_t(layer)];
                // The surplus "_Color4" of part C must not appear on its one-layer material.
                ASSERT_EQ(v.material(i).HasProperty(property), layer < layers[i]) << property;
                if (layer < layers[i])
                    EXPECT_COLOR(v.material(i).GetColor(property),
                                 damaged ? kGrey : StoredColour(i));
            }
        }
        // Despite the variable's name, these are messages logged at error level.
        const auto warnings = v.h.log().Texts(LogLevel::Error);
        if (c.logged) {
            ASSERT_EQ(warnings.size(), 1u);
            // The parts are called A, B and C in order, so damaged part 1 must be reported as "B"
            // along with the record's key.
            const std::string part = std::string(1, char('A' + c.damagedPart));
            EXPECT_NE(warnings[0].find("\"TinyPose2\""), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("\"" + part + "\""), std::string::npos) << warnings[0];
        } else {
            EXPECT_TRUE(warnings.empty());
        }
    }
}

// ---- change detection ----

TEST(VVColours, ChangeDetection) {
    // Two rules are at work. With a fitting record the colours are compared and the flags are
    // ignored. Without one, or with one for another number of parts, any selectable part flagged
    // as painted is a change.
    struct Case {
        const char* name;
        void (*arrange)(Viewer&);
        bool changed;
    };
    // The comma operator runs the steps from left to right, so a stroke before Store() is part of
    // the record and one after it is a difference. Dropping one flag makes the record unfit, which
    // is why the result then depends on whether a part is painted. An unselectable part is skipped
    // by the flag rule but not by the colour comparison.
    const std::vector<Case> cases = {
        {"fresh and never stored", [](Viewer&) {}, false},
        {"never stored, one part painted", [](Viewer& v) { v.Paint(0, 0, kRed); }, true},
        {"never stored, only an unselectable part flagged",
         [](Viewer& v) { v.vv().isPaintingParts[3] = true; }, false},
        {"stored as it stands", [](Viewer& v) { v.Paint(1, 2, kRed), v.Store(); }, false},
        {"stored, then a layer repainted the same",
         [](Viewer& v) { v.Paint(1, 2, kRed), v.Store(), v.Paint(1, 2, kRed); }, false},
        {"stored, then a layer painted", [](Viewer& v) { v.Store(), v.Paint(2, 0, kGreen); }, true},
        {"stored, an unselectable part's colour changed",
         [](Viewer& v) { v.Store(), v.material(3).SetColor("_Color", kBlue); }, true},
        {"stored, flags differ but colours do not",
         [](Viewer& v) { v.Store(), v.vv().isPaintingParts[0] = true; }, false},
        {"stored without a layer the part has",
         [](Viewer& v) { v.Store(), v.Stored().ObjectsColors[1].ByProperty.erase("_Color2"); },
         true},
        {"stored without the entry of a part",
         [](Viewer& v) { v.Store(), v.Stored().ObjectsColors.pop_back(); }, true},
        {"stored for another number of parts, nothing painted",
         [](Viewer& v) { v.Store(), v.Stored().IsPaintingParts.pop_back(); }, false},
        {"stored for another number of parts, a part painted",
         [](Viewer& v) { v.Store(), v.Stored().IsPaintingParts.pop_back(), v.Paint(0, 0, kRed); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases refer to parts by index: 3 is the unselectable "Eyes", and B at index 1 has
        // the "_Color2" that one case erases.
        Viewer v({{"A", 1}, {"B", 3}, {"C", 2}, {"Eyes", 1, true}});
        c.arrange(v);
        EXPECT_EQ(v.vv().IsChangePainting(), c.changed);
    }
}

TEST(VVColours, AStoredPaintingNamesOnlyThePartsLayersAndComesBackOnShow) {
    Viewer v({{"A", 1}, {"B", 3}, {"C", 5}, {"Eyes", 1, true}});
    v.Paint(0, 0, kRed);
    v.Paint(1, 0, kGreen), v.Paint(1, 1, kBlue);
    v.Paint(2, 4, kBlue);
    v.Store();
    // A copy, so the checks after the resets compare with what was stored at this moment.
    const CharacterPrefsData stored = v.Stored();
    ASSERT_EQ(stored.ObjectsColors.size(), 4u);
    EXPECT_EQ(stored.ObjectsColors[0].ByProperty.size(), 1u);
    EXPECT_EQ(stored.ObjectsColors[1].ByProperty.size(), 3u);
    EXPECT_EQ(stored.ObjectsColors[2].ByProperty.size(), 5u);
    // Only A is complete. B still has a grey layer 2 and C has four grey layers, while Eyes is
    // flagged because it cannot be selected.
    EXPECT_EQ(stored.IsPaintingParts, (std::vector<bool>{true, false, false, true}));

    // Going to the defaults first proves that the colours checked at the end come from the record
    // and were not simply left in place.
    v.vv().ResetColors(false);
    EXPECT_TRUE(v.vv().IsChangePainting()) << "the reverted painting differs from the stored one";
    v.vv().ResetColors(true);
    EXPECT_FALSE(v.vv().IsChangePainting());
    EXPECT_COLOR(v.material(1).GetColor("_Color1"), kBlue);
    // A layer that was still unpainted when stored comes back grey, so a half-finished part stays
    // half finished.
    EXPECT_COLOR(v.material(1).GetColor("_Color2"), kGrey);
    EXPECT_EQ(v.vv().isPaintingParts, stored.IsPaintingParts);
}

// ---- completion ----

TEST(VVColours, TheWinSequenceStartsOnceWhenCompleteWithThePaletteClosed) {
    struct Case {
        const char* name;
        bool paintAll;
        bool paletteOpen;
        bool withScreen;
        bool shown;
        bool wins;
    };
    // Each losing case breaks a single condition and keeps the others, so a failure points at the
    // condition that is not checked.
    const Case cases[] = {
        {"complete, palette closed", true, false, true, true, true},
        {"palette open", true, true, true, true, false},
        {"no painting screen", true, false, false, true, false},
        {"a part left", false, false, true, true, false},
        {"no character shown", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Viewer v({{"A"}, {"B", 2}, {"Eyes", 1, true}});
        VV& vv = v.vv();
        v.rig.screen->open = c.paletteOpen;
        if (!c.withScreen) vv.UIPaintingController = nullptr;
        if (!c.shown) vv.CurentCharacter = nullptr;
        v.Paint(0, 0, kRed);
        v.Paint(1, 0, kRed);
        // Without this stroke layer 1 of B stays grey and the part is not painted. The
        // unselectable Eyes need no stroke in either case.
        if (c.paintAll) v.Paint(1, 1, kRed);
        // Painting left part B selected; the check is meant to run with no part chosen.
        vv.selectIndex = -1;

        vv.CheckWin();
        // One frame lets the director and the animator take up the states that are checked below.
        v.h.Step();

        EXPECT_EQ(vv.isPlaing, c.wins);
        EXPECT_EQ(v.rig.director->state() == PlayState::Playing, c.wins);
        EXPECT_EQ(v.character->Animator->GetCurrentStateInfo(0).IsName("Win"), c.wins);
    }
}

TEST(VVColours, TheWinSequencePlaysAgainOnlyAfterAReset) {
    Viewer v({{"A", 2}});
    VV& vv = v.vv();
    // Used for both rounds, so the second completion is reached in exactly the same way as the
    // first.
    auto complete = [&] {
        v.Paint(0, 0, kRed);
        v.Paint(0, 1, kRed);
        vv.selectIndex = -1;
    };
    complete();
    // CheckWin is not called here: the viewer has to notice the completion in its own frame
    // updates.
    v.h.Steps(30);
    ASSERT_TRUE(vv.isPlaing);
    const double playedFor = v.rig.director->time();
    EXPECT_GT(playedFor, 0.4);

    v.Paint(0, 1, kBlue);  // another layer: still complete
    vv.selectIndex = -1;
    v.h.Steps(5);
    // The time must go on from where it was. A sequence started again would be back near zero
    // after these five frames.
    EXPECT_GT(v.rig.director->time(), playedFor) << "not started over";

    // Clearing isPlaing is what allows a second win; the flag otherwise blocks it for as long as
    // the character stays complete.
    vv.ResetColors(false);
    EXPECT_FALSE(vv.isPlaing);
    complete();
    v.h.Step();
    EXPECT_TRUE(vv.isPlaing);
    EXPECT_LT(v.rig.director->time(), 0.1) << "started from the beginning";

    v.h.Steps(30);
    // A direct call rewinds at once, with no frame in between, and does not look at the flag that
    // limits the automatic start.
    vv.PlayWinAnim();
    EXPECT_LT(v.rig.director->time(), 1e-6);
    EXPECT_TRUE(vv.isPlaing) << "replaying leaves the flag alone";
}

// ---- the ripple ----

Vector4 Global(const char* name) {
    // Reads back what the ripple last sent, as its values reach the shaders as global vectors.
    return Shader::GetGlobalVector(Shader::PropertyToID(name));
}

TEST(VVColours, TheRippleWaitsThenOpensAndRestartsFromTheCamera) {
    Viewer v({{"A"}});
    VV& vv = v.vv();
    VV::RippleState& ripple = vv.RippleStates;
    const float dt = 1.0f / 60;
    // A reset sends the closed ripple immediately, with w, the opening value, at 0. The waiting
    // time applies only to the opening.
    ripple.ResetState(0.04f);
    EXPECT_EQ(Global("_RippleOrigin").w, 0);
    EXPECT_EQ(Global("_RippleRadiusWidth"), Vector4(ripple.RippleRadius, ripple.RippleWight, 0, 0));

    // A marker the ripple would never send itself; if it survives, nothing was sent.
    Shader::SetGlobalVector("_RippleOrigin", Vector4(9, 9, 9, 9));
    int waited = 0;
    while (ripple.WeitTimer > 0) {
        v.h.Step(dt);
        vv.ItemSonarBlink();
        ++waited;
        // Ends the test instead of looping forever should the timer stop counting down.
        ASSERT_LT(waited, 10);
    }
    // The timer goes from 0.04 to about 0.023, then 0.007, then below zero, so the third frame
    // ends the wait without opening anything yet.
    EXPECT_EQ(waited, 3) << "0.04 s at 1/60 s a frame";
    EXPECT_EQ(Global("_RippleOrigin"), Vector4(9, 9, 9, 9)) << "nothing sent while waiting";

    v.h.Step(dt);
    vv.ItemSonarBlink();
    EXPECT_NEAR(ripple.RippleOpenValue, dt * v.rig.defaults->Speed, 1e-6f);
    EXPECT_NEAR(Global("_RippleOrigin").w, ripple.RippleOpenValue, 1e-6f);

    ripple.RippleOpenValue = 1;
    // Zeroed so that the values found after the restart can only have been reloaded from the
    // defaults.
    ripple.RippleWight = ripple.RippleRadius = 0;
    vv.CameraTransform->SetPosition(Vector3(1, 2, 3));
    // No frame is stepped here, so the frame time is still dt. The one call restarts the fully
    // open ripple from 0 and already advances it by dt * Speed.
    vv.ItemSonarBlink();
    EXPECT_NEAR(ripple.RippleOpenValue, dt * v.rig.defaults->Speed, 1e-6f);
    EXPECT_FLOAT_EQ(ripple.RippleWight, v.rig.defaults->RippleWight);
    EXPECT_FLOAT_EQ(ripple.RippleRadius, v.rig.defaults->RippleRadius);
    const Vector4 origin = Global("_RippleOrigin");
    // Compared by distance, because the origin is taken from the camera's world position and may
    // carry rounding.
    EXPECT_NEAR((Vector3(origin.x, origin.y, origin.z) - Vector3(1, 2, 3)).magnitude(), 0, 1e-5f);
    EXPECT_EQ(Global("_RippleRadiusWidth"),
              Vector4(v.rig.defaults->RippleRadius, v.rig.defaults->RippleWight, 0, 0));
    EXPECT_EQ(ripple.VectorShader,
              Vector2(v.rig.defaults->RippleRadius, v.rig.defaults->RippleWight));
}

TEST(VVColours, TheRippleSendsNothingWithoutALiveViewer) {
    Harness h;
    // Only an empty scene, with no viewer in it; the state has to work on its own.
    h.NewScene();
    VV::RippleState ripple;
    ripple.Setup(2, 3, Vector3(1, 1, 1), 0.5f, 0.25f);
    EXPECT_EQ(ripple.RippleOrigin, Vector4(1, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(ripple.WeitTimer, 0.25f);
    Shader::SetGlobalVector("_RippleOrigin", Vector4(9, 9, 9, 9));
    // Both calls still update the struct, as the zero w below shows, but leave the shader global
    // at its marker.
    ripple.ResetState(0);
    ripple.SetUpdate();
    EXPECT_EQ(Global("_RippleOrigin"), Vector4(9, 9, 9, 9));
    EXPECT_EQ(ripple.RippleOrigin.w, 0);
}

}  // namespace
