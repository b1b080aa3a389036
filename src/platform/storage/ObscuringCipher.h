#pragma once
// ObscuringCipher: what the obscuring store does to names and values. Names become a keyed
// hash (BLAKE2b), so lookups work without the names on disk; values are sealed with
// XChaCha20-Poly1305 under a fresh random nonce, bound to their row's hashed name, so a value
// edited, damaged or moved to another row fails to open. Both keys derive from the install key.
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/SqliteDatabase.h"

namespace Engine {

class ObscuringCipher {
public:
    explicit ObscuringCipher(const Bytes& installKey);
    ~ObscuringCipher();

    Bytes HashName(std::string_view name) const;
    // nonce ‖ ciphertext ‖ tag, authenticated together with `hashedName`.
    Bytes Seal(std::string_view plain, const Bytes& hashedName) const;
    // The plain text; nothing, with the reason in `error`, when the value fails to open.
    std::optional<std::string> Open(const Bytes& sealed, const Bytes& hashedName,
                                    std::string* error) const;

private:
    Bytes nameKey_;
    Bytes valueKey_;
};

}  // namespace Engine
