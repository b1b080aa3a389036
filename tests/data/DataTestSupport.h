#pragma once
// Helpers of the data tests: a private temporary folder, one launch of the runtime on a given
// data folder, and direct access to the obscuring store's files.
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/storage/ObscuredStore.h"
#include "platform/storage/SqliteDatabase.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

namespace DataTest {

using Engine::Testing::TempFolder;

// The asset root of a fixture folder under tests/fixtures/Presets.
inline std::string PresetsFixture(const std::string& name) {
    return Engine::Testing::Harness::FixturesDir() + "/Presets/" + name;
}

// A fresh start of the app on `dataDir`: its own runtime (the app's asset folders unless
// `assetRoots` are given), an active scene, and the log lines captured.
struct Launch {
    explicit Launch(const std::string& dataDir, std::vector<std::string> assetRoots = {})
        : runtime(Engine::Runtime::Options{std::move(assetRoots), dataDir}) {
        runtime.SetActiveScene(runtime.CreateScene("Test", "", 0));
    }
    Engine::LogCapture log;
    Engine::Runtime runtime;
};

// What a later launch finds under `key`: the text, or "<missing>" / "<damaged>".
inline std::string Stored(const std::string& folder, const std::string& key) {
    Engine::ObscuredStore store(folder);
    std::string value, error;
    switch (store.Read(key, &value, &error)) {
        case Engine::ObscuredStore::ReadStatus::Missing:
            return "<missing>";
        case Engine::ObscuredStore::ReadStatus::Damaged:
            return "<damaged>";
        case Engine::ObscuredStore::ReadStatus::Ok:
            break;
    }
    return value;
}

inline void Store(const std::string& folder, const std::string& key, const std::string& text) {
    Engine::ObscuredStore store(folder);
    store.SetString(key, text);
    store.Save();
}

// Flips one byte of every sealed value, as damage on the disk would.
inline void DamageEveryValue(const std::string& folder) {
    std::string error;
    auto db = Engine::SqliteDatabase::Open(folder + "/secure.sqlite", "", &error);
    if (!db) return;
    std::vector<std::pair<Engine::Bytes, Engine::Bytes>> rows;
    auto select = db->Prepare("SELECT name, sealed FROM entries");
    while (select.Step())
        rows.emplace_back(select.Blob(0), select.Blob(1));
    for (auto& [name, sealed] : rows) {
        sealed[sealed.size() / 2] ^= 0x20;
        auto update = db->Prepare("UPDATE entries SET sealed = ?2 WHERE name = ?1");
        update.Bind(1, name);
        update.Bind(2, sealed);
        update.Run();
    }
}

// The sealed bytes of every stored value, in the store's row order.
inline std::vector<Engine::Bytes> SealedValues(const std::string& folder) {
    std::string error;
    std::vector<Engine::Bytes> values;
    auto db = Engine::SqliteDatabase::Open(folder + "/secure.sqlite", "", &error);
    if (!db) return values;
    auto select = db->Prepare("SELECT sealed FROM entries");
    while (select.Step())
        values.push_back(select.Blob(0));
    return values;
}

// What the store kept aside of values it could not use: the sealed bytes and when, oldest
// first.
struct Kept {
    Engine::Bytes sealed;
    std::string at;
};
inline std::vector<Kept> KeptValues(const std::string& folder) {
    std::string error;
    std::vector<Kept> kept;
    auto db = Engine::SqliteDatabase::Open(folder + "/secure.sqlite", "", &error);
    if (!db) return kept;
    auto select = db->Prepare("SELECT sealed, kept_at FROM damaged ORDER BY rowid");
    while (select.Step())
        kept.push_back({select.Blob(0), select.Text(1)});
    return kept;
}

}  // namespace DataTest
