#include "OxaCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstring>
#include <limits>
#include <new>
#include <vector>

struct OXA_CRYPTO_CONTEXT {
    int engine = 0; // none selected
};

namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// A scratch buffer that is wiped before its memory is given back: it may
// hold plain text or key material.
class SecretBuffer {
public:
    explicit SecretBuffer(std::size_t size) : m_bytes(size) {}
    ~SecretBuffer() { OXA_Crypto_Cleanse(m_bytes.data(), m_bytes.size()); }
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;
    unsigned char* data() { return m_bytes.data(); }

private:
    std::vector<unsigned char> m_bytes;
};

int CheckReady(OXA_CRYPTO_HANDLE handle)
{
    if (!handle)
        return OXA_CRYPTO_E_HANDLE;
    if (handle->engine != OXA_CRYPTO_ENGINE_SOFTWARE)
        return OXA_CRYPTO_E_ENGINE;
    return OXA_CRYPTO_OK;
}

const EVP_MD* DigestOf(int algorithm)
{
    switch (algorithm) {
    case OXA_CRYPTO_DIGEST_MD5: return EVP_md5();
    case OXA_CRYPTO_DIGEST_SHA256: return EVP_sha256();
    default: return nullptr;
    }
}

// Checks shared by the digest-style calls; sets *outLen to 0 first so that
// every failure leaves it so.
int CheckDigestArgs(OXA_CRYPTO_HANDLE handle, const EVP_MD* md, const unsigned char* in,
                    unsigned int inLen, const unsigned char* out, unsigned int* outLen)
{
    if (!outLen)
        return OXA_CRYPTO_E_PARAM;
    const unsigned int capacity = *outLen;
    *outLen = 0;
    if (int rc = CheckReady(handle))
        return rc;
    if (!out || (!in && inLen > 0))
        return OXA_CRYPTO_E_PARAM;
    if (!md)
        return OXA_CRYPTO_E_ALGORITHM;
    if (capacity < static_cast<unsigned int>(EVP_MD_get_size(md)))
        return OXA_CRYPTO_E_BUFFER;
    return OXA_CRYPTO_OK;
}

} // namespace

int OXA_Crypto_CreateHandle(OXA_CRYPTO_HANDLE* handle)
{
    if (!handle)
        return OXA_CRYPTO_E_PARAM;
    *handle = new (std::nothrow) OXA_CRYPTO_CONTEXT;
    return *handle ? OXA_CRYPTO_OK : OXA_CRYPTO_E_INTERNAL;
}

int OXA_Crypto_DestroyHandle(OXA_CRYPTO_HANDLE handle)
{
    if (!handle)
        return OXA_CRYPTO_E_HANDLE;
    delete handle;
    return OXA_CRYPTO_OK;
}

int OXA_Crypto_SetEngine(OXA_CRYPTO_HANDLE handle, int engine)
{
    if (!handle)
        return OXA_CRYPTO_E_HANDLE;
    if (engine != OXA_CRYPTO_ENGINE_SOFTWARE)
        return OXA_CRYPTO_E_ENGINE;
    handle->engine = engine;
    return OXA_CRYPTO_OK;
}

int OXA_Crypto_Digest(OXA_CRYPTO_HANDLE handle, int algorithm, const unsigned char* in,
                      unsigned int inLen, unsigned char* out, unsigned int* outLen)
{
    const EVP_MD* md = DigestOf(algorithm);
    if (int rc = CheckDigestArgs(handle, md, in, inLen, out, outLen))
        return rc;
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> ctx(EVP_MD_CTX_new());
    unsigned int written = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1
        || EVP_DigestUpdate(ctx.get(), in, inLen) != 1
        || EVP_DigestFinal_ex(ctx.get(), out, &written) != 1)
        return OXA_CRYPTO_E_INTERNAL;
    *outLen = written;
    return OXA_CRYPTO_OK;
}

int OXA_Crypto_Hmac(OXA_CRYPTO_HANDLE handle, int algorithm, const unsigned char* key,
                    unsigned int keyLen, const unsigned char* in, unsigned int inLen,
                    unsigned char* out, unsigned int* outLen)
{
    const EVP_MD* md = DigestOf(algorithm);
    if (int rc = CheckDigestArgs(handle, md, in, inLen, out, outLen))
        return rc;
    if (!key && keyLen > 0)
        return OXA_CRYPTO_E_PARAM;
    if (keyLen > static_cast<unsigned int>(std::numeric_limits<int>::max()))
        return OXA_CRYPTO_E_PARAM;
    static const unsigned char kNoKey = 0;
    unsigned int written = 0;
    if (!HMAC(md, key ? key : &kNoKey, static_cast<int>(keyLen), in ? in : &kNoKey, inLen, out,
              &written))
        return OXA_CRYPTO_E_INTERNAL;
    *outLen = written;
    return OXA_CRYPTO_OK;
}

int OXA_Crypto_Cipher(OXA_CRYPTO_HANDLE handle, const OXA_CRYPTO_CIPHER_PARAM* param,
                      const unsigned char* in, unsigned int inLen, unsigned char* out,
                      unsigned int* outLen)
{
    if (!outLen)
        return OXA_CRYPTO_E_PARAM;
    const unsigned int capacity = *outLen;
    *outLen = 0;
    if (int rc = CheckReady(handle))
        return rc;
    if (!param || !out || (!in && inLen > 0))
        return OXA_CRYPTO_E_PARAM;
    if (param->algorithm != OXA_CRYPTO_CIPHER_AES128 || param->mode != OXA_CRYPTO_MODE_CBC_PKCS7
        || (param->encrypt != OXA_CRYPTO_ENCRYPT && param->encrypt != OXA_CRYPTO_DECRYPT))
        return OXA_CRYPTO_E_ALGORITHM;
    const bool encrypt = param->encrypt == OXA_CRYPTO_ENCRYPT;
    if (inLen > std::numeric_limits<unsigned int>::max() / 2)
        return OXA_CRYPTO_E_LENGTH;
    if (!encrypt && (inLen == 0 || inLen % OXA_CRYPTO_AES_BLOCK != 0))
        return OXA_CRYPTO_E_LENGTH;
    if (encrypt && capacity < (inLen / OXA_CRYPTO_AES_BLOCK + 1) * OXA_CRYPTO_AES_BLOCK)
        return OXA_CRYPTO_E_BUFFER;

    // Work in a scratch buffer so that a failure (bad padding, short
    // capacity) never leaves partial plain text in the caller's buffer.
    SecretBuffer scratch(inLen + OXA_CRYPTO_AES_BLOCK);
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    int part = 0;
    int last = 0;
    if (!ctx
        || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, param->key, param->iv,
                             encrypt ? 1 : 0) != 1)
        return OXA_CRYPTO_E_INTERNAL;
    if (EVP_CipherUpdate(ctx.get(), scratch.data(), &part, in, static_cast<int>(inLen)) != 1)
        return OXA_CRYPTO_E_INTERNAL;
    if (EVP_CipherFinal_ex(ctx.get(), scratch.data() + part, &last) != 1)
        return encrypt ? OXA_CRYPTO_E_INTERNAL : OXA_CRYPTO_E_CIPHER;
    const unsigned int total = static_cast<unsigned int>(part + last);
    if (total > capacity)
        return OXA_CRYPTO_E_BUFFER;
    std::memcpy(out, scratch.data(), total);
    *outLen = total;
    return OXA_CRYPTO_OK;
}

int OXA_Crypto_RandomBytes(unsigned char* out, unsigned int len)
{
    if (!out && len > 0)
        return OXA_CRYPTO_E_PARAM;
    if (len > static_cast<unsigned int>(std::numeric_limits<int>::max()))
        return OXA_CRYPTO_E_PARAM;
    if (len == 0)
        return OXA_CRYPTO_OK;
    return RAND_bytes(out, static_cast<int>(len)) == 1 ? OXA_CRYPTO_OK : OXA_CRYPTO_E_RANDOM;
}

void OXA_Crypto_Cleanse(void* data, std::size_t len)
{
    if (data && len > 0)
        OPENSSL_cleanse(data, len);
}
