// Check box, fixture enable with its test run, and command buttons.
#include <gtest/gtest.h>

#include <QTest>

#include "EditorTestSupport.h"
#include "TqLoParamAction.h"
#include "TqLoSwitchEditors.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

namespace {

using namespace editortest;
using namespace TqLoParseUIXml;

using Reports = QList<QPair<int, Node*>>;

TEST(CheckBoxEditor, TheFirstClickAlwaysReports)
{
    auto row = MakeRow(R"(<Node ui_param_name="B" ui_param_type="Boolean" ui_param_display_type="checkbox"/>)");
    auto* box = ControlOf<ZEVCustomCheckBox>(row->editor);
    ASSERT_NE(box, nullptr);
    row->node->valueAs<BooleanParamValue>()->bValue = true;
    row->editor->UpdateWidget();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(row->actions->count(), 0) << "a refresh that ticks the box reports nothing";

    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(row->reported(), (Reports{{PARAM_ACTION_VALUE_CHANGED, row->node}, {PARAM_ACTION_VALUE_CHANGED, row->node}}));
    EXPECT_TRUE(row->node->valueAs<BooleanParamValue>()->bValue);
}

struct Fixture {
    std::unique_ptr<Row> row;
    ZEVCustomCheckBox* box;
    ZEVCustomPushButton* run;
};

Fixture FixtureRow()
{
    Fixture f;
    f.row = MakeRow(R"(<Node ui_param_name="FixtureEnable" ui_param_type="Boolean" ui_param_display_type="fixture_enable_ctrl"/>)");
    f.box = ControlOf<ZEVCustomCheckBox>(f.row->editor);
    f.run = ControlOf<ZEVCustomPushButton>(f.row->editor);
    return f;
}

TEST(FixtureEnableEditor, TestRunStartsAndStopsWhileTheFixtureIsOn)
{
    Fixture f = FixtureRow();
    ASSERT_TRUE(f.box && f.run);
    EXPECT_TRUE(f.run->isHidden()) << "off: no test run";

    QTest::mouseClick(f.box, Qt::LeftButton);
    EXPECT_FALSE(f.run->isHidden());
    EXPECT_EQ(f.run->text(), "Test Run");
    QTest::mouseClick(f.run, Qt::LeftButton);
    EXPECT_EQ(f.run->text(), "Stop Run");
    EXPECT_FALSE(f.box->isEnabled()) << "the fixture stays as it is while testing";
    QTest::mouseClick(f.run, Qt::LeftButton);
    EXPECT_TRUE(f.box->isEnabled());
    EXPECT_EQ(f.run->text(), "Test Run");
    EXPECT_EQ(f.row->reported(), (Reports{{PARAM_ACTION_VALUE_CHANGED, f.row->node},
                                          {PARAM_ACTION_TEST_RUN_START, f.row->node},
                                          {PARAM_ACTION_TEST_RUN_STOP, f.row->node}}));
}

TEST(FixtureEnableEditor, HidingStopsARunningTestOnce)
{
    Fixture f = FixtureRow();
    QTest::mouseClick(f.box, Qt::LeftButton);
    f.row->editor->hide();
    f.row->editor->show();
    EXPECT_EQ(f.row->actions->count(), 1) << "hidden while idle: nothing";
    QTest::mouseClick(f.run, Qt::LeftButton);
    f.row->editor->hide();
    f.row->editor->show();
    f.row->editor->hide();
    EXPECT_EQ(f.row->reported().mid(1), (Reports{{PARAM_ACTION_TEST_RUN_START, f.row->node},
                                                 {PARAM_ACTION_TEST_RUN_STOP, f.row->node}}));
}

TEST(FixtureEnableEditor, AFixtureReadAsOffEndsTheTestSilently)
{
    Fixture f = FixtureRow();
    QTest::mouseClick(f.box, Qt::LeftButton);
    QTest::mouseClick(f.run, Qt::LeftButton);
    f.row->node->valueAs<BooleanParamValue>()->bValue = false;
    f.row->editor->UpdateWidget();
    EXPECT_TRUE(f.run->isHidden());
    EXPECT_FALSE(static_cast<TqLoFixtureEnableParamWidget*>(f.row->editor)->IsTestRunning());
    EXPECT_EQ(f.row->actions->count(), 2) << "no stop reported";
}

TEST(PushButtonEditor, SpecialNamesAskForTheirOperation)
{
    const struct {
        const char* name;
        int action;
    } cases[] = {
        {"IOParamOption", PARAM_ACTION_IO_PARAM_OPTION},
        {"MatchCalibExportIcwal", PARAM_ACTION_EXPORT_MATCH_CALIB},
        {"MatchCalibEditCalibPoint", PARAM_ACTION_EDIT_CALIB_POINTS},
        {"BoardCalibExportIcwal", PARAM_ACTION_EXPORT_BOARD_CALIB},
        {"OneKeyAdjustParams", PARAM_ACTION_ONE_KEY_ADJUST},
        {"CommandSaveModel", PARAM_ACTION_VALUE_CHANGED},
        {"ioparamoption", PARAM_ACTION_VALUE_CHANGED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = MakeRow(QStringLiteral(R"(<Node ui_param_name="%1" ui_param_type="Command" ui_param_display_type="button"
                                                   ui_param_button_name="Go" ui_display_name="n" ui_display_en_name="Do it"/>)")
                               .arg(QLatin1String(c.name)));
        auto* button = ControlOf<ZEVCustomPushButton>(row->editor);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Go");
        EXPECT_EQ(row->node->strLoadingText, "Go");
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(row->reported(), (Reports{{c.action, row->node}, {c.action, row->node}}));
    }
}

TEST(PushButtonEditor, OneKeyAdjustmentPutsItsButtonBelowTheName)
{
    auto row = MakeRow(R"(<Node ui_param_name="OneKeyAdjustParams" ui_param_type="Command" ui_param_display_type="button"
                               ui_display_name="n" ui_display_en_name="Adjust every parameter of this tool with one key"/>)");
    auto* button = ControlOf<ZEVCustomPushButton>(row->editor);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->height(), 40);
    row->editor->UpdateWidget();
    auto* name = ControlOf<ZEVCustomLabel>(row->editor);
    EXPECT_EQ(name->height(), 44) << "English wraps onto two lines";
    EXPECT_TRUE(name->wordWrap());
    EXPECT_EQ(row->editor->height(), 44 + 58);
    {
        LanguageScope chinese(true);
        row->editor->UpdateWidget();
        EXPECT_EQ(name->height(), 32);
        EXPECT_EQ(row->editor->height(), 32 + 58);
    }
}

TEST(PushButtonEditor, ChineseWithoutAChineseCaptionKeepsTheButtonText)
{
    auto row = MakeRow(R"(<Node ui_param_name="CommandX" ui_param_type="Command" ui_param_display_type="button"
                               ui_param_button_name="Apply"/>)");
    auto* button = ControlOf<ZEVCustomPushButton>(row->editor);
    LanguageScope chinese(true);
    row->node->strLoadingText = QStringLiteral("before");
    row->editor->UpdateWidget();
    EXPECT_EQ(button->text(), "Apply");
    EXPECT_EQ(row->node->strLoadingText, "before");
}

} // namespace
