#pragma once
// PhotoPaths: where a photo's two files live, and the check that a path handed in by a caller
// names a file directly inside one of the store's folders.
#include <optional>
#include <string>

namespace Project::App {

enum class PhotoFolder { FullSize, Preview };

// A caller's path accepted as a photo of the store: which folder it is in and the file's name.
struct PhotoLocation {
    PhotoFolder folder;
    std::string fileName;
};

// Both folders end in a slash: "<data>/Screenshots/" and "<data>/Previews/".
struct PhotoFolders {
    std::string fullSize;
    std::string preview;

    std::string FullSizePath(const std::string& fileName) const { return fullSize + fileName; }
    std::string PreviewPath(const std::string& fileName) const { return preview + fileName; }

    // Empty unless `path` resolves (following symbolic links) to an entry directly inside one
    // of the two folders. Any ".." segment is refused, even one that leads back inside.
    std::optional<PhotoLocation> Locate(const std::string& path) const;
};

}  // namespace Project::App
