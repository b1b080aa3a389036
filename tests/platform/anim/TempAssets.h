/*
 * Creates a uniquely named directory under the system's temporary path, writes text files into it
 * and removes the tree on destruction.
 */
#pragma once
// A throwaway asset folder for tests that load clips, controllers and timelines from files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempAssets {
public:
    TempAssets() {
        // mkdtemp replaces the X's in place, so on success `pattern` itself holds the real path.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brushling-anim-XXXXXX").string();
        root_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy's destructor would remove the folder while the other object still used it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::string& root() const { return root_; }
    void Write(const std::string& file, const std::string& text) const {
        const auto path = std::filesystem::path(root_) / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

private:
    std::string root_;
};
