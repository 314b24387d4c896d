// The six values of plain device parameters: setting, comparing, texts,
// descriptions, the enumeration helpers and filling from device records.
#include <gtest/gtest.h>

#include <limits>

#include "OxaCamDefine.h"
#include "TqLoParamValue.h"
#include "TqLoParseUIXmlNode.h"

namespace TqLoParseUIXml {
namespace {

IntegerParamValue Integer(qint64 min, qint64 max, qint64 inc, qint64 value = -1)
{
    IntegerParamValue v;
    v.nMin = min;
    v.nMax = max;
    v.nIncrement = inc;
    v.nValue = value;
    return v;
}

struct IntegerCase {
    qint64 min, max, inc, before;
    QVariant input;
    bool changed;
    qint64 stored;
};

TEST(IntegerValue, ClampsAndSnapsDownOntoTheGrid)
{
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    const IntegerCase cases[] = {
        {0, 10, 3, -1, 10, true, 9},   // a maximum off the grid gives the grid value below it
        {0, 10, 3, -1, -5, true, 0},
        {0, 10, 3, -1, 4, true, 3},
        {0, 10, 3, 3, 3, false, 3},
        {1, 9, 2, -1, 1, true, 1},     // the minimum itself
        {1, 9, 2, -1, 8, true, 7},
        {0, 100, 5, 10, 12, false, 10}, // snapped back onto the old value
        {0, 100, 5, 10, 103, true, 100},
        {0, 100, 5, 10, QStringLiteral("45"), true, 45},
        {0, 100, 5, 10, QStringLiteral("abc"), false, 10},
        {0, 100, 5, 10, QVariant(), false, 10},
        {0, 10, 0, -1, 7, true, 7},  // mend: no step divides by 1
        {0, 10, -4, -1, 7, true, 7},
        {kMin, kMax, 3, 0, kMax, true, kMax}, // the distance from nMin exceeds 64 bits
        {-7, 7, 4, 0, -2, true, -3},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " step " << c.inc << " <- "
                                        << c.input.toString().toStdString());
        IntegerParamValue v = Integer(c.min, c.max, c.inc, c.before);
        EXPECT_EQ(v.setValue(c.input), c.changed);
        EXPECT_EQ(v.nValue, c.stored);
    }
}

TEST(IntegerValue, EqualityTextsAndDescription)
{
    IntegerParamValue v = Integer(0, 100, 5, 10);
    EXPECT_TRUE(v.isEqual(10));
    EXPECT_FALSE(v.isEqual(12)) << "no snapping when comparing";
    EXPECT_FALSE(v.isEqual(QStringLiteral("abc")));
    EXPECT_EQ(v.value().toLongLong(), 10);
    EXPECT_EQ(v.rangeText(), "Min:0; Max:100; Step Value:5");
    v.bLocked = false;
    v.nValue = 5;
    v.buildDescription();
    EXPECT_EQ(v.strDescription, "Visible:1;Locked:0Min:0;Max:100;Value:5");
}

struct FloatCase {
    double before;
    QVariant input;
    bool changed;
    double stored;
};

TEST(FloatValue, StaysStrictlyInsideItsRange)
{
    const FloatCase cases[] = {
        {-1.0, 0.0, true, 1e-5},
        {-1.0, 1.0, true, 0.99999},
        {-1.0, 0.5, true, 0.5},
        {0.5, 0.500005, false, 0.5},
        {0.5, 0.50002, true, 0.50002},
        {0.5, -3.0, true, 1e-5},
        {0.5, QStringLiteral("x"), false, 0.5},
        {0.5, QStringLiteral("0.25"), true, 0.25},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.input.toString().toStdString());
        FloatParamValue v;
        v.dMin = 0.0;
        v.dMax = 1.0;
        v.dValue = c.before;
        EXPECT_EQ(v.setValue(c.input), c.changed);
        EXPECT_NEAR(v.dValue, c.stored, 1e-12);
    }
}

TEST(FloatValue, TextsWithTwoDecimals)
{
    FloatParamValue v;
    v.dMin = 0;
    v.dMax = 10;
    v.dValue = 2.5;
    EXPECT_EQ(v.value().toString(), "2.50");
    v.dValue = 0.127;
    EXPECT_EQ(v.value().toString(), "0.13");
    EXPECT_EQ(v.rangeText(), "Min:0.00; Max:10.00");
    EXPECT_TRUE(v.isEqual(0.127000001));
    EXPECT_FALSE(v.isEqual(QStringLiteral("x")));
    v.buildDescription();
    EXPECT_EQ(v.strDescription, "Visible:1;Locked:1Min:0.0000;Max:10.0000;Value:0.1270");
}

TEST(BooleanValue, FirstSetAlwaysReportsAChange)
{
    BooleanParamValue v;
    EXPECT_TRUE(v.setValue(false));
    EXPECT_TRUE(v.bHasValue);
    EXPECT_FALSE(v.setValue(false));
    EXPECT_TRUE(v.setValue(QStringLiteral("true")));
    EXPECT_TRUE(v.isEqual(1));
    v.buildDescription();
    EXPECT_EQ(v.strDescription, "Visible:1;Locked:1Bool:1");
}

TEST(StringValue, CutsToTheDeviceLengthInUtf8)
{
    StringParamValue v;
    v.nMaxLength = 16;
    EXPECT_TRUE(v.setValue(QStringLiteral("abcdefghijklmnopqrstuvwxyz")));
    EXPECT_EQ(v.strValue, "abcdefghijklmno");
    // Six three-byte characters: five fit in 15 bytes.
    EXPECT_TRUE(v.setValue(QString::fromUtf8("一二三四五六")));
    EXPECT_EQ(v.strValue, QString::fromUtf8("一二三四五"));
    EXPECT_FALSE(v.setValue(QString::fromUtf8("一二三四五")));
    EXPECT_EQ(v.rangeText(), "MaxLength : 15");
    EXPECT_FALSE(v.isEqual(QString::fromUtf8("一二三四五六"))) << "no cutting when comparing";

    StringParamValue unread; // mend: no length reported yet, nothing cut
    EXPECT_TRUE(unread.setValue(QStringLiteral("abcdefghijklmnopqrstuvwxyz")));
    EXPECT_EQ(unread.strValue.size(), 26);
    unread.buildDescription();
    EXPECT_EQ(unread.strDescription, "Visible:1;Locked:1String:abcdefghijklmnopqrstuvwxyz");
}

EnumParamValue Enumeration(const QList<QPair<qint64, bool>>& entries, qint64 value)
{
    EnumParamValue v;
    for (const auto& [entryValue, offered] : entries) {
        EnumEntryInfo e;
        e.Value = entryValue;
        e.bOffered = offered;
        e.Name = QStringLiteral("E%1").arg(entryValue);
        e.DisplayName = QStringLiteral("Entry %1").arg(entryValue);
        v.listEntries << e;
    }
    v.nValue = value;
    return v;
}

TEST(EnumerationValue, PositionsCountOfferedEntriesOnly)
{
    EnumParamValue v = Enumeration({{10, true}, {20, false}, {30, true}}, 30);
    EXPECT_EQ(v.CurrentIndex(), 1);
    EXPECT_EQ(v.ValueAt(0), 10);
    EXPECT_EQ(v.ValueAt(1), 30);
    EXPECT_EQ(v.ValueAt(2), 30) << "fewer offered entries: the current value";
    EXPECT_EQ(v.ValueAt(-1), 0);
    EXPECT_EQ(v.ValueAt(3), 0);
    v.nValue = 20;
    EXPECT_EQ(v.CurrentIndex(), 1) << "not offered: the last offered position";
    EXPECT_EQ(Enumeration({{1, false}}, 1).CurrentIndex(), 0);

    v.listEntries[2].DisplayNameCn = QString::fromUtf8("三十");
    EXPECT_EQ(v.DisplayNames(true), (QStringList{"Entry 10", QString::fromUtf8("三十")}));
    EXPECT_EQ(v.DisplayNames(false), (QStringList{"Entry 10", "Entry 30"}));
}

TEST(EnumerationValue, SettingAndComparing)
{
    EnumParamValue v = Enumeration({{0, true}, {1, true}}, 0);
    EXPECT_TRUE(v.setValue(5)) << "no check against the entries";
    EXPECT_FALSE(v.setValue(5));
    EXPECT_FALSE(v.setValue(QStringLiteral("abc")));
    EXPECT_TRUE(v.isEqual(QStringLiteral("abc"))) << "a value that does not convert counts as equal";
    EXPECT_FALSE(v.isEqual(4));
    v.buildDescription();
    EXPECT_EQ(v.strDescription, "Visible:1;Locked:1Count:2;Value:5");
}

TEST(ValueDescriptions, UpdateOnlyReportsAChangeAndKeepsTheSnapshot)
{
    IntegerParamValue v = Integer(0, 100, 1, 5);
    v.buildDescription();
    const QString snapshot = v.strDescription;
    EXPECT_FALSE(v.updateDescription());
    v.nValue = 6;
    EXPECT_TRUE(v.updateDescription());
    EXPECT_EQ(v.strDescription, snapshot);
    v.buildDescription();
    v.bVisible = false;
    EXPECT_TRUE(v.updateDescription()) << "visibility is part of it";

    ParamValue plain;
    EXPECT_FALSE(plain.value().isValid());
    EXPECT_TRUE(plain.setValue(3));
    EXPECT_FALSE(plain.isEqual(3));
}

TEST(DeviceRecords, FillTheValueOfTheNodesType)
{
    Node integer;
    integer.SetParamType("Integer");
    const OXA_STRUCT_INTVALUE intRecord{40, 255, 0, 5};
    integer.SetDeviceValue(&intRecord);
    const auto* i = integer.valueAs<IntegerParamValue>();
    EXPECT_EQ(i->nValue, 40);
    EXPECT_EQ(i->nMax, 255);
    EXPECT_EQ(i->nMin, 0);
    EXPECT_EQ(i->nIncrement, 5);
    EXPECT_EQ(integer.value().toLongLong(), 40);

    Node real;
    real.SetParamType("Float");
    const OXA_STRUCT_FLOATVALUE floatRecord{1.5f, 24.0f, 0.25f};
    real.SetDeviceValue(&floatRecord);
    EXPECT_DOUBLE_EQ(real.valueAs<FloatParamValue>()->dMin, 0.25);
    EXPECT_EQ(real.value().toString(), "1.50");

    Node flag;
    flag.SetParamType("Boolean");
    const bool on = true;
    flag.SetDeviceValue(&on);
    EXPECT_TRUE(flag.valueAs<BooleanParamValue>()->bValue);
    EXPECT_FALSE(flag.valueAs<BooleanParamValue>()->bHasValue) << "left to setValue";

    Node text;
    text.SetParamType("String");
    const QString s = QStringLiteral("lot 7");
    text.SetDeviceValue(&s);
    EXPECT_EQ(text.value().toString(), "lot 7");

    Node choice;
    choice.SetParamType("Enumeration");
    OXA_STRUCT_ENUMVALUE enumRecord{};
    enumRecord.nCurValue = 0xFFFFFFFFu;
    choice.SetDeviceValue(&enumRecord);
    EXPECT_EQ(choice.valueAs<EnumParamValue>()->nValue, 0xFFFFFFFFLL) << "zero-extended";
}

TEST(DeviceRecords, IgnoredWhenTheyDoNotFit)
{
    Node integer;
    integer.SetParamType("Integer");
    integer.SetDeviceValue(nullptr);
    EXPECT_EQ(integer.valueAs<IntegerParamValue>()->nValue, -1);

    // The type says integer, the value is of another class.
    integer.pValue = std::make_unique<FloatParamValue>();
    const OXA_STRUCT_INTVALUE record{1, 2, 0, 1};
    integer.SetDeviceValue(&record);
    EXPECT_DOUBLE_EQ(integer.valueAs<FloatParamValue>()->dValue, -1.0);

    Node command;
    command.SetParamType("Command");
    command.SetDeviceValue(&record);
    EXPECT_FALSE(command.value().isValid());

    Node bare;
    EXPECT_FALSE(bare.value().isValid()) << "no value object";
}

} // namespace
} // namespace TqLoParseUIXml
