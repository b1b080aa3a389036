/*
 * Checks the registry of named providers that belongs to a run: each snapshot asks them anew and
 * leaves out those with no value.
 */
#include <gtest/gtest.h>

#include "platform/core/StateProviders.h"
#include "platform/testing/Harness.h"

using Engine::StateProviders;
using Json = StateProviders::Json;

namespace {

TEST(StateProvidersTest, ASnapshotHoldsTheFrameAndOnlyWhatProvidersHaveNow) {
    Engine::Testing::Harness h;
    StateProviders& providers = StateProviders::Of(h.runtime());
    EXPECT_EQ(providers.Snapshot(4), (Json{{"frame", 4}}));

    // Captured by reference, so changing it later changes the provider's answer without another
    // Set.
    bool loaded = false;
    providers.Set("photos", [&]() -> std::optional<Json> {
        if (!loaded) return std::nullopt;
        return Json(3);
    });
    providers.Set("language", [] { return std::optional<Json>("en"); });
    providers.Set("frame", [] { return std::optional<Json>(99); });  // the snapshot's own
    // Keys are dumped in alphabetical order, whatever the order of the Set calls.
    EXPECT_EQ(providers.Snapshot(5).dump(), R"({"frame":5,"language":"en"})");
    loaded = true;
    EXPECT_EQ(providers.Snapshot(6).dump(), R"({"frame":6,"language":"en","photos":3})");

    // Setting a taken name replaces its provider.
    providers.Set("language", [] { return std::optional<Json>("ru"); });
    providers.Remove("photos");
    EXPECT_EQ(providers.Snapshot(7).dump(), R"({"frame":7,"language":"ru"})");
    // One registry per run.
    EXPECT_EQ(&StateProviders::Of(h.runtime()), &providers);
}

}  // namespace
