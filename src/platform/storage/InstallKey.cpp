/*
 * Reads and makes the key file of an install. Load judges the file through its open descriptor,
 * not its path; Create draws the key from libsodium and returns it only once WriteFileWhole has
 * stored it. Both write to *error unchecked, so callers must pass one.
 */
#include "platform/storage/InstallKey.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/FileWriter.h"

namespace Engine::InstallKey {

namespace {
// Uses errno, so it has to run before close or another call can change it.
std::string Reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}
}  // namespace

std::optional<Bytes> Load(const std::string& path, std::string* error) {
    // Never through a link, and never waiting on a FIFO: what is checked is what is read.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *error = errno == ELOOP ? path + " is a symbolic link" : Reason("cannot open " + path);
        return std::nullopt;
    }
    struct stat info {};
    std::string refused;
    if (fstat(fd, &info) != 0)
        refused = Reason("cannot inspect " + path);
    else if (!S_ISREG(info.st_mode))
        refused = path + " is not a regular file";
    else if (info.st_nlink != 1)
        refused = path + " has other names (hard links)";
    if (!refused.empty()) {
        close(fd);
        *error = refused;
        return std::nullopt;
    }
    // One byte more than a key, so that a longer file shows itself: 33 bytes read is too long, 31
    // too short, and only 32 passes.
    Bytes key(kSize + 1);
    ssize_t n;
    do {
        n = read(fd, key.data(), key.size());
    } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(kSize)) {
        *error = n < 0 ? Reason("cannot read " + path) : path + " is not a key file";
        close(fd);
        return std::nullopt;
    }
    // A key others can read is no secret; narrow it rather than refuse it.
    if ((info.st_mode & 077) != 0) fchmod(fd, S_IRUSR | S_IWUSR);
    close(fd);
    key.resize(kSize);
    return key;
}

std::optional<Bytes> Create(const std::string& path, std::string* error) {
    // A library that is already started gives 1, so only a negative result is a failure.
    if (sodium_init() < 0) {
        *error = "libsodium cannot start";
        return std::nullopt;
    }
    Bytes key(kSize);
    randombytes_buf(key.data(), key.size());
    if (!WriteFileWhole(path, key, error)) return std::nullopt;  // owner-only
    return key;
}

}  // namespace Engine::InstallKey
