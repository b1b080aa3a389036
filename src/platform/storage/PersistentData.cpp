/*
 * Finds the data folder and tries to make it when it is missing. Path takes the runtime's folder,
 * or builds one with DefaultPath, and passes it through EnsureFolder before returning it.
 */
#include "platform/storage/PersistentData.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"

namespace fs = std::filesystem;

namespace Engine::PersistentData {

std::string DefaultPath(const std::string& folderName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset, here and for HOME below.
    if (xdg && *xdg) return (fs::path(xdg) / folderName).string();
    const char* home = std::getenv("HOME");
    fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
    return (base / ".local" / "share" / folderName).string();
}

bool EnsureFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    // Each missing level is made for the owner alone: the folder holds the child's photos and
    // paintings, which other users of the machine have no business reading.
    fs::path made;
    int failure = 0;
    for (const fs::path& part : fs::path(folder)) {
        made /= part;
        // A trailing slash yields an empty last part, which is skipped. A level that exists
        // already is no error, even when another process made it a moment ago.
        if (part.empty() || ::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        failure = errno;
        break;
    }
    if (!fs::is_directory(folder, ec)) {
        // `failure` is still 0 when no mkdir failed other than with EEXIST, as when the last level
        // is a plain file; ENOTDIR then gives the reason.
        Debug::LogError("Cannot create the data folder " + folder + ": " +
                        std::strerror(failure ? failure : ENOTDIR));
        return false;
    }
    return true;
}

std::string Path() {
    std::string folder;
    AppIdentity app;
    if (Runtime::HasCurrent()) {
        folder = Runtime::Current().options().dataDir;
        app = Runtime::Current().options().app;
    }
    if (folder.empty()) folder = DefaultPath(app.folderName);
    EnsureFolder(folder);
    return folder;
}

}  // namespace Engine::PersistentData
