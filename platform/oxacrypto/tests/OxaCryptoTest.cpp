#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OxaCrypto.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string Hex(const unsigned char* data, unsigned int len)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

Bytes FromHex(const std::string& hex)
{
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

OXA_CRYPTO_CIPHER_PARAM Param(int encrypt, const Bytes& key, const Bytes& iv)
{
    OXA_CRYPTO_CIPHER_PARAM p{OXA_CRYPTO_CIPHER_AES128, OXA_CRYPTO_MODE_CBC_PKCS7, encrypt, {}, {}};
    std::copy(key.begin(), key.end(), p.key);
    std::copy(iv.begin(), iv.end(), p.iv);
    return p;
}

class OxaCryptoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OXA_CRYPTO_HANDLE raw = nullptr;
        ASSERT_EQ(OXA_CRYPTO_OK, OXA_Crypto_CreateHandle(&raw));
        handle.reset(raw);
        ASSERT_EQ(OXA_CRYPTO_OK, OXA_Crypto_SetEngine(raw, OXA_CRYPTO_ENGINE_SOFTWARE));
    }

    int Cipher(int encrypt, const Bytes& in, Bytes& out, unsigned int capacity)
    {
        const OXA_CRYPTO_CIPHER_PARAM p = Param(encrypt, key, iv);
        out.assign(capacity, 0xEE);
        unsigned int len = capacity;
        const int rc = OXA_Crypto_Cipher(handle.get(), &p, in.data(), static_cast<unsigned int>(in.size()),
                                         out.data(), &len);
        if (rc == OXA_CRYPTO_OK)
            out.resize(len);
        else
            EXPECT_EQ(0u, len);
        return rc;
    }

    oxacrypto::Handle handle;
    Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
};

TEST_F(OxaCryptoTest, Md5KnownVectors)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors) {
        const Bytes in = FromText(text);
        unsigned char out[OXA_CRYPTO_MD5_SIZE] = {};
        unsigned int len = sizeof out;
        ASSERT_EQ(OXA_CRYPTO_OK, OXA_Crypto_Digest(handle.get(), OXA_CRYPTO_DIGEST_MD5, in.data(),
                                                   static_cast<unsigned int>(in.size()), out, &len));
        EXPECT_EQ(OXA_CRYPTO_MD5_SIZE, len);
        EXPECT_EQ(digest, Hex(out, len)) << '"' << text << '"';
    }
}

TEST_F(OxaCryptoTest, HmacSha256KnownVectors)
{
    // The first two cases of the HMAC-SHA-256 test suite (RFC 4231).
    struct Case {
        Bytes key;
        Bytes data;
        const char* mac;
    } cases[] = {
        {Bytes(20, 0x0b), FromText("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {FromText("Jefe"), FromText("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
    };
    for (const Case& c : cases) {
        unsigned char out[OXA_CRYPTO_SHA256_SIZE] = {};
        unsigned int len = sizeof out;
        ASSERT_EQ(OXA_CRYPTO_OK,
                  OXA_Crypto_Hmac(handle.get(), OXA_CRYPTO_DIGEST_SHA256, c.key.data(),
                                  static_cast<unsigned int>(c.key.size()), c.data.data(),
                                  static_cast<unsigned int>(c.data.size()), out, &len));
        EXPECT_EQ(c.mac, Hex(out, len));
    }
}

TEST_F(OxaCryptoTest, DigestRefusesShortOutputAndUnknownAlgorithm)
{
    const Bytes in = FromText("abc");
    unsigned char out[OXA_CRYPTO_SHA256_SIZE] = {};
    unsigned int len = OXA_CRYPTO_MD5_SIZE - 1;
    EXPECT_EQ(OXA_CRYPTO_E_BUFFER, OXA_Crypto_Digest(handle.get(), OXA_CRYPTO_DIGEST_MD5, in.data(), 3, out, &len));
    EXPECT_EQ(0u, len);
    len = OXA_CRYPTO_MD5_SIZE;
    EXPECT_EQ(OXA_CRYPTO_E_BUFFER,
              OXA_Crypto_Hmac(handle.get(), OXA_CRYPTO_DIGEST_SHA256, in.data(), 3, in.data(), 3, out, &len));
    len = sizeof out;
    EXPECT_EQ(OXA_CRYPTO_E_ALGORITHM, OXA_Crypto_Digest(handle.get(), 99, in.data(), 3, out, &len));
    EXPECT_EQ(OXA_CRYPTO_E_PARAM, OXA_Crypto_Digest(handle.get(), OXA_CRYPTO_DIGEST_MD5, nullptr, 3, out, &len));
}

TEST_F(OxaCryptoTest, AesCbcMatchesKnownAnswer)
{
    // First block of the AES-128-CBC example of NIST SP 800-38A; the second
    // output block is the PKCS#7 padding block.
    Bytes out;
    ASSERT_EQ(OXA_CRYPTO_OK, Cipher(OXA_CRYPTO_ENCRYPT, FromHex("6bc1bee22e409f96e93d7e117393172a"), out, 64));
    ASSERT_EQ(32u, out.size());
    EXPECT_EQ("7649abac8119b246cee98e9b12e9197d", Hex(out.data(), 16));
}

TEST_F(OxaCryptoTest, AesRoundTripAcrossBlockBoundaries)
{
    for (unsigned int size : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 47u, 48u}) {
        Bytes plain(size);
        for (unsigned int i = 0; i < size; ++i)
            plain[i] = static_cast<unsigned char>(i * 7 + 1);
        Bytes sealed;
        ASSERT_EQ(OXA_CRYPTO_OK, Cipher(OXA_CRYPTO_ENCRYPT, plain, sealed, 64)) << size;
        EXPECT_EQ((size / 16 + 1) * 16, sealed.size()) << size;
        Bytes opened;
        ASSERT_EQ(OXA_CRYPTO_OK, Cipher(OXA_CRYPTO_DECRYPT, sealed, opened, 64)) << size;
        EXPECT_EQ(plain, opened) << size;
    }
}

TEST_F(OxaCryptoTest, DecryptionOfWrongLengthFailsCleanly)
{
    for (unsigned int size : {0u, 1u, 15u, 17u, 33u}) {
        Bytes out;
        EXPECT_EQ(OXA_CRYPTO_E_LENGTH, Cipher(OXA_CRYPTO_DECRYPT, Bytes(size, 0x41), out, 64)) << size;
        EXPECT_EQ(Bytes(64, 0xEE), out) << "output touched for " << size;
    }
}

TEST_F(OxaCryptoTest, DecryptionUnderWrongKeyOrDamageFailsCleanly)
{
    Bytes sealed;
    ASSERT_EQ(OXA_CRYPTO_OK, Cipher(OXA_CRYPTO_ENCRYPT, FromText("secret-password"), sealed, 64));

    Bytes damaged = sealed;
    damaged.back() ^= 0x5A;
    Bytes out;
    EXPECT_EQ(OXA_CRYPTO_E_CIPHER, Cipher(OXA_CRYPTO_DECRYPT, damaged, out, 64));
    EXPECT_EQ(Bytes(64, 0xEE), out);

    key[0] ^= 1;
    EXPECT_EQ(OXA_CRYPTO_E_CIPHER, Cipher(OXA_CRYPTO_DECRYPT, sealed, out, 64));
    EXPECT_EQ(Bytes(64, 0xEE), out);
}

TEST_F(OxaCryptoTest, CipherRespectsOutputCapacity)
{
    Bytes out;
    // 48 bytes of plain text need 64 bytes; 63 is one short.
    EXPECT_EQ(OXA_CRYPTO_E_BUFFER, Cipher(OXA_CRYPTO_ENCRYPT, Bytes(48, 1), out, 63));
    EXPECT_EQ(Bytes(63, 0xEE), out);

    Bytes sealed;
    ASSERT_EQ(OXA_CRYPTO_OK, Cipher(OXA_CRYPTO_ENCRYPT, Bytes(17, 2), sealed, 64));
    EXPECT_EQ(OXA_CRYPTO_E_BUFFER, Cipher(OXA_CRYPTO_DECRYPT, sealed, out, 16));
    EXPECT_EQ(Bytes(16, 0xEE), out);
    ASSERT_EQ(OXA_CRYPTO_OK, Cipher(OXA_CRYPTO_DECRYPT, sealed, out, 17));
    EXPECT_EQ(Bytes(17, 2), out);
}

TEST_F(OxaCryptoTest, CipherRefusesUnknownParameters)
{
    const Bytes in(16, 3);
    unsigned char out[64];
    OXA_CRYPTO_CIPHER_PARAM badDirection = Param(2, key, iv);
    OXA_CRYPTO_CIPHER_PARAM badMode = Param(OXA_CRYPTO_ENCRYPT, key, iv);
    badMode.mode = 2;
    OXA_CRYPTO_CIPHER_PARAM badAlgorithm = Param(OXA_CRYPTO_ENCRYPT, key, iv);
    badAlgorithm.algorithm = 2;
    for (const OXA_CRYPTO_CIPHER_PARAM* p : {&badDirection, &badMode, &badAlgorithm}) {
        unsigned int len = sizeof out;
        EXPECT_EQ(OXA_CRYPTO_E_ALGORITHM, OXA_Crypto_Cipher(handle.get(), p, in.data(), 16, out, &len));
    }
    unsigned int len = sizeof out;
    EXPECT_EQ(OXA_CRYPTO_E_PARAM, OXA_Crypto_Cipher(handle.get(), nullptr, in.data(), 16, out, &len));
}

TEST(OxaCryptoHandle, EngineMustBeSelectedFirst)
{
    OXA_CRYPTO_HANDLE raw = nullptr;
    ASSERT_EQ(OXA_CRYPTO_OK, OXA_Crypto_CreateHandle(&raw));
    oxacrypto::Handle handle(raw);
    const unsigned char in[3] = {'a', 'b', 'c'};
    unsigned char out[16];
    unsigned int len = sizeof out;
    EXPECT_EQ(OXA_CRYPTO_E_ENGINE, OXA_Crypto_Digest(raw, OXA_CRYPTO_DIGEST_MD5, in, 3, out, &len));
    EXPECT_EQ(OXA_CRYPTO_E_ENGINE, OXA_Crypto_SetEngine(raw, 2));
    len = sizeof out;
    EXPECT_EQ(OXA_CRYPTO_E_ENGINE, OXA_Crypto_Digest(raw, OXA_CRYPTO_DIGEST_MD5, in, 3, out, &len));
    EXPECT_EQ(OXA_CRYPTO_OK, OXA_Crypto_SetEngine(raw, OXA_CRYPTO_ENGINE_SOFTWARE));
    len = sizeof out;
    EXPECT_EQ(OXA_CRYPTO_OK, OXA_Crypto_Digest(raw, OXA_CRYPTO_DIGEST_MD5, in, 3, out, &len));

    EXPECT_EQ(OXA_CRYPTO_E_HANDLE, OXA_Crypto_SetEngine(nullptr, OXA_CRYPTO_ENGINE_SOFTWARE));
    EXPECT_EQ(OXA_CRYPTO_E_HANDLE, OXA_Crypto_Digest(nullptr, OXA_CRYPTO_DIGEST_MD5, in, 3, out, &len));
    EXPECT_EQ(OXA_CRYPTO_E_HANDLE, OXA_Crypto_DestroyHandle(nullptr));
}

TEST(OxaCryptoRandom, FillsBufferDifferentlyEachTime)
{
    unsigned char a[32] = {};
    unsigned char b[32] = {};
    ASSERT_EQ(OXA_CRYPTO_OK, OXA_Crypto_RandomBytes(a, sizeof a));
    ASSERT_EQ(OXA_CRYPTO_OK, OXA_Crypto_RandomBytes(b, sizeof b));
    EXPECT_NE(Hex(a, 32), Hex(b, 32));
    EXPECT_NE(std::string(64, '0'), Hex(a, 32));
    EXPECT_EQ(OXA_CRYPTO_E_PARAM, OXA_Crypto_RandomBytes(nullptr, 4));
}

} // namespace
