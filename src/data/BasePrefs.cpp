/*
 * Moves a record between its members and the store through the derived type's WriteJson and
 * PopulateJson, with a failed Load ending in the same Save that callers use.
 */
#include "data/BasePrefs.h"

#include <exception>

#include "platform/core/Debug.h"
#include "platform/storage/ObscuredPrefs.h"

namespace Project::Core {

void BasePrefs::Load() {
    const std::string key = PREFS_KEY();
    std::string text, error;
    switch (Engine::ObscuredPrefs::Read(key, &text, &error)) {
        // With nothing stored, the members keep their values and nothing is written.
        case Engine::ObscuredPrefs::ReadStatus::Missing:
            return;
        case Engine::ObscuredPrefs::ReadStatus::Damaged:
            break;
        case Engine::ObscuredPrefs::ReadStatus::Ok:
            try {
                PopulateJson(text);
                return;
            } catch (const std::exception& e) {
                error = e.what();
            }
            break;
    }
    Engine::Debug::LogErrorFormat("{0} Load(): {1}", key, error);
    // The rewrite below would destroy the only copy of what the child painted.
    Engine::ObscuredPrefs::MarkUnusable(key);
    // PopulateJson may have filled some members before it threw, and those values are written too.
    Save();
}

void BasePrefs::Save() {
    Engine::ObscuredPrefs::SetString(PREFS_KEY(), WriteJson());
    Engine::ObscuredPrefs::Save();
}

}  // namespace Project::Core
