#include <gtest/gtest.h>

#include <QAction>
#include <QJsonDocument>
#include <QMenu>

#include "SubscribeMenu.h"

namespace {

QJsonObject Parse(const char* json) { return QJsonDocument::fromJson(json).object(); }

// One module "3 Blob" publishing Count (int), Name (string), Flag (bool) and
// Line with Angle (float) below it.
const char* kBlob = R"({"data":[{"ModuleID":3,"ModuleName":"Blob","SubObject":[
    {"PubName":"Count","PubNameType":"int"},
    {"PubName":"Name","PubNameType":"string"},
    {"PubName":"Flag","PubNameType":"bool"},
    {"PubName":"Line","PubNameType":"line","SubObject":[{"PubName":"Angle","PubNameType":"float"}]},
    "not an object"]}]})";

QMenu* SubMenuAt(QMenu* menu, int index) { return menu->actions().at(index)->menu(); }

ACTION_DATA DataOf(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action->data().value<ACTION_DATA>();
    ADD_FAILURE() << "no entry " << text.toStdString();
    return {};
}

TEST(SubscribeMenu, EmptyOrMissingDataLeavesTheMenuEmpty)
{
    QMenu menu;
    menu.addAction(QStringLiteral("left over"));
    for (const char* json : {"{}", R"({"data":[]})", R"({"data":{"ModuleID":1}})"}) {
        EXPECT_FALSE(FillModuleSubscribeMenu(QStringLiteral("Default"), Parse(json), &menu, {}, true, true, false))
            << json;
        EXPECT_TRUE(menu.actions().isEmpty()) << json;
    }
    EXPECT_FALSE(FillModuleSubscribeMenu(QStringLiteral("Default"), Parse(kBlob), nullptr, {}, true, true, false));
}

struct ReferenceCase {
    const char* entry;
    bool typed;
    bool anyIndex;
    const char* reference;
    const char* type;
};

class SubscribeReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(SubscribeReferenceTest, EntriesCarryTheReferenceInAllThreeForms)
{
    const ReferenceCase& c = GetParam();
    QMenu menu;
    ASSERT_TRUE(FillModuleSubscribeMenu(QStringLiteral("Default"), Parse(kBlob), &menu, {}, true, c.typed,
                                        c.anyIndex));
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("3 Blob"));
    QMenu* module = SubMenuAt(&menu, 0);
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(module->actions().size(), 4) << "entries that are no objects are skipped";

    QMenu* holder = module;
    QString entry = QString::fromUtf8(c.entry);
    if (entry.startsWith(QLatin1String("Line/"))) {
        holder = SubMenuAt(module, 3);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(module->actions().at(3)->text(), QStringLiteral("Line"));
        entry = entry.mid(5);
    }
    const ACTION_DATA data = DataOf(holder, entry);
    EXPECT_EQ(data.refName, QString::fromUtf8(c.reference));
    EXPECT_EQ(data.refFirstName, QString::fromUtf8(c.reference));
    EXPECT_EQ(data.refSecondName, QString::fromUtf8(c.reference));
    EXPECT_EQ(data.pubNameType, QString::fromUtf8(c.type));
}

INSTANTIATE_TEST_SUITE_P(
    References, SubscribeReferenceTest,
    ::testing::Values(ReferenceCase{"Count", true, false, "<3 Blob.Count(%0d)>[0]", "int"},
                      ReferenceCase{"Count", false, false, "3 Blob.Count", "int"},
                      ReferenceCase{"Count", true, true, "<3 Blob.Count(%0d)>[*]", "int"},
                      ReferenceCase{"Name", true, false, "<3 Blob.Name(%s)>[0]", "string"},
                      ReferenceCase{"Flag", true, false, "<3 Blob.Flag>[0]", "bool"},
                      ReferenceCase{"Line/Angle", true, true, "<3 Blob.Line.Angle(%1.3f)>[0]", "float"},
                      ReferenceCase{"Line/Angle", false, false, "3 Blob.Line.Angle", "float"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(SubscribeMenu, NameTableGivesTheDisplayTexts)
{
    const FeatureNameTable names = {
        {QStringLiteral("Blob"), {QStringLiteral("Blob EN"), QStringLiteral("Blob CN"), QString(), QString()}},
        {QStringLiteral("Count"), {QStringLiteral("Number"), QStringLiteral("Shu"), QString(), QString()}},
        // Three texts only: ignored.
        {QStringLiteral("Name"), {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}},
    };
    for (bool firstNames : {true, false}) {
        QMenu menu;
        ASSERT_TRUE(
            FillModuleSubscribeMenu(QStringLiteral("Default"), Parse(kBlob), &menu, names, firstNames, true, false));
        EXPECT_EQ(menu.actions().first()->text(), firstNames ? QStringLiteral("3 Blob EN") : QStringLiteral("3 Blob CN"));
        QMenu* module = SubMenuAt(&menu, 0);
        const ACTION_DATA count = DataOf(module, firstNames ? QStringLiteral("Number") : QStringLiteral("Shu"));
        EXPECT_EQ(count.refFirstName, QStringLiteral("<3 Blob EN.Number(%0d)>[0]"));
        EXPECT_EQ(count.refSecondName, QStringLiteral("<3 Blob CN.Shu(%0d)>[0]"));
        EXPECT_EQ(count.refName, QStringLiteral("<3 Blob.Count(%0d)>[0]"));
        EXPECT_EQ(DataOf(module, QStringLiteral("Name")).refName, QStringLiteral("<3 Blob.Name(%s)>[0]"));
    }
}

TEST(SubscribeMenu, ModuleWithoutValuesGivesAnEmptySubMenu)
{
    QMenu menu;
    ASSERT_TRUE(FillModuleSubscribeMenu(QStringLiteral("Default"),
                                        Parse(R"({"data":[{"ModuleID":7,"ModuleName":"Camera"}]})"), &menu, {},
                                        true, false, false));
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("7 Camera"));
    EXPECT_TRUE(SubMenuAt(&menu, 0)->actions().isEmpty());
}

TEST(SubscribeMenu, PercentSignsInNamesAreNotSubstituted)
{
    QMenu menu;
    ASSERT_TRUE(FillModuleSubscribeMenu(
        QStringLiteral("Default"),
        Parse(R"({"data":[{"ModuleID":1,"ModuleName":"A%2","SubObject":[{"PubName":"B%1","PubNameType":"int"}]}]})"),
        &menu, {}, true, true, false));
    EXPECT_EQ(DataOf(SubMenuAt(&menu, 0), QStringLiteral("B%1")).refName, QStringLiteral("<1 A%2.B%1(%0d)>[0]"));
}

TEST(SubscribeMenu, ActionDataTravelsAsAVariant)
{
    const int id = ActionDataTypeId();
    EXPECT_NE(id, QMetaType::UnknownType);
    EXPECT_EQ(id, QMetaType::type("ACTION_DATA"));
}

} // namespace
