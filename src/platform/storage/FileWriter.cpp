#include "platform/storage/FileWriter.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Engine {

namespace {

constexpr int kTemporaryAttempts = 100;
// Room left under the usual 255-byte name limit for the temporary's suffix.
constexpr size_t kLongestStem = 240;

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Unguessable, so that nobody can take every name a write would try.
std::string RandomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random))
        for (unsigned char& byte : random)
            byte = static_cast<unsigned char>(std::rand());
    std::string suffix = "-";
    for (unsigned char byte : random)
        suffix += kLetters[byte % (sizeof kLetters - 1)];
    return suffix;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Moves `from` to `to` in `dir` unless `to` exists; EEXIST if it does.
bool RenameNoReplace(int dir, const std::string& from, const std::string& to) {
    if (::renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    // A file system without RENAME_NOREPLACE: a hard link is made only under a free name.
    if (::linkat(dir, from.c_str(), dir, to.c_str(), 0) != 0) return false;
    ::unlinkat(dir, from.c_str(), 0);
    return true;
}

bool Write(const std::string& path, const char* data, size_t size, std::string* error,
           const FileWriteOptions& options) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = "cannot write " + path + ": " + reason;
        return false;
    };
    const std::filesystem::path given(path);
    const std::string name = given.filename().string();
    if (name.empty() || name == "." || name == "..") return fail("not a file name");
    const std::string folder = given.has_parent_path() ? given.parent_path().string() : ".";
    // Every step works inside the one folder opened here, whatever its path comes to name.
    const Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) return fail(std::strerror(errno));

    const std::string stem = name.substr(0, kLongestStem) + ".part";
    std::string temporary;
    Descriptor file;
    for (int attempt = 0; attempt < kTemporaryAttempts && file.fd < 0; ++attempt) {
        temporary = attempt == 0 ? stem : stem + RandomSuffix();
        // O_EXCL: never a file or a link that is already there.
        file.fd = ::openat(dir.fd, temporary.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, options.mode);
        if (file.fd < 0 && errno != EEXIST) return fail(std::strerror(errno));
    }
    if (file.fd < 0) return fail("no free name for its temporary file");

    auto discard = [&](int reason) {
        ::unlinkat(dir.fd, temporary.c_str(), 0);
        return fail(std::strerror(reason));
    };
    if (!WriteAll(file.fd, data, size) || ::fsync(file.fd) != 0) return discard(errno);
    const int closed = ::close(file.fd);
    file.fd = -1;
    if (closed != 0) return discard(errno);
    const bool renamed = options.replace
                             ? ::renameat(dir.fd, temporary.c_str(), dir.fd, name.c_str()) == 0
                             : RenameNoReplace(dir.fd, temporary, name);
    if (!renamed) return discard(errno);
    // The new name must reach the disk too. The file is in place by now, so a folder that
    // cannot be synced does not make the write a failure.
    ::fsync(dir.fd);
    return true;
}

}  // namespace

bool WriteFileWhole(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::string* error, const FileWriteOptions& options) {
    return Write(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), error, options);
}

bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string* error,
                    const FileWriteOptions& options) {
    return Write(path, bytes.data(), bytes.size(), error, options);
}

}  // namespace Engine
