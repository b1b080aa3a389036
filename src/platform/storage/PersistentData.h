#pragma once
// PersistentData: the folder where the app keeps what it remembers between runs. It is the
// runtime's data folder (--data-dir), or the per-user default when the runtime was given none.
#include <string>

namespace Engine {

namespace PersistentData {
// The data folder of the current run, created on first use (as EnsureFolder does). A folder that
// cannot be made is logged; the path is returned anyway so that the stores report their own open
// errors.
std::string Path();
// $XDG_DATA_HOME/<folderName>, else ~/.local/share/<folderName> (the app's AppIdentity folder
// name).
std::string DefaultPath(const std::string& folderName);
// Makes `folder` (and its parents) if missing, each readable by its owner alone (0700); false,
// with the reason logged, on failure. A folder that is there keeps its mode.
bool EnsureFolder(const std::string& folder);
}  // namespace PersistentData

}  // namespace Engine
