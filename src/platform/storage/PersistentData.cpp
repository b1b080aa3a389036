#include "platform/storage/PersistentData.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"

namespace fs = std::filesystem;

namespace Engine::PersistentData {

std::string DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / "brushling").string();
    const char* home = std::getenv("HOME");
    fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
    return (base / ".local" / "share" / "brushling").string();
}

bool EnsureFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec && !fs::is_directory(folder)) {
        Debug::LogError("Cannot create the data folder " + folder + ": " + ec.message());
        return false;
    }
    return true;
}

std::string Path() {
    std::string folder;
    if (Runtime::HasCurrent()) folder = Runtime::Current().options().dataDir;
    if (folder.empty()) folder = DefaultPath();
    EnsureFolder(folder);
    return folder;
}

}  // namespace Engine::PersistentData
