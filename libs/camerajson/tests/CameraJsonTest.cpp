#include <gtest/gtest.h>

#include <QByteArray>

#include <string>

#include "CameraJson.h"

namespace {

// An object of `count` members m0, m1, ..., then `tail`.
std::string ManyMembers(int count, const std::string& tail)
{
    std::string text = "{";
    for (int i = 0; i < count; ++i)
        text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return text + tail + "}";
}

// `count` objects that all use the same names, inside one array.
std::string ObjectsOfTheSameNames(int count)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + R"({"a":1,"b":{"a":2},"c":"a"})";
    return text + "]";
}

struct NameCase {
    const char* name;
    std::string text;
    bool repeats;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class RepeatedNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(RepeatedNames, AreFoundWhereverTheyAre)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(c.repeats, HasRepeatedMemberName(c.text.data(), c.text.size())) << c.text;
    const QJsonDocument document = ReadCameraJson(QByteArray::fromStdString(c.text));
    EXPECT_EQ(c.repeats, document.isNull()) << "a repeated name refuses the document, nothing else does";
}

INSTANTIATE_TEST_SUITE_P(
    CameraJson, RepeatedNames,
    ::testing::Values(
        NameCase{"Distinct", R"({"a":1,"b":[1,2],"c":{"a":1}})", false},
        NameCase{"SameNameInOtherObjects", R"({"a":{"x":1},"b":{"x":2},"c":[{"x":1},{"x":2}]})", false},
        NameCase{"NamesAsValuesDoNotCount", R"({"a":"a","b":["a","a"]})", false},
        NameCase{"TopLevel", R"({"a":1,"a":2})", true},
        NameCase{"ReplacingAnArray", R"({"pInfo":[1],"pInfo":[2]})", true},
        NameCase{"InsideAnArray", R"([{"k":{},"k":{}}])", true},
        NameCase{"Deep", R"({"a":[[{"b":{"c":1,"d":2,"c":3}}]]})", true},
        NameCase{"EscapedSpelling", R"({"ab":1,"a\u0062":2})", true},
        NameCase{"EscapedQuote", R"({"a\"b":1,"a\u0022b":2})", true},
        // Qt's reader takes "\m" for "m"; a name spelt so replaces the other.
        NameCase{"UnknownEscape", R"({"nPara\mType":[1],"nParamType":[2]})", true},
        NameCase{"UnknownEscapeOfAnotherLetter", R"({"nPara\mType":[1],"nParanType":[2]})", false},
        NameCase{"RawAndEscapedUnicode", "{\"\xC3\xA9\":1,\"\\u00e9\":2}", true},
        NameCase{"SurrogatePair", "{\"\xF0\x9F\x98\x80\":1,\"\\ud83d\\ude00\":2}", true},
        NameCase{"BracesInsideStrings", R"({"a":"}{,","b":"\"}","a":0})", true},
        NameCase{"CaseDiffers", R"({"a":1,"A":2})", false},
        NameCase{"EqualUpToARawZero", std::string("{\"a\0b\":1,\"a\0c\":2}", 17), true},
        NameCase{"EscapedZerosDiffer", R"({"a\u0000b":1,"a\u0000c":2})", false},
        NameCase{"ManyMembersFirstRepeatedLast", ManyMembers(5000, R"("m0":0)"), true},
        NameCase{"ManyMembersFirstEscapedLast", ManyMembers(5000, R"("\u006d0":0)"), true},
        NameCase{"ManyMembersNoneRepeated", ManyMembers(5000, R"("m5000":0)"), false},
        NameCase{"ManyObjectsOfTheSameNames", ObjectsOfTheSameNames(3000), false}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// A backslash before a byte of 0x80 or above is read by Qt as a Latin-1
// character followed by the rest of the sequence: names would compare as
// nobody wrote them, so the guard and Qt's reader could disagree.
TEST(CameraJson, ABackslashBeforeANonAsciiByteIsRefused)
{
    const std::string texts[] = {
        "{\"\\\xC3\xA9\":1}",             // in a name, before a whole sequence
        "{\"a\":\"x\\\xC3\"}",            // in a value, before a lone lead byte
        "{\"\\\xC3\":[1],\"\\\xC3\":[2]}", // a repeat the guard would otherwise judge by garbage
        "[\"\\\x80\"]", "[\"\\\xFF\"]",
    };
    for (const std::string& text : texts) {
        QString error;
        EXPECT_TRUE(ReadCameraJson(QByteArray::fromStdString(text), &error).isNull()) << text;
        EXPECT_EQ(error, "an escape sequence is illegal") << text;
        EXPECT_FALSE(HasRepeatedMemberName(text.data(), text.size())) << "not a repeat: " << text;
    }
    // Other escapes of ASCII bytes stay as Qt reads them.
    EXPECT_FALSE(ReadCameraJson(QByteArray("{\"\\\\\\u00e9\\q\":1}")).isNull());
}

TEST(CameraJson, TextsThatAreNoJsonAreRefusedWithAReason)
{
    for (const char* text : {"", "{", "{\"a\":1,\"a\"", "[}", "\"unterminated", "{\"a\":\"\\u12\"}"}) {
        QString error;
        EXPECT_TRUE(ReadCameraJson(QByteArray(text), &error).isNull()) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

} // namespace
