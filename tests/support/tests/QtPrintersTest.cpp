// The printers reach every test program without an include of their own:
// this file includes none, as most test files do not.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

namespace {

TEST(QtPrinters, TextsPrintAsQuotedEscapedText)
{
    EXPECT_EQ(::testing::PrintToString(QString("Blob count")), "\"Blob count\"");
    EXPECT_EQ(::testing::PrintToString(QString::fromUtf8("斑点 \"1\"\r\n\\")),
              "\"斑点 \\\"1\\\"\\r\\n\\\\\"");
    EXPECT_EQ(::testing::PrintToString(QString()), "null QString");
    EXPECT_EQ(::testing::PrintToString(QString("")), "\"\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{"OK", "NG"}), "{\"OK\", \"NG\"}");
    EXPECT_EQ(::testing::PrintToString(QByteArray("a\0\x1f", 3)), "bytes \"a\\x00\\x1f\"");
}

TEST(QtPrinters, JsonValuesPrintAsCompactJson)
{
    EXPECT_EQ(::testing::PrintToString(QJsonValue(QJsonObject{{"Array", QJsonArray{3}}})),
              "{\"Array\":[3]}");
    EXPECT_EQ(::testing::PrintToString(QJsonValue(0.1)), "0.10000000000000001");
    EXPECT_EQ(::testing::PrintToString(QJsonValue("x")), "\"x\"");
    EXPECT_EQ(::testing::PrintToString(QJsonValue()), "null");
    EXPECT_EQ(::testing::PrintToString(QJsonArray{true, QJsonValue::Null}), "[true,null]");
}

} // namespace
