// Puts arbitrary bytes where the obscuring store reads outside data — one stored sealed value
// (as a blob or as text), the key check, or the key file — then does what a record's loading
// does with what it finds: read every record, and rewrite the unreadable ones. Besides never
// crashing, the store must keep whatever it could not read and end up readable.
//
// Input: byte 0 picks the target (its low bits) and the column type (bit 7); the rest are the
// bytes put there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/storage/ObscuredStore.h"
#include "platform/storage/ObscuringCipher.h"
#include "platform/storage/SqliteDatabase.h"

namespace fs = std::filesystem;
using Engine::Bytes;
using Status = Engine::ObscuredStore::ReadStatus;

namespace {

const char* const kRecords[] = {"Settings", "Tutorial", "Characters"};
constexpr int kKeyCheck = 3, kTargets = 5;  // the last target is the key file

std::string ReadFile(const std::string& path) {
    std::string bytes(fs::file_size(path), '\0');
    FILE* f = std::fopen(path.c_str(), "rb");
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return bytes;
}

void WriteFile(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

// One folder in memory-backed storage, and a store with the three records made once, whose
// files every input starts from.
struct Session {
    Session() : log(false) {
        const char* shm = fs::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        folder = std::string(shm) + "/brushling-store-fuzz-" + std::to_string(::getpid());
        fs::create_directories(folder);
        {
            Engine::ObscuredStore store(folder);
            for (const char* record : kRecords)
                store.SetString(record, std::string("{\"") + record + "\":true}");
            store.Save();
        }
        database = ReadFile(folder + "/secure.sqlite");
        key = ReadFile(folder + "/secure.key");
        cipher = std::make_unique<Engine::ObscuringCipher>(Bytes(key.begin(), key.end()));
    }
    ~Session() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void Reset() const {
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
        WriteFile(folder + "/secure.sqlite", database.data(), database.size());
        WriteFile(folder + "/secure.key", key.data(), key.size());
    }
    Engine::LogCapture log;
    std::string folder, database, key;
    std::unique_ptr<Engine::ObscuringCipher> cipher;
};

// Puts `bytes` into the row named `name` of `table`, through SQL as an outside edit would.
void Plant(const Session& s, const char* sql, const Bytes& name, const Bytes& bytes, bool text) {
    std::string error;
    auto db = Engine::SqliteDatabase::Open(s.folder + "/secure.sqlite", "", &error);
    Require(db != nullptr);
    auto update = db->Prepare(sql);
    update.Bind(1, name);
    if (text)
        update.Bind(2, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    else
        update.Bind(2, bytes);
    Require(update.Run());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    if (size == 0) return 0;
    const int target = (data[0] & 0x7f) % kTargets;
    const bool text = data[0] & 0x80;
    const Bytes bytes(data + 1, data + size);
    session.Reset();
    if (target < kKeyCheck) {
        Plant(session, "UPDATE entries SET sealed = ?2 WHERE name = ?1",
              session.cipher->HashName(kRecords[target]), bytes, text);
    } else if (target == kKeyCheck) {
        Plant(session, "UPDATE meta SET value = ?2 WHERE name = ?1",
              Bytes{'k', 'e', 'y', 'c', 'h', 'e', 'c', 'k'}, bytes, text);
    } else {
        WriteFile(session.folder + "/secure.key", bytes.data(), bytes.size());
    }

    {
        Engine::ObscuredStore store(session.folder);
        for (const char* record : kRecords) {
            std::string value, error;
            if (store.Read(record, &value, &error) != Status::Damaged) continue;
            Require(!error.empty());
            store.MarkUnusable(record);
            store.SetString(record, "{}");
        }
        Require(store.Save());
    }

    Engine::ObscuredStore reopened(session.folder);
    for (const char* record : kRecords) {
        std::string value, error;
        Require(reopened.Read(record, &value, &error) == Status::Ok);
    }
    // A damaged value of one record is kept, byte for byte, beside the rewritten one.
    if (target < kKeyCheck && reopened.GetString(kRecords[target]) == "{}") {
        std::string error;
        auto db = Engine::SqliteDatabase::Open(session.folder + "/secure.sqlite", "", &error);
        Require(db != nullptr);
        auto kept = db->Prepare("SELECT sealed FROM damaged");
        Require(kept.Step() && kept.Blob(0) == bytes && !kept.Step());
    }
    session.log.Clear();
    return 0;
}
