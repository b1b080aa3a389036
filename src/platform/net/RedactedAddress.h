#pragma once
// RedactedAddress: an address as it may appear in a log line. A user name and password, a query
// and a fragment often carry secrets (tokens, keys, a mail's text), so they are left out; the
// scheme, host, port and path stay, which is what a reader of the log needs.
//
//     RedactedAddress("https://user:pw@example.org:8080/a/b.json?token=x#y")
//         == "https://example.org:8080/a/b.json"
//     RedactedAddress("mailto:help@example.org?subject=Hi") == "mailto:help@example.org"
#include <string>

namespace Engine {

std::string RedactedAddress(const std::string& address);

}  // namespace Engine
