#include "SdkCodeTranslation.h"

#include <gtest/gtest.h>

namespace {

struct TranslationCase {
    unsigned int sdk;
    unsigned int camera;
};

TEST(CodeTranslation, TableRows)
{
    const TranslationCase cases[] = {
        {0, 0},
        {0x80030000u, 0x90006100u}, {0x80030004u, 0x90006104u}, {0x80030006u, 0x90006105u},
        {0x8003000Au, 0x90006109u}, {0x8003000Bu, 0x9000610Au}, {0x8003000Du, 0x9000610Cu},
        {0x8003000Eu, 0x9000610Du}, {0x80030100u, 0x90006200u}, {0x80030108u, 0x90006208u},
        {0x800301FFu, 0x900062FFu}, {0x80030200u, 0x90006300u}, {0x80030206u, 0x90006306u},
        {0x80030207u, 0x90006308u}, {0x8003020Cu, 0x90006309u}, {0x80030400u, 0x90006500u},
        {0x80030403u, 0x90006503u}, {0x800304FFu, 0x900065FFu}, {0x80030500u, 0x90006600u},
        {0x8003050Eu, 0x9000660Eu}, {0x80030600u, 0x90006700u}, {0x80030610u, 0x90006710u},
        {0x80030700u, 0x90006800u}, {0x80030707u, 0x90006807u}, {0x80030708u, 0x9000680Au},
        {0x80030709u, 0x9000680Au}, {0x8003070Au, 0x9000680Au}, {0x8003070Bu, 0x9000680Bu},
        {0x8003070Du, 0x9000680Du}, {0x80030800u, 0x90006900u}, {0x80030814u, 0x90006914u},
        // Not in the table: no device description either.
        {0x80030005u, 0x900061FFu}, {0x8003000Cu, 0x900061FFu}, {0x80030208u, 0x900061FFu},
        {0x8003020Bu, 0x900061FFu}, {0x80030300u, 0x900061FFu}, {0x80030109u, 0x900061FFu},
        {0x80030815u, 0x900061FFu}, {0xA0000001u, 0x900061FFu}, {1u, 0x900061FFu},
    };
    for (const TranslationCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.sdk);
        EXPECT_EQ(c.camera, static_cast<unsigned int>(smartcam::TranslateSdkCode(static_cast<int>(c.sdk), nullptr)));
    }
}

TEST(CodeTranslation, DeviceDescribedCodesPassThrough)
{
    const auto described = [](unsigned int code) { return code == 0xA000B001u || code == 0x8003000Cu; };
    EXPECT_EQ(0xA000B001u, static_cast<unsigned int>(smartcam::TranslateSdkCode(static_cast<int>(0xA000B001u), described)));
    EXPECT_EQ(0x8003000Cu, static_cast<unsigned int>(smartcam::TranslateSdkCode(static_cast<int>(0x8003000Cu), described)));
    EXPECT_EQ(0x900061FFu, static_cast<unsigned int>(smartcam::TranslateSdkCode(static_cast<int>(0xA000B002u), described)));
    // Table rows win over a description.
    EXPECT_EQ(0x90006105u, static_cast<unsigned int>(smartcam::TranslateSdkCode(static_cast<int>(0x80030006u),
                                                                                 [](unsigned int) { return true; })));
}

} // namespace
