#pragma once
// KilledWriter: crash tests for stores. A forked child runs a writer that reports every finished
// save on a pipe; the parent kills it with SIGKILL after a given number of reports plus some busy
// work of its own (no clock), so that the kill lands anywhere within a save.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace Engine::Testing {

// Handed to the writer in the child: call Saved after each committed save.
class SaveReports {
public:
    explicit SaveReports(int fd) : fd_(fd) {}
    void Saved(std::uint32_t seq, int record);

private:
    int fd_;
};

// The highest save number reported for each of `kRecords` records.
template <size_t kRecords>
using ReportedSaves = std::array<std::int64_t, kRecords>;

// Runs `writer` (which never returns) in a child and kills it after `killAfter` reports and
// `spin` rounds of busy work. Reports go into `reported`. False, with the reason in *why, when
// the child ended otherwise than by the kill.
bool KillWriter(const std::function<void(SaveReports&)>& writer, int killAfter, int spin,
                std::int64_t* reported, size_t records, std::string* why);

template <size_t kRecords>
bool KillWriter(const std::function<void(SaveReports&)>& writer, int killAfter, int spin,
                ReportedSaves<kRecords>& reported, std::string* why) {
    return KillWriter(writer, killAfter, spin, reported.data(), kRecords, why);
}

}  // namespace Engine::Testing
