#pragma once
// RemoteSettings: a few values the app reads by key that can be changed without a new build. They
// come as one JSON object from an address (none by default: set it for the run with SetAddress, or
// at launch in <APP>_REMOTE_SETTINGS_URL, <APP> the app's folder name in capitals), and the last
// good answer is kept in the data folder ("RemoteSettings.json", written whole) so that a run
// without the network starts from it.
//
//     Engine::RemoteSettings::Updated() += Engine::Action<bool, bool, int>(this, &Foo::OnSettings);
//     bool gate = Engine::RemoteSettings::GetBool("ParentalControl", true);
//
// The service starts on first use in a run: it reads the kept answer and fetches from the address
// through WebRequest. Updated is raised at the end of the frame in which the fetch ends —
// (true, whether any value changed, the HTTP status) after a good answer, (false, false, the
// status or 0) otherwise — or, with no address, once at the end of the first frame, from the kept
// or default values. Listeners that go away must remove themselves. Log lines name the address
// without its user, password, query or fragment (RedactedAddress).
#include <string>

#include "platform/core/Event.h"

namespace Engine {

namespace RemoteSettings {

// (wasUpdatedFromServer, settingsChanged, serverResponse)
Event<bool, bool, int>& Updated();

bool HasKey(const std::string& key);
// A boolean, or a number (non-zero is true); anything else or no value: defaultValue.
bool GetBool(const std::string& key, bool defaultValue = false);
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = "");

// The address the next fetch reads; empty for none. Call it before the first use to set the
// first fetch's.
void SetAddress(const std::string& address);
const std::string& Address();
// Fetches again now (with no address: raises Updated again from the values held).
void ForceUpdate();
// Where the last good answer is kept; empty when the run has no data folder.
std::string CacheFile();

}  // namespace RemoteSettings

}  // namespace Engine
