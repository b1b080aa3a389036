#pragma once
// FileWriter: writes a file whole or not at all.
//
//     std::string error;
//     if (!Engine::WriteFileWhole(folder + "/RemoteSettings.json", text, &error, {.mode = 0666}))
//         Debug::LogWarning(error);
//
// The bytes go to a new temporary file in the target's folder ("<name>.part", or
// "<name>.part-XXXXXX" when that name is taken), created exclusively so that nothing already
// there is opened — least of all a link. The temporary is synced to the disk and renamed over the
// target, then the folder is synced (where its file system allows), so that after a crash the
// target holds its old bytes or the new ones, never a part. A failed write removes its
// temporary; a killed one may leave it.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct FileWriteOptions {
    // The new file's permission bits, less the umask as for any file made. Owner-only unless
    // told otherwise; 0666 gives what files made by other programs get.
    mode_t mode = 0600;
    // False: a target that exists (a link counts, and is not followed) is kept and the write
    // refused, even when it appears while the temporary is being written.
    bool replace = true;
};

// False with *error ("cannot write <path>: <reason>") when the file was not written whole: the
// target is then as it was and no temporary is left. `error` may be null.
bool WriteFileWhole(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::string* error, const FileWriteOptions& options = {});
bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string* error,
                    const FileWriteOptions& options = {});

}  // namespace Engine
