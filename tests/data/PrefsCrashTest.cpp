// A child process fills and saves the three records through PrefsData in a loop and is killed
// at arbitrary moments; each time, the next launch must read every record back whole — the
// version of the last reported save or the one in flight — without an error.
#include <gtest/gtest.h>

#include <unistd.h>
#include "platform/testing/KilledWriter.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "DataTestSupport.h"
#include "data/JSON.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"

using namespace Project::Core;

namespace {

// The records at save number `seq`: deterministic, so the reader can rebuild them.
void FillSettings(SettingsPrefs& s, std::uint32_t seq) {
    s.Sensitivity = static_cast<int>(seq);
    s.Volume = static_cast<int>(seq % 101);
    s.MusicVolume = static_cast<int>(seq * 7 % 101);
    s.IsNotification = seq % 2;
}

void FillTutorial(TutorialPrefs& t, std::uint32_t seq) {
    t.IsTutorEnded = seq & 1;
    t.IsColor1Select = seq & 2;
    t.IsColor2Select = seq & 4;
    t.IsSwipeEnded = seq & 8;
    t.IsChangeBackEnded = seq & 16;
}

// Large enough that a save takes a while, so that kills land inside saves.
void FillCharacters(CharactersPrefs& c, std::uint32_t seq) {
    c.ByName.clear();
    CharacterPrefsData& entry = c.ByName["Fairy" + std::to_string(seq)];
    const int parts = 40 + static_cast<int>(seq % 40);
    for (int p = 0; p < parts; ++p) {
        CharacterColorsPrefsData colours;
        for (int l = 0; l < 5; ++l)
            colours.ByProperty[CharacterPrefsData::ColorProperties[l]] =
                Engine::Color(static_cast<float>(seq % 997) / 997.0f, p / 80.0f, l / 5.0f, 1);
        entry.ObjectsColors.push_back(std::move(colours));
        entry.IsPaintingParts.push_back((seq + p) % 3 == 0);
    }
    c.ByName["Knight" + std::to_string(seq % 3)] = entry;
}

[[noreturn]] void RunWriter(const std::string& folder, std::uint32_t firstSeq,
                            Engine::Testing::SaveReports& reports) {
    DataTest::Launch app(folder, {folder});
    PrefsData& prefs = *PrefsData::Instance();
    for (std::uint32_t seq = firstSeq;; ++seq) {
        FillSettings(prefs.Settings(), seq);
        FillTutorial(prefs.Tutorial(), seq);
        FillCharacters(prefs.Characters(), seq);
        BasePrefs* records[] = {&prefs.Settings(), &prefs.Tutorial(), &prefs.Characters()};
        for (int r = 0; r < 3; ++r) {
            records[r]->Save();
            reports.Saved(seq, r);
        }
    }
}

// The save number the stored record was written at, checked against a rebuilt copy; -1 when
// it matches none of `candidates`.
template <class Record>
std::int64_t VersionOf(const Record& loaded, std::int64_t acked,
                       void (*fill)(Record&, std::uint32_t)) {
    for (std::int64_t seq : {acked, acked + 1}) {
        Record expected;
        fill(expected, static_cast<std::uint32_t>(seq));
        if (JSON::Write(expected) == JSON::Write(loaded)) return seq;
    }
    return -1;
}

}  // namespace

TEST(PrefsCrashSafety, KilledWritersLeaveEveryRecordWhole) {
    DataTest::TempFolder folder;
    std::mt19937 random(20261223);
    std::array<std::int64_t, 3> acked = {-1, -1, -1};
    std::uint32_t nextSeq = 1;

    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Kill after a varying number of reported saves plus a varying amount of the parent's
        // own work (no clock), so that the kill lands anywhere within a save.
        const int killAfter = std::uniform_int_distribution<int>(3, 9)(random);
        const int spin = std::uniform_int_distribution<int>(0, 3'000'000)(random);
        std::string why;
        ASSERT_TRUE(Engine::Testing::KillWriter(
            [&](Engine::Testing::SaveReports& reports) {
                RunWriter(folder.path(), nextSeq, reports);
            },
            killAfter, spin, acked, &why))
            << why;

        DataTest::Launch next(folder.path());
        PresetsData::Instance()->Load();
        PrefsData& prefs = *PrefsData::Instance();
        prefs.Load();
        ASSERT_EQ(next.log.Count(Engine::LogLevel::Error), 0)
            << next.log.Texts(Engine::LogLevel::Error)[0];
        const std::int64_t versions[] = {
            VersionOf<SettingsPrefs>(prefs.Settings(), acked[0], FillSettings),
            VersionOf<TutorialPrefs>(prefs.Tutorial(), acked[1], FillTutorial),
            VersionOf<CharactersPrefs>(prefs.Characters(), acked[2], FillCharacters),
        };
        for (int r = 0; r < 3; ++r) {
            ASSERT_GE(versions[r], 0)
                << "record " << r << " is neither the last saved nor the next";
            nextSeq = std::max<std::uint32_t>(nextSeq, static_cast<std::uint32_t>(versions[r] + 1));
        }
        for (std::int64_t a : acked)
            nextSeq = std::max<std::uint32_t>(nextSeq, static_cast<std::uint32_t>(a + 2));
    }
}
