#pragma once
// The gallery's and the photo popups' components, for scene and prefab files.
namespace Project {
void RegisterGalleryTypes();
}  // namespace Project
