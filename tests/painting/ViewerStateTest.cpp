// The viewer's keys of the replay's state snapshot, read as a replay reads them: what is shown,
// what is selected, each part's colours, and nothing at all without a viewer.
#include <gtest/gtest.h>

#include "VVTestSupport.h"
#include "painting/Palette.h"
#include "painting/ViewerState.h"
#include "platform/core/StateProviders.h"

using namespace Engine;
using namespace VVTesting;
using StateJson = StateProviders::Json;

namespace {

StateJson Snapshot(Testing::Harness& h) {
    return StateProviders::Of(h.runtime()).Snapshot(0);
}

TEST(ViewerState, SaysNothingWithoutAViewer) {
    Testing::Harness h;
    h.NewScene();
    Project::AddViewerState(h.runtime());
    EXPECT_EQ(Snapshot(h), (StateJson{{"frame", 0}})) << Snapshot(h).dump();
}

TEST(ViewerState, ShowsTheCharacterItsPartsAndTheirColoursAsTheyArePainted) {
    ViewerRig rig;
    ViewerRig::FinishTutorial();
    rig.vv->ResetColors(false);
    Project::AddViewerState(rig.h.runtime());

    StateJson state = Snapshot(rig.h);
    EXPECT_EQ(state["character"], "Tiny");
    EXPECT_EQ(state["selectedPart"], nullptr);
    EXPECT_EQ(state["layer"], 0);
    EXPECT_EQ(state["complete"], false);
    EXPECT_EQ(state["tutorialIndex"], 3);
    EXPECT_EQ(state["tutorialPart"], "Hair");
    ASSERT_EQ(state["parts"].size(), 5u) << state.dump();
    const StateJson unpainted = {{"name", "Body"},
                                 {"painted", false},
                                 {"layers", 1},
                                 {"colours", {"#BFBFBFBF"}}};  // white × 0.75, alpha too
    EXPECT_EQ(state["parts"][2], unpainted);

    rig.vv->SelectObject(rig.Part("Body")->gameObject());
    rig.vv->SetColor(Palette::Colours()[2]);
    state = Snapshot(rig.h);
    EXPECT_EQ(state["selectedPart"], "Body");
    const StateJson painted = {
        {"name", "Body"}, {"painted", true}, {"layers", 1}, {"colours", {"#FFD60AFF"}}};
    EXPECT_EQ(state["parts"][2], painted);
    EXPECT_EQ(state["complete"], false);

    // Hidden: only the tutorial's keys stay, as they do for every viewer.
    rig.vv->HideCharacters();
    state = Snapshot(rig.h);
    for (const char* key : {"character", "pose", "selectedPart", "layer", "parts", "complete"})
        EXPECT_FALSE(state.contains(key)) << key;
    EXPECT_EQ(state["tutorialIndex"], 3);
}

}  // namespace
