// The output format editor's dialogs: the array dialog with its keys and
// separator, the output value dialog's checks and cuts, and the failure
// prompt dialog over a scripted camera.
#include <gtest/gtest.h>

#include <QAction>
#include <QJsonDocument>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

#include "AddArrayWidget.h"
#include "NGSettingDlg.h"
#include "OutputValueEditDlg.h"
#include "SubscribeMenu.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeCameraTest.h"

namespace {

using FormatParam = TqLoControlInterface::FormatParam;
using FormatArrayParam = TqLoControlInterface::FormatArrayParam;

const char* const kSources = R"({"data":[{"ModuleID":2,"ModuleName":"blobcount","SubObject":[
    {"PubName":"BlobCount","PubNameType":"int"},{"PubName":"ModuleStatus","PubNameType":"int"}]}]})";

QJsonObject Sources()
{
    return QJsonDocument::fromJson(kSources).object();
}

QMap<QString, QStringList> Names()
{
    return {{"blobcount", {"Blob count", QString::fromUtf8("斑点计数"), "", ""}},
            {"BlobCount", {"Count", QString::fromUtf8("数量"), "", ""}}};
}

// Every action below the menu, depth first.
QList<QAction*> LeafActions(const QMenu* menu)
{
    QList<QAction*> leaves;
    for (QAction* action : menu->actions())
        leaves << (action->menu() ? LeafActions(action->menu()) : QList<QAction*>{action});
    return leaves;
}

FormatParam Item(const QString& name, const QString& separator)
{
    FormatParam item;
    item.paramValue = QStringLiteral("<2 blobcount.%1(%0d)>[*]").arg(name);
    item.showValueEn = name;
    item.showValueCn = name + QString::fromUtf8("中");
    item.separator = separator;
    return item;
}

class ArrayDialog : public ::testing::Test {
protected:
    void SetUp() override { TQRInterface::setLanguage(QStringLiteral("ENG")); }

    // Adds the menu's first value n times, as a click in the menu does.
    void AddFromMenu(AddArrayWidget& dialog, int n = 1)
    {
        const QList<QAction*> leaves = LeafActions(dialog.DataMenu());
        ASSERT_FALSE(leaves.isEmpty());
        for (int i = 0; i < n; ++i)
            dialog.onMenuDataBtnClicked(leaves.first());
    }
    // Clicks the delete button of one shown row.
    void DeleteRow(AddArrayWidget& dialog, int row)
    {
        QWidget* rowWidget = dialog.ItemList()->itemWidget(dialog.ItemList()->item(row));
        ASSERT_NE(rowWidget, nullptr);
        rowWidget->findChild<ZEVCustomPushButton*>()->click();
    }

    ZEVCustomModalHook hook;
};

TEST_F(ArrayDialog, TheMenuOffersWholeArraysAndAChoiceBecomesARow)
{
    AddArrayWidget dialog;
    ASSERT_TRUE(dialog.InitDataMenu(Sources(), Names()));
    const QList<QAction*> leaves = LeafActions(dialog.DataMenu());
    ASSERT_EQ(leaves.size(), 2);
    dialog.SeparatorCombo()->setCurrentIndex(1);
    dialog.onMenuDataBtnClicked(leaves.first());
    const QMap<int, FormatParam> items = dialog.GetArrayItems();
    ASSERT_EQ(items.keys(), QList<int>{0});
    EXPECT_EQ(items[0].paramValue, "<2 blobcount.BlobCount(%0d)>[*]");
    EXPECT_EQ(items[0].showValueEn, "<2 Blob count.Count(%0d)>[*]");
    EXPECT_EQ(items[0].showValueCn, QString::fromUtf8("<2 斑点计数.数量(%0d)>[*]"));
    EXPECT_EQ(items[0].separator, ",");
    EXPECT_FALSE(items[0].isCustomEdit);
    EXPECT_TRUE(items[0].resultOkCustom.isEmpty());
    ASSERT_EQ(dialog.ItemList()->count(), 1);
    auto* shown = dialog.ItemList()->itemWidget(dialog.ItemList()->item(0))->findChild<ZEVCustomLineEdit*>();
    EXPECT_EQ(shown->toolTip(), "<2 Blob count.Count(%0d)>[*]");
    EXPECT_FALSE(shown->isEnabled());

    // With entries, the add button pops the menu up.
    bool popped = false;
    QTimer::singleShot(0, &dialog, [&] {
        popped = dialog.DataMenu()->isVisible();
        dialog.DataMenu()->close();
    });
    dialog.AddButton()->click();
    EXPECT_TRUE(popped);
    EXPECT_EQ(hook.count(), 0);
}

TEST_F(ArrayDialog, ADeletedLargestKeyIsGivenAgainAndGapsStay)
{
    AddArrayWidget dialog;
    dialog.InitDataMenu(Sources(), Names());
    AddFromMenu(dialog, 3);
    DeleteRow(dialog, 2);
    AddFromMenu(dialog);
    EXPECT_EQ(dialog.GetArrayItems().keys(), QList<int>({0, 1, 2}));
    DeleteRow(dialog, 1);
    EXPECT_EQ(dialog.GetArrayItems().keys(), QList<int>({0, 2}));
    EXPECT_EQ(dialog.ItemList()->count(), 2);
    AddFromMenu(dialog);
    EXPECT_EQ(dialog.GetArrayItems().keys(), QList<int>({0, 2, 3}));
    // The row after the gap still deletes its own item.
    DeleteRow(dialog, 1);
    EXPECT_EQ(dialog.GetArrayItems().keys(), QList<int>({0, 3}));
    EXPECT_EQ(dialog.ItemList()->count(), 2);
}

TEST_F(ArrayDialog, AnOpenedArrayShowsItsFirstSeparatorAndAChangeRewritesEveryItem)
{
    FormatArrayParam array;
    array.items = {{0, Item("A", ",")}, {1, Item("B", ",")}};
    AddArrayWidget dialog;
    dialog.SetArrayParam(array);
    EXPECT_EQ(dialog.SeparatorCombo()->currentText(), ",");
    // Unchanged, the items keep their separators.
    EXPECT_EQ(dialog.GetArrayItems().value(1).separator, ",");
    dialog.SeparatorCombo()->setCurrentText(QStringLiteral(";"));
    const QMap<int, FormatParam> items = dialog.GetArrayItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].separator, ";");
    EXPECT_EQ(items[1].separator, ";");
}

TEST_F(ArrayDialog, AnArrayWithoutItsFirstItemTakesTheComboBoxSeparator)
{
    FormatArrayParam array;
    array.items = {{1, Item("B", ";")}, {4, Item("C", ";")}};
    AddArrayWidget dialog;
    dialog.SeparatorCombo()->setCurrentIndex(1);
    dialog.SetArrayParam(array);
    EXPECT_EQ(dialog.SeparatorCombo()->currentText(), ",");
    const QMap<int, FormatParam> items = dialog.GetArrayItems();
    EXPECT_EQ(items.keys(), QList<int>({0, 1}));
    EXPECT_EQ(items[0].showValueEn, "B");
    EXPECT_EQ(items[0].separator, ",");
    EXPECT_EQ(items[1].separator, ",");
}

TEST_F(ArrayDialog, OkWithoutItemsWarnsAndStays)
{
    AddArrayWidget dialog;
    dialog.InitDataMenu(Sources(), Names());
    AddFromMenu(dialog);
    DeleteRow(dialog, 0);
    dialog.cOnOKClicked();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "Data list can not be empty.");
    EXPECT_EQ(hook.last().title, "Prompt");
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    AddFromMenu(dialog);
    EXPECT_EQ(dialog.exec(), 1);
}

TEST_F(ArrayDialog, AnEmptyMenuWarns)
{
    AddArrayWidget dialog;
    EXPECT_TRUE(dialog.InitDataMenu(QJsonObject(), Names()));
    dialog.AddButton()->click();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "No output item.");
    EXPECT_EQ(hook.last().title, "Prompt");
    EXPECT_EQ(hook.last().buttons, 3);
}

struct ValueCase {
    const char* name;
    QString ok, ng;
    bool accepted;
    QString storedOk, storedNg;
};

void PrintTo(const ValueCase& c, std::ostream* out)
{
    *out << c.name;
}

class OutputValueDialog : public ::testing::TestWithParam<ValueCase> {
protected:
    ZEVCustomModalHook hook;
};

TEST_P(OutputValueDialog, ChecksTrimsAndCuts)
{
    const ValueCase& c = GetParam();
    OutputValueEditDlg dialog(QStringLiteral("OK"), QStringLiteral("NG"));
    EXPECT_EQ(dialog.OkEdit()->text(), "OK");
    EXPECT_EQ(dialog.NgEdit()->text(), "NG");
    dialog.OkEdit()->setText(c.ok);
    dialog.NgEdit()->setText(c.ng);
    EXPECT_EQ(dialog.exec(), c.accepted ? 1 : 0);
    QString ok, ng;
    dialog.GetValues(ok, ng);
    if (!c.accepted) {
        ASSERT_GE(hook.count(), 2);
        EXPECT_EQ(hook.last().text, "Output value is required.");
        EXPECT_EQ(hook.last().title, "Prompt");
        EXPECT_EQ(ok, "OK");
        EXPECT_EQ(ng, "NG");
        return;
    }
    EXPECT_EQ(ok, c.storedOk);
    EXPECT_EQ(ng, c.storedNg);
    EXPECT_LE(ok.toUtf8().size(), OutputValueEditDlg::kOutputValueBytes);
}

const QString kChinese11 = QString::fromUtf8("通过通过通过通过通过通"); // 33 bytes
INSTANTIATE_TEST_SUITE_P(
    Values, OutputValueDialog,
    ::testing::Values(ValueCase{"Both", "PASS", "FAIL", true, "PASS", "FAIL"},
                      ValueCase{"OkEmpty", "", "FAIL", false, {}, {}},
                      ValueCase{"NgEmpty", "PASS", "", false, {}, {}},
                      ValueCase{"Blanks", "   ", "FAIL", true, "", "FAIL"},
                      ValueCase{"Trimmed", " PASS ", "\tFAIL", true, "PASS", "FAIL"},
                      ValueCase{"Long", QString(40, 'a'), "b", true, QString(31, 'a'), "b"},
                      ValueCase{"Chinese", kChinese11, "a" + kChinese11, true, kChinese11.left(10),
                                "a" + kChinese11.left(10)}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

class FailurePromptDialog : public lotqr::test::FakeCameraTest {
protected:
    void Script(bool enable, const QString& text)
    {
        camera->SetBoolNode("FormatAbnormalEnable", enable);
        camera->SetStringNode("FormatAbnormalString", text);
    }
    bool FixedSize(const QWidget& w) const { return w.minimumSize() == w.maximumSize(); }
};

TEST_F(FailurePromptDialog, ShowsTheCamerasPromptInItsFixedSize)
{
    Script(true, "ERR");
    NGSettingDlg dialog;
    EXPECT_TRUE(dialog.EnableCheck()->isChecked());
    EXPECT_EQ(dialog.TextEdit()->text(), "ERR");
    EXPECT_TRUE(FixedSize(dialog));
    EXPECT_EQ(dialog.size(), QSize(425, 260));
    // The prompt's characters: no blanks, at most 15.
    int pos = 0;
    QString blank = QStringLiteral("E R");
    EXPECT_EQ(dialog.TextEdit()->validator()->validate(blank, pos), QValidator::Invalid);
    QString longer(16, 'E');
    EXPECT_EQ(dialog.TextEdit()->validator()->validate(longer, pos), QValidator::Invalid);
}

TEST_F(FailurePromptDialog, TickedAndEmptyWarnsUntickedAndEmptyIsWritten)
{
    Script(false, "");
    NGSettingDlg dialog;
    dialog.EnableCheck()->setChecked(true);
    EXPECT_EQ(dialog.exec(), 0);
    ASSERT_GE(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "Failure prompt cann't be empty.");
    EXPECT_EQ(hook.last().title, "Alarm");
    EXPECT_EQ(camera->CallCount("SetFormatAbnormal"), 0);

    hook.clear();
    dialog.EnableCheck()->setChecked(false);
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(hook.count(), 1); // the dialog itself, no message
    EXPECT_EQ(camera->CallLog().filter("SetFormatAbnormal").value(0), "SetFormatAbnormal(false, )");
    bool enable = true;
    QString text = "x";
    camera->GetFormatAbnormal(&enable, &text);
    EXPECT_FALSE(enable);
    EXPECT_EQ(text, "");
}

TEST_F(FailurePromptDialog, ARefusedWriteWarnsAndStays)
{
    NGSettingDlg dialog;
    dialog.EnableCheck()->setChecked(true);
    dialog.TextEdit()->setText("ERR");
    camera->FailCall("SetFormatAbnormal");
    EXPECT_EQ(dialog.exec(), 0);
    ASSERT_GE(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "Setting Failed.");
    EXPECT_EQ(hook.last().title, "Alarm");
    camera->FailCall("SetFormatAbnormal", 0, 0);
    EXPECT_EQ(dialog.exec(), 1);
    bool enable = false;
    QString text;
    camera->GetFormatAbnormal(&enable, &text);
    EXPECT_TRUE(enable);
    EXPECT_EQ(text, "ERR");
}

TEST_F(FailurePromptDialog, WithoutACameraOrItsPromptTheDialogHasNoFixedSize)
{
    Script(true, "ERR");
    camera->FailCall("GetFormatAbnormal");
    {
        NGSettingDlg dialog;
        EXPECT_FALSE(dialog.EnableCheck()->isChecked());
        EXPECT_EQ(dialog.TextEdit()->text(), "");
        EXPECT_FALSE(FixedSize(dialog));
    }
    SetCurrentCameraId(-1);
    NGSettingDlg dialog;
    EXPECT_FALSE(FixedSize(dialog));
    dialog.TextEdit()->setText("ERR");
    // Without a camera OK does nothing and the dialog stays.
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_EQ(hook.count(), 1);
    EXPECT_EQ(camera->CallCount("SetFormatAbnormal"), 0);
}

} // namespace
