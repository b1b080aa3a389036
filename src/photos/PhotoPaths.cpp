#include "photos/PhotoPaths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Project::App {

namespace {

fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    return error ? fs::path() : resolved;
}

fs::path ResolvedFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return Resolved(folder);
}

bool HasParentSegment(const fs::path& path) {
    for (const fs::path& part : path)
        if (part == "..") return true;
    return false;
}

}  // namespace

std::optional<PhotoLocation> PhotoFolders::Locate(const std::string& path) const {
    const fs::path given(path);
    if (path.empty() || !given.is_absolute() || HasParentSegment(given)) return std::nullopt;
    const fs::path resolved = Resolved(given);
    if (resolved.empty() || !resolved.has_filename()) return std::nullopt;
    const std::string fileName = resolved.filename().string();
    // The name must be the one the caller gave: a link inside that points at another photo of
    // the store is still a link, and is refused.
    if (fileName != given.filename().string()) return std::nullopt;
    const fs::path parent = resolved.parent_path();
    if (parent == ResolvedFolder(fullSize)) return PhotoLocation{PhotoFolder::FullSize, fileName};
    if (parent == ResolvedFolder(preview)) return PhotoLocation{PhotoFolder::Preview, fileName};
    return std::nullopt;
}

}  // namespace Project::App
