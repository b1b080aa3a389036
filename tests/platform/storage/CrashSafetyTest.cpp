// A writer process is killed at arbitrary moments while it saves three records; each time,
// every record must read back whole: one of the versions written, and none older than the
// last save the writer reported as done.
#include <gtest/gtest.h>

#include <unistd.h>
#include "platform/testing/KilledWriter.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "StorageTestSupport.h"
#include "platform/storage/ObscuredStore.h"

using namespace Engine;

namespace {

const std::array<const char*, 3> kRecords = {"Settings", "Tutorial", "Characters"};

// The text of record `r` at version `seq`: deterministic, so a reader can rebuild it exactly.
std::string Payload(int r, std::uint32_t seq) {
    size_t size = r == 2 ? 30000 + (seq % 5) * 17000 : 20 + seq % 60;
    std::string text = "{\"seq\":" + std::to_string(seq) + ",\"fill\":\"";
    std::string block;
    std::uint32_t x = seq * 2654435761u + static_cast<std::uint32_t>(r);
    for (int i = 0; i < 61; ++i) {
        x = x * 1664525u + 1013904223u;
        block += static_cast<char>('a' + (x >> 24) % 26);
    }
    while (text.size() < size)
        text += block;
    return text + "\"}";
}

std::uint32_t SeqOf(const std::string& text) {
    return static_cast<std::uint32_t>(std::stoul(text.substr(text.find(':') + 1)));
}

[[noreturn]] void RunWriter(const std::string& folder, std::uint32_t firstSeq,
                            Engine::Testing::SaveReports& reports) {
    ObscuredStore store(folder);
    for (std::uint32_t seq = firstSeq;; ++seq)
        for (int r = 0; r < 3; ++r) {
            store.SetString(kRecords[r], Payload(r, seq));
            if (!store.Save()) _exit(2);
            reports.Saved(seq, r);
        }
}

}  // namespace

TEST(StorageCrashSafety, KilledWritersLeaveEveryRecordWhole) {
    StorageTest::TempFolder folder;
    std::mt19937 random(20261223);
    std::array<std::int64_t, 3> acked = {-1, -1, -1};
    std::uint32_t nextSeq = 1;

    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int killAfter = std::uniform_int_distribution<int>(3, 10)(random);
        const int spin = std::uniform_int_distribution<int>(0, 4'000'000)(random);
        std::string why;
        ASSERT_TRUE(Engine::Testing::KillWriter(
            [&](Engine::Testing::SaveReports& reports) {
                RunWriter(folder.path(), nextSeq, reports);
            },
            killAfter, spin, acked, &why))
            << why;

        ObscuredStore reader(folder.path());
        for (int r = 0; r < 3; ++r) {
            std::string value, error;
            ASSERT_EQ(reader.Read(kRecords[r], &value, &error), ObscuredStore::ReadStatus::Ok)
                << kRecords[r] << ": " << error;
            std::uint32_t seq = SeqOf(value);
            ASSERT_EQ(value, Payload(r, seq)) << kRecords[r];
            // Every reported save is kept; at most the one in flight got further.
            EXPECT_GE(seq, acked[r]) << kRecords[r];
            EXPECT_LE(seq, acked[r] + 1) << kRecords[r];
            nextSeq = std::max<std::uint32_t>(nextSeq, seq + 1);
        }
        for (std::int64_t a : acked)
            nextSeq = std::max<std::uint32_t>(nextSeq, static_cast<std::uint32_t>(a + 2));
    }
}
