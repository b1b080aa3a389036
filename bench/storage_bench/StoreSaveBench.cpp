// Cost of one committed save and one read of a record in each store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/storage/ObscuredStore.h"
#include "platform/storage/PrefsStore.h"

namespace {

// Each benchmark runs its store in a temporary folder of its own, so no run meets files left by
// another. The folder is declared before the store, so it is destroyed, and its contents deleted,
// after the store.
struct BenchFolder {
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brushling-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, hence the mutable string.
        path = mkdtemp(pattern.data());
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

void ObscuredSave(benchmark::State& state) {
    BenchFolder folder;
    Engine::ObscuredStore store(folder.path);
    const std::string record(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        store.SetString("Characters", record);
        benchmark::DoNotOptimize(store.Save());
    }
    // Counts the record's own length, not what reaches the disk.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ObscuredSave)->Arg(100)->Arg(64 << 10)->Arg(1 << 20);

void ObscuredRead(benchmark::State& state) {
    BenchFolder folder;
    Engine::ObscuredStore store(folder.path);
    store.SetString("Characters", std::string(static_cast<size_t>(state.range(0)), 'x'));
    // Saved once outside the loop, so only the reads are timed.
    store.Save();
    std::string value, error;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Read("Characters", &value, &error));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ObscuredRead)->Arg(100)->Arg(64 << 10)->Arg(1 << 20);

void PrefsSave(benchmark::State& state) {
    BenchFolder folder;
    Engine::PrefsStore store(folder.path);
    int i = 0;
    for (auto _ : state) {
        // Both values differ from the previous pass: i = 1 stores "en", i = 2 stores "ru".
        store.SetInt("FacebookShared", ++i);
        store.SetString("selectedLanguage", i % 2 ? "en" : "ru");
        benchmark::DoNotOptimize(store.Save());
    }
}
BENCHMARK(PrefsSave);

}  // namespace
