#include "Crypto/Md5Text.h"

#include <cstdio>

#include "OxaCrypto.h"

namespace tqvs {

bool Md5Text(const void* data, size_t length, char (&out)[kMd5TextSize])
{
    out[0] = '\0';
    OXA_CRYPTO_HANDLE raw = nullptr;
    if (OXA_Crypto_CreateHandle(&raw) != OXA_CRYPTO_OK)
        return false;
    oxacrypto::Handle handle(raw);
    unsigned char digest[OXA_CRYPTO_MD5_SIZE];
    unsigned int digestLength = sizeof digest;
    static const unsigned char kEmpty = 0;
    const auto* bytes = length ? static_cast<const unsigned char*>(data) : &kEmpty;
    const bool ok = OXA_Crypto_SetEngine(raw, OXA_CRYPTO_ENGINE_SOFTWARE) == OXA_CRYPTO_OK
        && OXA_Crypto_Digest(raw, OXA_CRYPTO_DIGEST_MD5, bytes, static_cast<unsigned int>(length), digest,
                             &digestLength) == OXA_CRYPTO_OK
        && digestLength == OXA_CRYPTO_MD5_SIZE;
    if (ok) {
        static const char kHex[] = "0123456789abcdef";
        for (unsigned i = 0; i < OXA_CRYPTO_MD5_SIZE; ++i) {
            out[2 * i] = kHex[digest[i] >> 4];
            out[2 * i + 1] = kHex[digest[i] & 0x0F];
        }
        out[2 * OXA_CRYPTO_MD5_SIZE] = '\0';
    }
    OXA_Crypto_Cleanse(digest, sizeof digest);
    return ok;
}

} // namespace tqvs
