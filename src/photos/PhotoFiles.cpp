#include "photos/PhotoFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Project::App {

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string Reason(const std::string& path, int error) {
    return "cannot read " + path + ": " + (error == ELOOP ? "a link" : std::strerror(error));
}

}  // namespace

bool ReadFileWhole(const std::string& path, std::vector<uint8_t>* bytes, std::string* error,
                   size_t maxBytes) {
    const fs::path given(path);
    const std::string folder = given.has_parent_path() ? given.parent_path().string() : ".";
    // Neither the file nor the folder holding it is followed if it is a link, and opening a
    // FIFO or a device does not wait for a writer.
    const Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (dir.fd < 0) {
        const int openErrno = errno;
        struct stat link {};
        // A link opened as a folder without following it fails as "not a folder".
        *error = ::lstat(folder.c_str(), &link) == 0 && S_ISLNK(link.st_mode)
                     ? "cannot read " + path + ": its folder is a link"
                     : Reason(path, openErrno);
        return false;
    }
    const Descriptor file{
        ::openat(dir.fd, given.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        *error = Reason(path, errno);
        return false;
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        *error = Reason(path, errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = "cannot read " + path + ": not a regular file";
        return false;
    }
    if (uint64_t(status.st_size) > maxBytes) {
        *error = "cannot read " + path + ": too large (" + std::to_string(status.st_size) +
                 " bytes, at most " + std::to_string(maxBytes) + ")";
        return false;
    }
    // The size it had when opened, then whatever it grew by since, never past the limit.
    bytes->assign(size_t(status.st_size), 0);
    size_t filled = 0;
    uint8_t more[4096];
    for (;;) {
        const bool growing = filled == bytes->size();
        uint8_t* into = growing ? more : bytes->data() + filled;
        const size_t room = growing ? sizeof more : bytes->size() - filled;
        const ssize_t got = ::read(file.fd, into, room);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *error = Reason(path, errno);
            bytes->clear();
            return false;
        }
        if (got == 0) break;
        if (filled + size_t(got) > maxBytes) {
            *error = "cannot read " + path + ": too large (more than " + std::to_string(maxBytes) +
                     " bytes)";
            bytes->clear();
            return false;
        }
        if (growing) bytes->insert(bytes->end(), more, more + got);
        filled += size_t(got);
    }
    bytes->resize(filled);
    return true;
}

}  // namespace Project::App
