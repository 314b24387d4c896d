#include <gtest/gtest.h>

#include <QTextCodec>
#include <array>
#include <cstring>

#include "ZevTools.h"

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A buffer with guard bytes on both sides, filled with a marker so that
// writes beyond the given size and missing zero-fill both show.
class GuardedBuffer {
public:
    static constexpr int kGuard = 8;
    static constexpr unsigned char kMarker = 0xA5;

    explicit GuardedBuffer(int size) : m_size(size) { m_bytes.fill(kMarker); }
    char* data() { return reinterpret_cast<char*>(m_bytes.data() + kGuard); }
    unsigned char* udata() { return m_bytes.data() + kGuard; }

    bool GuardsIntact() const
    {
        for (int i = 0; i < kGuard; ++i)
            if (m_bytes[i] != kMarker || m_bytes[kGuard + m_size + i] != kMarker)
                return false;
        return true;
    }
    // Everything from the text's end to the buffer's end is zero.
    bool ZeroFilledFrom(int offset) const
    {
        for (int i = offset; i < m_size; ++i)
            if (m_bytes[kGuard + i] != 0)
                return false;
        return true;
    }

private:
    int m_size;
    std::array<unsigned char, 512> m_bytes{};
};

struct CutCase {
    const char* text;
    int size;
    const char* expected;
};

TEST(ZevToolsConversions, Utf8CutTableNeverSplitsACharacter)
{
    const CutCase cases[] = {
        {"abc", 16, "abc"},
        {"0123456789abcdef", 16, "0123456789abcde"},         // 16 chars into 16 bytes: 15 + zero
        {"0123456789abcde", 16, "0123456789abcde"},          // exactly fits
        {"a\xC3\xA9", 3, "a"},                               // é would need bytes 2 and 3 of 2
        {"a\xC3\xA9", 4, "a\xC3\xA9"},
        {"\xE4\xB8\xAD\xE6\x96\x87", 4, "\xE4\xB8\xAD"},     // 中 fits, 文 does not
        {"\xE4\xB8\xAD\xE6\x96\x87", 6, "\xE4\xB8\xAD"},
        {"\xE4\xB8\xAD\xE6\x96\x87", 7, "\xE4\xB8\xAD\xE6\x96\x87"},
        {"\xE4\xB8\xAD\xE6\x96\x87", 3, ""},                 // not even the first
        {"a\xF0\x9F\x98\x80", 5, "a"},                       // 4-byte emoji (surrogate pair)
        {"a\xF0\x9F\x98\x80", 6, "a\xF0\x9F\x98\x80"},
        {"abc", 1, ""},
        {"", 16, ""},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" into " << c.size);
        GuardedBuffer buffer(c.size);
        const int written = TQRInterface::string2Char(Utf8(c.text), buffer.data(), c.size, "UTF-8");
        EXPECT_EQ(static_cast<int>(std::strlen(c.expected)), written);
        EXPECT_STREQ(c.expected, buffer.data());
        EXPECT_TRUE(buffer.ZeroFilledFrom(written));
        EXPECT_TRUE(buffer.GuardsIntact());

        GuardedBuffer ubuffer(c.size);
        EXPECT_EQ(written, TQRInterface::string2Uchar(Utf8(c.text), ubuffer.udata(), c.size, "UTF-8"));
        EXPECT_STREQ(c.expected, ubuffer.data());
        EXPECT_TRUE(ubuffer.GuardsIntact());

        EXPECT_EQ(Utf8(c.expected), TQRInterface::cutString(Utf8(c.text), c.size - 1, "UTF-8"));
    }
}

TEST(ZevToolsConversions, RefusesBuffersWithoutRoom)
{
    EXPECT_EQ(-1, TQRInterface::string2Char("abc", nullptr, 16, "UTF-8"));
    GuardedBuffer buffer(0);
    EXPECT_EQ(-1, TQRInterface::string2Char("abc", buffer.data(), 0, "UTF-8"));
    EXPECT_EQ(-1, TQRInterface::string2Char("abc", buffer.data(), -4, "UTF-8"));
    EXPECT_TRUE(buffer.GuardsIntact());
    EXPECT_EQ("", TQRInterface::cutString("abc", 0, "UTF-8"));
    EXPECT_EQ("", TQRInterface::cutString("abc", -1, "UTF-8"));
}

TEST(ZevToolsConversions, UnknownCodecFallsBackToUtf8)
{
    char buffer[8] = {};
    EXPECT_EQ(2, TQRInterface::string2Char(Utf8("\xC3\xA9"), buffer, 8, "no-such-codec"));
    EXPECT_STREQ("\xC3\xA9", buffer);
    EXPECT_EQ(Utf8("\xC3\xA9"), TQRInterface::char2QString(buffer, -1, nullptr));
}

// A codec named other than UTF-8 is the one used, both ways (UTF-8 is
// looked up once and kept; the others are not taken for it).
TEST(ZevToolsConversions, ANamedCodecIsTheOneUsed)
{
    if (!QTextCodec::codecForName("GB18030"))
        GTEST_SKIP() << "GB18030 codec not available";
    const QString middle = QString(QChar(0x4E2D));
    char buffer[8] = {};
    EXPECT_EQ(2, TQRInterface::string2Char(middle, buffer, sizeof buffer, "GB18030"));
    EXPECT_EQ(QByteArray(buffer), QByteArray("\xD6\xD0"));
    EXPECT_EQ(middle, TQRInterface::char2QString("\xD6\xD0", -1, "GB18030"));
    EXPECT_EQ(3, TQRInterface::string2Char(middle, buffer, sizeof buffer, "UTF-8"));
    EXPECT_EQ(middle, TQRInterface::char2QString(buffer, -1, "UTF-8"));
}

TEST(ZevToolsConversions, DecodingStopsAtZeroOrLength)
{
    const char text[] = "abc\0def";
    EXPECT_EQ("abc", TQRInterface::char2QString(text, -1, "UTF-8"));
    EXPECT_EQ("abc", TQRInterface::char2QString(text, 7, "UTF-8"));
    EXPECT_EQ("ab", TQRInterface::char2QString(text, 2, "UTF-8"));
    EXPECT_EQ("", TQRInterface::char2QString(text, 0, "UTF-8"));
    EXPECT_EQ("", TQRInterface::char2QString(text, -2, "UTF-8"));
    EXPECT_EQ("", TQRInterface::char2QString(nullptr, -1, "UTF-8"));

    // An unterminated field is read no further than its length.
    const std::array<unsigned char, 4> field = {'W', 'X', 'Y', 'Z'};
    EXPECT_EQ("WXYZ", TQRInterface::uchar2QString(field.data(), 4, "UTF-8"));
    EXPECT_EQ("WXYZ", TQRInterface::uchar2QStringLocale(field.data(), 4));

    // Broken UTF-8 from a device decodes to replacement characters.
    const unsigned char broken[] = {'a', 0xFF, 0xE4, 0xB8, 0};
    const QString decoded = TQRInterface::uchar2QString(broken, -1, "UTF-8");
    EXPECT_TRUE(decoded.startsWith('a'));
    EXPECT_TRUE(decoded.contains(QChar(QChar::ReplacementCharacter)));
}

// The local 8-bit forms with a double-byte locale encoding.
class LocaleCodecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = QTextCodec::codecForLocale();
        QTextCodec* gb = QTextCodec::codecForName("GB18030");
        if (!gb)
            GTEST_SKIP() << "GB18030 codec not available";
        QTextCodec::setCodecForLocale(gb);
    }
    void TearDown() override { QTextCodec::setCodecForLocale(m_saved); }

private:
    QTextCodec* m_saved = nullptr;
};

TEST_F(LocaleCodecTest, CutsAtWholeDoubleByteCharacters)
{
    const QString text = Utf8("\xE4\xB8\xAD\xE6\x96\x87"); // 中文: two bytes each in GB18030
    for (const auto& [size, expected] : {std::pair<int, int>{2, 0}, {3, 2}, {4, 2}, {5, 4}}) {
        GuardedBuffer buffer(size);
        EXPECT_EQ(expected, TQRInterface::string2UcharLocale(text, buffer.udata(), size)) << size;
        EXPECT_TRUE(buffer.ZeroFilledFrom(expected));
        EXPECT_TRUE(buffer.GuardsIntact());
    }
    unsigned char serial[8] = {};
    TQRInterface::string2UcharLocale(text, serial, sizeof serial);
    EXPECT_EQ(0xD6, serial[0]);
    EXPECT_EQ(0xD0, serial[1]);
    EXPECT_EQ(text, TQRInterface::uchar2QStringLocale(serial, -1));
}

} // namespace
