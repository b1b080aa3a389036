/*
 * Turns names into lookup hashes of fixed size and texts into sealed blobs, and opens those blobs
 * again. The constructor derives one key for names and one for values; the other methods only read
 * them. A caller runs HashName first and hands the same hash to Seal and later to Open, since a
 * different hash makes Open fail.
 */
#include "platform/storage/ObscuringCipher.h"

#include <sodium.h>

#include "platform/core/Debug.h"

namespace Engine {

namespace {
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr size_t kHash = crypto_generichash_BYTES;

// The array reference makes a context that is not exactly crypto_kdf_CONTEXTBYTES characters long
// a compile error; the KDF reads that many without looking for an end.
Bytes Derive(const Bytes& master, std::uint64_t id,
             const char (&context)[crypto_kdf_CONTEXTBYTES + 1]) {
    Bytes key(crypto_kdf_KEYBYTES);
    crypto_kdf_derive_from_key(key.data(), key.size(), id, context, master.data());
    return key;
}
}  // namespace

ObscuringCipher::ObscuringCipher(const Bytes& installKey) {
    static_assert(crypto_kdf_KEYBYTES == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
    if (sodium_init() < 0) Debug::LogError("libsodium cannot start; stored values are unsafe");
    Bytes master = installKey;
    // The KDF takes a bare pointer and reads crypto_kdf_KEYBYTES from it, so the copy is brought
    // to that length first.
    master.resize(crypto_kdf_KEYBYTES);
    nameKey_ = Derive(master, 1, "bl-names");
    valueKey_ = Derive(master, 2, "bl-value");
    sodium_memzero(master.data(), master.size());
}

ObscuringCipher::~ObscuringCipher() {
    sodium_memzero(nameKey_.data(), nameKey_.size());
    sodium_memzero(valueKey_.data(), valueKey_.size());
}

Bytes ObscuringCipher::HashName(std::string_view name) const {
    Bytes hash(kHash);
    crypto_generichash(hash.data(), hash.size(),
                       reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                       nameKey_.data(), nameKey_.size());
    return hash;
}

Bytes ObscuringCipher::Seal(std::string_view plain, const Bytes& hashedName) const {
    Bytes sealed(kNonce + plain.size() + kTag);
    randombytes_buf(sealed.data(), kNonce);
    unsigned long long length = 0;
    // Ciphertext and tag go behind the nonce: a 5-byte text gives 24 + 5 + 16 = 45 bytes, with
    // `length` 21.
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kNonce, &length,
                                               reinterpret_cast<const unsigned char*>(plain.data()),
                                               plain.size(), hashedName.data(), hashedName.size(),
                                               nullptr, sealed.data(), valueKey_.data());
    sealed.resize(kNonce + length);
    return sealed;
}

std::optional<std::string> ObscuringCipher::Open(const Bytes& sealed, const Bytes& hashedName,
                                                 std::string* error) const {
    // A sealed empty text is exactly nonce plus tag, 40 bytes, and passes; for anything shorter
    // the subtraction below would wrap around. `error` must not be null.
    if (sealed.size() < kNonce + kTag) {
        *error = "the stored value is truncated";
        return std::nullopt;
    }
    std::string plain(sealed.size() - kNonce - kTag, '\0');
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(plain.data()), &length, nullptr,
            sealed.data() + kNonce, sealed.size() - kNonce, hashedName.data(), hashedName.size(),
            sealed.data(), valueKey_.data()) != 0) {
        *error = "the stored value failed authentication (damaged or changed outside the app)";
        return std::nullopt;
    }
    plain.resize(length);
    return plain;
}

}  // namespace Engine
