#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <string>
#include <vector>

#include "CameraJson.h"
#include "CameraJsonReader.h"

namespace {

// Every value of the reader's document against Qt's: kind, each conversion,
// and for objects every member by name.
void ExpectSame(const QJsonValue& qt, const CameraJsonReader::Value& value, const std::string& where)
{
    SCOPED_TRACE(where);
    ASSERT_FALSE(value.IsUndefined());
    EXPECT_EQ(qt.isObject(), value.IsObject());
    EXPECT_EQ(qt.isArray(), value.IsArray());
    EXPECT_EQ(qt.isString(), value.IsString());
    EXPECT_EQ(qt.toInt(-7), value.ToInt(-7));
    EXPECT_EQ(qt.toDouble(-7.5), value.ToDouble(-7.5));
    EXPECT_EQ(qt.toBool(true), value.ToBool(true));
    EXPECT_EQ(qt.toString(), value.ToString());
    QString into = QString::fromLatin1("a longer text kept from before");
    const QString sharer = into;
    value.ToString(&into);
    EXPECT_EQ(qt.toString(), into);
    EXPECT_EQ(QStringLiteral("a longer text kept from before"), sharer);
    // A string of the same size is written over in place, unless shared.
    QString sameSize(qt.toString().size(), QLatin1Char('x'));
    const QString sameSizeSharer = sameSize;
    value.ToString(&sameSize);
    EXPECT_EQ(qt.toString(), sameSize);
    EXPECT_EQ(QString(qt.toString().size(), QLatin1Char('x')), sameSizeSharer);
    // A string that differs in one place only is written over; one that
    // holds the text already is left as it is.
    const QString text = qt.toString();
    for (int at : {0, int(text.size()) / 2, int(text.size()) - 1}) {
        if (at < 0 || at >= text.size())
            continue;
        QString nearly = text;
        nearly[at] = QChar(ushort(text[at].unicode() ^ 1));
        value.ToString(&nearly);
        EXPECT_EQ(text, nearly) << "changed at " << at;
    }
    QString held = text;
    value.ToString(&held);
    EXPECT_EQ(text, held);
    if (!text.isEmpty()) {
        EXPECT_EQ(text.constData(), held.constData()) << "a string holding the text was written again";
    }
    int count = 0;
    for (const CameraJsonReader::Value& child : value.Elements()) {
        if (qt.isArray())
            ExpectSame(qt.toArray().at(count), child, where + "[" + std::to_string(count) + "]");
        ++count;
    }
    if (qt.isArray()) {
        EXPECT_EQ(count, qt.toArray().size());
    }
    if (qt.isObject()) {
        EXPECT_EQ(count, qt.toObject().size());
        const QJsonObject object = qt.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QByteArray name = it.key().toUtf8();
            ExpectSame(it.value(), value[name.constData()], where + "." + name.toStdString());
        }
        EXPECT_TRUE(value["no such member"].IsUndefined());
        // Walking the members finds each name once, with the value a look-up finds.
        const auto members = value.Elements();
        for (auto it = members.begin(); it != members.end(); ++it) {
            const QString name = it.Name().ToString();
            ASSERT_TRUE(object.contains(name)) << name.toStdString();
            EXPECT_TRUE(it.Name().Is(name.toUtf8().constData()));
            ExpectSame(object.value(name), *it, where + ".(" + name.toStdString() + ")");
        }
    }
    if (qt.isArray()) {
        for (auto it = value.Elements().begin(); it != value.Elements().end(); ++it)
            EXPECT_TRUE(it.Name().IsUndefined());
    }
}

void ExpectReadAsQtReads(const std::string& text)
{
    SCOPED_TRACE(text);
    const QJsonDocument qt = ReadCameraJson(QByteArray::fromStdString(text));
    CameraJsonReader reader;
    QString error;
    const bool ok = reader.Read(text.data(), text.size(), &error);
    ASSERT_EQ(!qt.isNull(), ok) << error.toStdString();
    EXPECT_EQ(ok, error.isEmpty());
    if (!ok) {
        EXPECT_TRUE(reader.Root().IsUndefined());
        return;
    }
    ExpectSame(qt.isObject() ? QJsonValue(qt.object()) : QJsonValue(qt.array()), reader.Root(), "root");
}

TEST(CameraJsonReader, ReadsAndConvertsAsQtDoes)
{
    const char* const texts[] = {
        R"({"s":"text","i":42,"n":-7,"f":1.5,"t":true,"no":false,"z":null,"a":[1,"2",[3]],"o":{"k":{"k":1}}})",
        R"([1,1.0,1.5,-1.5,3e9,2147483647,2147483648,-2147483648,-2147483649,9223372036854775807,9223372036854775808,-0,1e2,0.1e1,2.5e-1,99999999999999999999])",
        "[1.]", "[-.5]", "[.5]", "[5.]", "[1.e5]", "[1.5E+3]", " \t\r\n[ 1 , 2 ]\n ", "{\"a\" : 1 }", "[]", "{}",
        "\xEF\xBB\xBF[1]",
        R"(["\q","\u00e9","\ud800","\ud83d\ude00","a\/b\\c\"d\b\f\n\r\t"])",
        "[\"caf\xC3\xA9\",\"\xF0\x9F\x98\x80\",\"\xE4\xB8\xAD\xE6\x96\x87\"]",
        "[\"a\x01\"]",
        // ASCII names around the eight-byte steps in which they are widened.
        "[\"1234567\",\"12345678\",\"123456789\",\"0123456789abcdef\",\"0123456789abcdefg\x7f\"]",
        // Refused as Qt refuses them.
        "", "1", "\"s\"", "[01]", "[-]", "[1e]", "[.]", "[.e1]", "[1e+]", "[00]", "[-01]", "[--1]", "[+1]", "[0x1]",
        "[1e5.5]", "[1E400]", "{\"a\":1} x", "[1]\x0b", "[1,]", "{\"a\":1,}", "[tru]", "[nul]", "[true", "{\"a\"}",
        "{\"a\" 1}", "{1:2}", "[\"\\u12g4\"]", "[\"\\u12\"]", "[\"open]", "[\"\xff\"]", "[\"\xc0\xaf\"]",
        "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]", "[\"\xe4\xb8\"]",
        // A backslash before a non-ASCII byte, which Qt's reader misreads.
        "[\"\\\xC3\xA9\"]", "[\"\\\xC3\"]", "{\"\\\x80\":1}",
        // Names repeated in one object, however spelt.
        R"({"a":1,"a":2})", R"([{"k":{},"k":{}}])", R"({"ab":1,"a\u0062":2})", R"({"a":{"x":1},"b":{"x":2}})",
    };
    for (const char* text : texts)
        ExpectReadAsQtReads(text);
    ExpectReadAsQtReads(std::string("[\"a\0b\"]", 7));
    ExpectReadAsQtReads(std::string("{\"a\0b\":1,\"a\0c\":2}", 17));
    ExpectReadAsQtReads(std::string("[1]\0", 4));
    ExpectReadAsQtReads(std::string(1100, '[') + std::string(1100, ']'));
    ExpectReadAsQtReads(std::string(1000, '[') + std::string(1000, ']'));
}

TEST(CameraJsonReader, KeepsNothingOfTheLastDocument)
{
    CameraJsonReader reader;
    const std::string first = R"({"LoDevice":{"name":"first","list":[1,2,3]}})";
    ASSERT_TRUE(reader.Read(first.data(), first.size()));
    EXPECT_EQ(reader.Root()["LoDevice"]["name"].ToString(), "first");
    const std::string broken = R"({"LoDevice":)";
    EXPECT_FALSE(reader.Read(broken.data(), broken.size()));
    EXPECT_TRUE(reader.Root()["LoDevice"].IsUndefined());
    const std::string second = "{\"na\\u006De\":\"s\xC3\xA9\"}";
    ASSERT_TRUE(reader.Read(second.data(), second.size()));
    EXPECT_EQ(reader.Root()["name"].ToString(), QString::fromUtf8("s\xC3\xA9"));
    EXPECT_TRUE(reader.Root()["LoDevice"].IsUndefined());
    EXPECT_FALSE(reader.Read(nullptr, 5));
}

TEST(CameraJsonReader, NamesOfEveryLengthMatchOnlyByteForByte)
{
    CameraJsonReader reader;
    for (size_t length = 1; length <= 20; ++length) {
        std::string name;
        for (size_t i = 0; i < length; ++i)
            name += char('a' + i);
        const std::string text = "{\"" + name + "\":1}";
        ASSERT_TRUE(reader.Read(text.data(), text.size()));
        EXPECT_EQ(reader.Root()[name].ToInt(), 1) << name;
        EXPECT_EQ(reader.Root().Elements().begin().Name().ToString(), QString::fromStdString(name));
        // One byte changed anywhere, or one more or fewer, is another name.
        for (size_t at = 0; at < length; ++at) {
            std::string other = name;
            other[at] = 'Z';
            EXPECT_TRUE(reader.Root()[other].IsUndefined()) << other;
        }
        EXPECT_TRUE(reader.Root()[name + "x"].IsUndefined()) << name;
        EXPECT_TRUE(reader.Root()[name.substr(1)].IsUndefined()) << name;
    }
}

TEST(CameraJsonReader, OneOfTellsWhichNameAMemberHas)
{
    CameraJsonReader reader;
    const std::string text = R"({"b":1,"c\u0061":2,"x":3,"a":[],"ab":4})";
    ASSERT_TRUE(reader.Read(text.data(), text.size()));
    static constexpr std::string_view kNames[] = {"a", "b", "ca", "aa"};
    std::vector<int> found;
    const auto members = reader.Root().Elements();
    for (auto it = members.begin(); it != members.end(); ++it)
        found.push_back(it.Name().OneOf(kNames));
    EXPECT_EQ(found, (std::vector<int>{1, 2, -1, 0, -1}));
    EXPECT_EQ(reader.Root()["b"].OneOf(kNames), -1); // a number is no name
    EXPECT_EQ(CameraJsonReader::Value().OneOf(kNames), -1);
}

TEST(CameraJsonReader, PlainAsciiStringsAndNamesGiveTheirBytes)
{
    CameraJsonReader reader;
    const std::string text = "{\"plain\":\"ab c\",\"escaped\":\"a\\u0062\",\"wide\":\"\xc3\xa9\",\"empty\":\"\",\"number\":12,\"n\\u0061me\":\"x\"}";
    ASSERT_TRUE(reader.Read(text.data(), text.size()));
    const auto root = reader.Root();
    EXPECT_EQ(root["plain"].AsciiText(), "ab c");
    EXPECT_EQ(root.Elements().begin().Name().AsciiText(), "plain");
    for (const char* other : {"escaped", "wide", "empty", "number", "missing"})
        EXPECT_TRUE(root[other].AsciiText().empty()) << other;
    EXPECT_EQ(root["escaped"].ToString(), QStringLiteral("ab")) << "the text is there, only not as bytes";

    std::vector<std::string> seen;
    root.ForEachMember([&](const CameraJsonReader::Value& name, std::string_view nameText,
                           const CameraJsonReader::Value& value) {
        EXPECT_EQ(value.ToString(), root[name.ToString().toStdString()].ToString());
        seen.push_back(std::string(nameText) + "=" + value.ToString().toStdString());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"plain=ab c", "escaped=ab", "wide=\xc3\xa9", "empty=", "number=", "=x"}))
        << "a name with escapes has no bytes to compare";
    root["number"].ForEachMember([&](auto&&...) { ADD_FAILURE() << "a number has no members"; });

    const std::string list = R"([1,[2,[3]],{"a":[4]},"x"])";
    ASSERT_TRUE(reader.Read(list.data(), list.size()));
    const std::string spaced = " [ 1 , [] , { \"a\" : [ 4 ] } , \"[x]\" ] ";
    ASSERT_TRUE(reader.Read(spaced.data(), spaced.size()));
    std::vector<std::string> sources{std::string(reader.Root().SourceText())};
    reader.Root().ForEachElement(
        [&](const CameraJsonReader::Value& element) { sources.push_back(std::string(element.SourceText())); });
    sources.push_back(std::string((*reader.Root().Elements().begin()).SourceText()));
    EXPECT_EQ(sources, (std::vector<std::string>{R"([ 1 , [] , { "a" : [ 4 ] } , "[x]" ])", "", "[]",
                                                 R"({ "a" : [ 4 ] })", "", ""}))
        << "objects and arrays give their bytes, bracket to bracket; other values none";
    ASSERT_TRUE(reader.Read(list.data(), list.size()));
    std::vector<std::string> elements;
    reader.Root().ForEachElement([&](const CameraJsonReader::Value& element) {
        elements.push_back(element.IsArray() ? "array" : element.IsObject() ? "object" : element.ToString().toStdString() +
                                                                                             std::to_string(element.ToInt()));
    });
    EXPECT_EQ(elements, (std::vector<std::string>{"1", "array", "object", "x0"})) << "nested values are skipped over";
    ASSERT_TRUE(reader.Read(text.data(), text.size()));
    reader.Root().ForEachElement([&](auto&&) { ADD_FAILURE() << "an object has no elements"; });
}

TEST(CameraJsonReader, AValuesPlaceFindsItAgainInALaterDocument)
{
    CameraJsonReader reader;
    const std::string first = R"({"a":{"b":[1,2]},"c":[3],"d":4})";
    ASSERT_TRUE(reader.Read(first.data(), first.size()));
    std::vector<uint32_t> places;
    reader.Root().ForEachMember([&](auto&&, auto&&, const CameraJsonReader::Value& value) {
        places.push_back(value.PlaceIn(reader.Root()));
    });
    ASSERT_EQ(places.size(), 3u);
    const uint32_t inner = reader.Root()["a"]["b"].PlaceIn(reader.Root());
    // The same bytes up to "c", others after it.
    const std::string later = R"({"a":{"b":[1,2]},"c":[6,7,5],"d":8,"e":9})";
    ASSERT_TRUE(reader.Read(later.data(), later.size()));
    const auto root = reader.Root();
    EXPECT_EQ(root.AtPlace(places[0]).SourceText(), R"({"b":[1,2]})");
    EXPECT_EQ(root.AtPlace(inner).SourceText(), "[1,2]");
    EXPECT_EQ(root.AtPlace(inner).PlaceIn(root["a"]), 2u) << "counted from the object that holds it";
    EXPECT_EQ(root["a"].AtPlace(2).SourceText(), "[1,2]");
    EXPECT_EQ(root.AtPlace(places[1]).SourceText(), "[6,7,5]");
    EXPECT_EQ(root.AtPlace(places[1] + 5).ToInt(), 8) << "the value of the member after the array";
    uint32_t end = 0;
    root.ForEachMember([&](auto&&, auto&&, const CameraJsonReader::Value& value) { end = value.PlaceIn(root) + 1; });
    EXPECT_EQ(root.AtPlace(end - 1).ToInt(), 9);
    for (const uint32_t beyond : {0u, end, end + 100}) {
        EXPECT_TRUE(root.AtPlace(beyond).IsUndefined()) << beyond;
        EXPECT_TRUE(root["a"].AtPlace(beyond == 0 ? 0 : 5).IsUndefined()) << "nothing beyond the inner object";
    }
    EXPECT_TRUE(root["d"].AtPlace(1).IsUndefined()) << "a number holds nothing";
    EXPECT_TRUE(CameraJsonReader::Value().AtPlace(1).IsUndefined());
}

} // namespace
