#pragma once
// PlatformFacts: what the app decides by the platform it runs on. The platform is the build's
// (Application::platform()) unless this run was told to behave as another one, which lets a
// desktop run, and a test, take a phone's paths. Also what the device says about itself — the
// system's name and version, the maker and model — for a mail to support.
#include <string>

#include "platform/core/Application.h"

namespace Engine::PlatformFacts {

RuntimePlatform Platform();
bool RunsOnAndroid();
// From now on, for the rest of the current run only.
void SimulatePlatform(RuntimePlatform platform);

// The operating system's name and version as its user knows them, e.g. "Debian GNU/Linux 12
// (bookworm), Linux 6.1.0-18-amd64" (os-release and the kernel); never empty.
std::string OperatingSystem();
// The device's maker and model where the platform reports them ("LENOVO 20XW", from the
// firmware's tables on a desktop); empty where it does not.
std::string DeviceModel();
// From now on, for the current run only: the two above answer these (tests).
void SimulateDevice(const std::string& model, const std::string& operatingSystem);

// From the text of an os-release file: PRETTY_NAME, else NAME and VERSION, unquoted; empty when
// it names the system nowhere.
std::string OsReleaseName(const std::string& text);
// The vendor and product of the firmware's tables, trimmed, joined by a space, each left out
// when it is a placeholder ("To be filled by O.E.M.", "System Product Name" …).
std::string FirmwareModel(const std::string& vendor, const std::string& product);

}  // namespace Engine::PlatformFacts
