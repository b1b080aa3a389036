#include "platform/net/RedactedAddress.h"

#include <strings.h>
#include <cctype>

namespace Engine {

namespace {

// The length of "scheme://" at the start, or 0 without one.
std::size_t SchemeLength(const std::string& address) {
    if (address.empty() || !std::isalpha(static_cast<unsigned char>(address[0]))) return 0;
    for (std::size_t i = 1; i < address.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (c == ':') return address.compare(i, 3, "://") == 0 ? i + 3 : 0;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

}  // namespace

std::string RedactedAddress(const std::string& address) {
    const std::string head = address.substr(0, address.find_first_of("?#"));
    // A mail address is the point of a mailto: link, not a user name.
    if (strncasecmp(head.c_str(), "mailto:", 7) == 0) return head;
    // Without "scheme://", curl reads "user:pw@host/path" as http, so the user part is looked for
    // from the start.
    const std::size_t authority = SchemeLength(head);
    const std::size_t authorityEnd = head.find('/', authority);
    const std::size_t at =
        head.rfind('@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd);
    if (at == std::string::npos || at < authority) return head;
    return head.substr(0, authority) + head.substr(at + 1);
}

}  // namespace Engine
