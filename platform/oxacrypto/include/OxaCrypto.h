#pragma once
// Cipher library: MD5/SHA-256 digests, HMAC, AES-128-CBC with PKCS#7 padding
// and secure random bytes. A handle must select an engine before it digests
// or ciphers. Every call returns OXA_CRYPTO_OK or one of the error codes;
// on failure no output byte is written and the output length is 0.
#include <cstddef>
#include <memory>

struct OXA_CRYPTO_CONTEXT;
typedef OXA_CRYPTO_CONTEXT* OXA_CRYPTO_HANDLE;

enum OXA_CRYPTO_CODE : int {
    OXA_CRYPTO_OK = 0,
    OXA_CRYPTO_E_HANDLE = 0xC001,    // null handle
    OXA_CRYPTO_E_PARAM = 0xC002,     // null pointer where data is needed
    OXA_CRYPTO_E_ENGINE = 0xC003,    // unknown engine, or none selected yet
    OXA_CRYPTO_E_ALGORITHM = 0xC004, // unknown digest, cipher or mode
    OXA_CRYPTO_E_BUFFER = 0xC005,    // output capacity too small
    OXA_CRYPTO_E_LENGTH = 0xC006,    // cipher text not a whole number of blocks
    OXA_CRYPTO_E_CIPHER = 0xC007,    // wrong key or damaged cipher text
    OXA_CRYPTO_E_RANDOM = 0xC008,    // random source unavailable
    OXA_CRYPTO_E_INTERNAL = 0xC009,  // the crypto backend failed
};

enum : int {
    OXA_CRYPTO_ENGINE_SOFTWARE = 1,

    OXA_CRYPTO_DIGEST_MD5 = 1,    // 16-byte digest
    OXA_CRYPTO_DIGEST_SHA256 = 2, // 32-byte digest

    OXA_CRYPTO_CIPHER_AES128 = 1,
    OXA_CRYPTO_MODE_CBC_PKCS7 = 1,
    OXA_CRYPTO_DECRYPT = 0,
    OXA_CRYPTO_ENCRYPT = 1,
};

inline constexpr unsigned int OXA_CRYPTO_AES_BLOCK = 16;
inline constexpr unsigned int OXA_CRYPTO_MD5_SIZE = 16;
inline constexpr unsigned int OXA_CRYPTO_SHA256_SIZE = 32;

// The parameter block of OXA_Crypto_Cipher: 1, 1, then 1 to encrypt or 0 to
// decrypt, followed by the key and the initialisation vector.
struct OXA_CRYPTO_CIPHER_PARAM {
    int algorithm; // OXA_CRYPTO_CIPHER_AES128
    int mode;      // OXA_CRYPTO_MODE_CBC_PKCS7
    int encrypt;   // OXA_CRYPTO_ENCRYPT or OXA_CRYPTO_DECRYPT
    unsigned char key[16];
    unsigned char iv[16];
};

int OXA_Crypto_CreateHandle(OXA_CRYPTO_HANDLE* handle);
int OXA_Crypto_DestroyHandle(OXA_CRYPTO_HANDLE handle);
int OXA_Crypto_SetEngine(OXA_CRYPTO_HANDLE handle, int engine);

// outLen: in, the capacity of out; out, the bytes written.
int OXA_Crypto_Digest(OXA_CRYPTO_HANDLE handle, int algorithm, const unsigned char* in,
                      unsigned int inLen, unsigned char* out, unsigned int* outLen);
int OXA_Crypto_Hmac(OXA_CRYPTO_HANDLE handle, int algorithm, const unsigned char* key,
                    unsigned int keyLen, const unsigned char* in, unsigned int inLen,
                    unsigned char* out, unsigned int* outLen);
// Encryption writes ((inLen / 16) + 1) * 16 bytes; decryption needs inLen to
// be a non-zero multiple of 16 and writes the unpadded plain text.
int OXA_Crypto_Cipher(OXA_CRYPTO_HANDLE handle, const OXA_CRYPTO_CIPHER_PARAM* param,
                      const unsigned char* in, unsigned int inLen, unsigned char* out,
                      unsigned int* outLen);

// Bytes from the operating system's cryptographic random source.
int OXA_Crypto_RandomBytes(unsigned char* out, unsigned int len);
// Overwrites memory with zeros in a way the compiler cannot drop.
void OXA_Crypto_Cleanse(void* data, std::size_t len);

namespace oxacrypto {

struct HandleRelease {
    void operator()(OXA_CRYPTO_CONTEXT* handle) const { OXA_Crypto_DestroyHandle(handle); }
};
// Owns a handle for its life.
using Handle = std::unique_ptr<OXA_CRYPTO_CONTEXT, HandleRelease>;

} // namespace oxacrypto
