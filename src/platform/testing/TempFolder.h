#pragma once
// TempFolder: a fresh folder of a test's own under the system's temporary folder, removed with
// everything in it when the object goes. The name is made unique by mkdtemp, so that tests run
// at the same time (in parallel, or the build's and the sanitizer build's together) never meet
// in one folder. Tests use this rather than a fixed path.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

namespace Engine::Testing {

class TempFolder {
public:
    // `prefix` tells whoever finds a folder left behind which test made it.
    explicit TempFolder(std::string_view prefix = "engine-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = std::move(pattern);
    }
    ~TempFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    TempFolder& operator=(TempFolder&&) = delete;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's absolute path; empty if it could not be made.
    const std::string& path() const { return path_; }
    // The path of `name` inside the folder.
    std::string operator/(std::string_view name) const {
        return (std::filesystem::path(path_) / name).string();
    }
    // Writes `bytes` to `file` (relative to the folder), making the folders on the way.
    void Write(std::string_view file, std::string_view bytes) const {
        const std::filesystem::path target = std::filesystem::path(path_) / file;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string path_;
};

}  // namespace Engine::Testing
