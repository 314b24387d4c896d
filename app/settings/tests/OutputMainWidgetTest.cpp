// The wizard's output step over one scripted camera: loading writes nothing
// and sets every control, each change writes once, refused writes, results
// on the rows with the reasons under NG, the indicator and the languages.
#include <QCheckBox>
#include <QImage>
#include <QTest>
#include <functional>

#include "OutputInfoWidget.h"
#include "OutputMainWidget.h"
#include "OutputState.h"
#include "OutputTestSupport.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustomSpinBox.h"
#include "lotqr/testsupport/Contrast.h"
#include "lotqr/testsupport/LanguageScope.h"

namespace output_test {
namespace {

class OutputPage : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        camera->SetDeviceSeries(TqLoControlInterface::DEVICE_SERIES_VK310);
        camera->SetFeatureTranslate({{"AllTools", {"All tools OK", QString::fromUtf8("所有工具OK"), "", ""}},
                                     {"LastJudgement", {"Last judgement", QString::fromUtf8("最后判断"), "", ""}},
                                     {"CustomLogic", {"Custom logic", QString::fromUtf8("自定义逻辑"), "", ""}}});
        camera->SetEnumEntries("LogicType", {{"AllTools", 1}, {"LastJudgement", 2}, {"CustomLogic", 3}});
        SetLogicType(3);
        ScriptIntegrity("logic", false);
        SetSwitch("format", "FormatEnable", true);
        ScriptIntegrity("format", true);
        SetSwitch("iomodule", "iomodule_enable", false);
        ScriptIntegrity("iomodule", false);
        SetSwitch("saveimage", "saveimage_enable", true);
        ScriptIntegrity("saveimage", true);
        camera->SetBoolNode("LoScheduledTransEnable", true);
        camera->SetIntNode("LoScheduledTransTime", 500, 10, 60000, 10);
        widget = std::make_unique<OutputMainWidget>();
    }
    void TearDown() override
    {
        widget.reset();
        OutputFixture::TearDown();
    }
    void SetLogicType(unsigned value)
    {
        camera->SetEnumNode(FakeControl::ModuleNodeName("logic", "LogicType"), value, {1, 2, 3});
    }
    void SetSwitch(const char* module, const char* node, bool on)
    {
        camera->SetBoolNode(FakeControl::ModuleNodeName(module, node), on);
    }
    ZEVCustomDoubleSpinBox* Delay() const { return widget->DelayControl()->getSpinBox(); }

    std::unique_ptr<OutputMainWidget> widget;
};

TEST_F(OutputPage, ALoadWritesNothingAndSetsEveryControl)
{
    EXPECT_EQ(Delay()->minimum(), 10) << "before a load";
    EXPECT_EQ(Delay()->maximum(), 1000000);
    camera->ClearCallLog();
    widget->LoadOutputState();
    EXPECT_EQ(SettingCalls(), QStringList()) << "a load writes nothing";

    ASSERT_EQ(widget->LogicTypeBox()->count(), 3);
    EXPECT_EQ(widget->LogicTypeBox()->itemText(0), "All tools OK");
    EXPECT_EQ(widget->LogicTypeBox()->currentIndex(), 2);
    EXPECT_FALSE(widget->LogicIndicator()->isHidden());
    EXPECT_FALSE(widget->LogicEditButton()->isHidden());
    EXPECT_EQ(widget->LogicIndicator()->Text(), "Unfinished");
    EXPECT_TRUE(widget->ToolResultsSwitch()->isChecked());
    EXPECT_FALSE(widget->ToolResultsIndicator()->isHidden());
    EXPECT_EQ(widget->ToolResultsIndicator()->Text(), "Finished");
    EXPECT_FALSE(widget->IoSwitch()->isChecked());
    EXPECT_TRUE(widget->IoIndicator()->isHidden());
    EXPECT_TRUE(widget->IoEditButton()->isHidden());
    EXPECT_EQ(widget->RememberedState("iomodule"), OUTPUT_STATE_UNFINISHED);
    EXPECT_TRUE(widget->SaveImageSwitch()->isChecked());
    EXPECT_EQ(widget->RememberedState("saveimage"), OUTPUT_STATE_FINISHED);
    EXPECT_TRUE(widget->ScheduledSwitch()->isChecked());
    EXPECT_TRUE(widget->DelayControl()->isEnabled());
    EXPECT_EQ(Delay()->minimum(), 10) << "the node's range after";
    EXPECT_EQ(Delay()->maximum(), 60000);
    EXPECT_EQ(Delay()->singleStep(), 10);
    EXPECT_EQ(widget->DelayControl()->cGetValue(), 500);

    // Types 1 and 2 hide the project-results indicator and its editor.
    for (unsigned type : {1u, 2u, 3u}) {
        SetLogicType(type);
        widget->LoadOutputState();
        EXPECT_EQ(widget->LogicTypeBox()->currentIndex(), int(type) - 1);
        EXPECT_EQ(widget->LogicIndicator()->isHidden(), type != 3) << type;
        EXPECT_EQ(widget->LogicEditButton()->isHidden(), type != 3) << type;
    }
    EXPECT_EQ(SettingCalls(), QStringList());
}

TEST_F(OutputPage, AfterThreeLoadsEachChangeWritesOnce)
{
    const struct {
        const char* what;
        std::function<void(OutputMainWidget&)> change;
        QString call;
    } cases[] = {
        {"logic type", [](OutputMainWidget& w) { w.LogicTypeBox()->setCurrentIndex(0); },
         "SetModuleEnumNodeValue(logic, LogicType, 1)"},
        {"image saving", [](OutputMainWidget& w) { w.SaveImageSwitch()->setChecked(false); },
         "SetModuleBoolNodeValue(saveimage, saveimage_enable, false)"},
        {"tool results", [](OutputMainWidget& w) { w.ToolResultsSwitch()->setChecked(false); },
         "SetModuleBoolNodeValue(format, FormatEnable, false)"},
        {"IO", [](OutputMainWidget& w) { w.IoSwitch()->setChecked(true); },
         "SetModuleBoolNodeValue(iomodule, iomodule_enable, true)"},
        {"scheduled output", [](OutputMainWidget& w) { w.ScheduledSwitch()->setChecked(false); },
         "SetBoolNodeValue(LoScheduledTransEnable, false)"},
        {"delay released",
         [](OutputMainWidget& w) {
             w.DelayControl()->cSetValue(700);
             emit w.DelayControl()->sigReleaseValueChanged(700);
         },
         "SetIntegerNodeValue(LoScheduledTransTime, 700)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        widget = std::make_unique<OutputMainWidget>();
        for (int i = 0; i < 3; ++i)
            widget->LoadOutputState();
        camera->ClearCallLog();
        c.change(*widget);
        EXPECT_EQ(SettingCalls(), QStringList{c.call});
    }
    EXPECT_FALSE(widget->DelayControl()->isEnabled()) << "follows the scheduled output";
}

// The VK210E family's image saving is not read, so its row is not shown:
// a page made anew (the client started again) on a camera whose image
// saving is on shows no unticked switch, and a VK310 shows it ticked.
TEST_F(OutputPage, TheVK210EFamilyReadsNoImageSavingAndShowsNoRowForIt)
{
    for (int series : {int(TqLoControlInterface::DEVICE_SERIES_VK210E), int(TqLoControlInterface::DEVICE_SERIES_VK210EM),
                       int(TqLoControlInterface::DEVICE_SERIES_VK310), int(TqLoControlInterface::DEVICE_SERIES_VK210E)}) {
        SCOPED_TRACE(series);
        const bool readable = series == TqLoControlInterface::DEVICE_SERIES_VK310;
        camera->SetDeviceSeries(series);
        camera->ClearCallLog();
        widget->LoadOutputState();
        EXPECT_EQ(camera->CallLog().filter("GetModuleBoolNodeValue(saveimage").size(), readable ? 1 : 0);
        EXPECT_EQ(widget->SaveImageBlock()->isHidden(), !readable) << "on the same page";
        widget = std::make_unique<OutputMainWidget>();
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOGIN_DONE, nullptr);
        widget->LoadOutputState();
        EXPECT_EQ(widget->SaveImageBlock()->isHidden(), !readable) << "on a new page";
        if (readable) {
            EXPECT_TRUE(widget->SaveImageSwitch()->isChecked());
        }
    }
}

TEST_F(OutputPage, AnEmptyTranslationMapLeavesTheLogicTypes)
{
    widget->LoadOutputState();
    camera->SetFeatureTranslate({});
    camera->SetEnumEntries("LogicType", {{"AllTools", 1}});
    widget->LoadOutputState();
    EXPECT_EQ(widget->LogicTypeBox()->count(), 3);
    // An entry without display texts shows its symbolic name.
    camera->SetFeatureTranslate({{"Other", {"Other", "", "", ""}}});
    widget->LoadOutputState();
    ASSERT_EQ(widget->LogicTypeBox()->count(), 1);
    EXPECT_EQ(widget->LogicTypeBox()->itemText(0), "AllTools");
}

TEST_F(OutputPage, ARefusedSwitchShowsNgInRedAndKeepsTheSwitch)
{
    widget->LoadOutputState();
    camera->FailCall("SetModuleBoolNodeValue");
    widget->IoSwitch()->setChecked(true);
    EXPECT_TRUE(widget->IoSwitch()->isChecked());
    EXPECT_EQ(widget->IoIndicator()->Text(), "NG");
    EXPECT_EQ(widget->IoIndicator()->TextColor(), "#FF8A8A");
    EXPECT_EQ(widget->RememberedState("iomodule"), OUTPUT_STATE_UNFINISHED) << "not remembered";
    EXPECT_TRUE(widget->IoEditButton()->isHidden());
}

TEST_F(OutputPage, ARefusedLogicTypeWarnsAndGoesBackToTheCamerasValue)
{
    SetLogicType(2);
    widget->LoadOutputState();
    ZEVCustomModalHook hook;
    camera->FailCall("SetModuleEnumNodeValue");
    widget->LogicTypeBox()->setCurrentIndex(2);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "Set Logic Type failed");
    EXPECT_EQ(hook.last().title, "Alarm");
    EXPECT_EQ(widget->LogicTypeBox()->currentIndex(), 1);
    EXPECT_TRUE(widget->LogicEditButton()->isHidden());
}

// Output After typed off its step is written as the camera holds it; a
// refused write warns and the field shows what the camera still holds.
TEST_F(OutputPage, ATypedDelayIsWrittenOnItsStepAndARefusedOneGoesBackToTheCamerasValue)
{
    widget->LoadOutputState();
    widget->show();
    const auto type = [this](const QString& text) {
        Delay()->setFocus();
        Delay()->selectAll();
        QTest::keyClicks(Delay(), text);
        QTest::keyClick(Delay(), Qt::Key_Return);
    };
    camera->ClearCallLog();
    type("1234");
    EXPECT_EQ(SettingCalls(), QStringList{"SetIntegerNodeValue(LoScheduledTransTime, 1230)"});
    EXPECT_EQ(Delay()->text(), "1230");

    ZEVCustomModalHook hook;
    camera->FailCall("SetIntegerNodeValue");
    type("2000");
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "Set Output After failed");
    EXPECT_EQ(hook.last().title, "Alarm");
    EXPECT_EQ(Delay()->text(), "1230");
    EXPECT_EQ(widget->DelayControl()->cGetValue(), 1230);
}

TEST_F(OutputPage, ResultsShowOkOrNgOnTheFourOutputs)
{
    const struct {
        const char* module;
        int status;
        int state;
    } cases[] = {{"logic", 0, OUTPUT_STATE_NG},     {"logic", 1, OUTPUT_STATE_OK},     {"format", 0, OUTPUT_STATE_NG},
                 {"format", 1, OUTPUT_STATE_OK},    {"saveimage", 0, OUTPUT_STATE_NG}, {"saveimage", 1, OUTPUT_STATE_OK},
                 {"iomodule", 0, OUTPUT_STATE_NG},  {"iomodule", 1, OUTPUT_STATE_OK},  {"blobcount", 1, -1}};
    for (const auto& c : cases) {
        widget = std::make_unique<OutputMainWidget>();
        BroadcastResult({{QString::fromLatin1(c.module), c.status}});
        for (const auto& [name, indicator] : QVector<QPair<QString, OutputInfoWidget*>>{
                 {"logic", widget->LogicIndicator()}, {"format", widget->ToolResultsIndicator()},
                 {"saveimage", widget->SaveImageIndicator()}, {"iomodule", widget->IoIndicator()}}) {
            const int expected = name == c.module ? c.state : OUTPUT_STATE_UNFINISHED;
            EXPECT_EQ(widget->RememberedState(name), expected) << c.module << " " << c.status;
            EXPECT_EQ(indicator->State(), expected);
        }
    }
    BroadcastResult({{"format", 1}, {"format", 0}});
    EXPECT_EQ(widget->ToolResultsIndicator()->TextColor(), "#FF8A8A") << "every result, the last one decides";
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, nullptr);
}

TEST_F(OutputPage, ALoginShowsTheImageSavingBlock)
{
    EXPECT_EQ(widget->qt_metacast("ITqLoListen"), static_cast<ITqLoListen*>(widget.get()));
    widget->SaveImageBlock()->hide();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOGIN_DONE, nullptr);
    EXPECT_FALSE(widget->SaveImageBlock()->isHidden());
}

TEST_F(OutputPage, TheIndicatorShowsEachState)
{
    const struct {
        int state;
        const char* text;
        const char* color;
        const char* icon;
    } cases[] = {
        {0, "Unfinished", "#FF971C", "ic_unfinish_normal.png"}, {1, "Finished", "#3BA300", "ic_ok_normal.png"},
        {2, "NG", "#FF8A8A", "ic_warning_normal.png"},         {3, "OK", "#3BA300", "ic_ok_normal.png"},
        {4, "", "", nullptr},                                   {7, "", "", nullptr},
    };
    OutputInfoWidget indicator;
    for (const auto& c : cases) {
        indicator.SetState(c.state);
        EXPECT_EQ(indicator.Text(), c.text) << c.state;
        EXPECT_EQ(indicator.TextColor(), c.color);
        EXPECT_EQ(indicator.IconShown(), c.icon != nullptr);
        if (c.icon) {
            EXPECT_EQ(indicator.IconPath(), ":/Client/TqSmartCamClient/" + QString::fromLatin1(c.icon));
            EXPECT_FALSE(QImage(indicator.IconPath()).isNull()) << "drawn and registered";
        }
    }
    EXPECT_EQ(indicator.size(), QSize(125, 32));
}

TEST_F(OutputPage, ALanguageChangeKeepsTheStatesTranslated)
{
    widget->show();
    widget->LoadOutputState();
    BroadcastResult({{"iomodule", 1}, {"format", 0}});
    {
        lotqr::test::LanguageScope chinese(true, QStringLiteral("Client_zh_CN.qm"));
        QApplication::processEvents();
        EXPECT_EQ(widget->LogicIndicator()->Text(), QString::fromUtf8("未完成"));
        EXPECT_EQ(widget->IoIndicator()->Text(), "OK");
        EXPECT_EQ(widget->ToolResultsIndicator()->Text(), "NG");
        EXPECT_EQ(widget->LogicTypeBox()->itemText(2), QString::fromUtf8("自定义逻辑"));
        EXPECT_EQ(widget->LogicTypeBox()->currentIndex(), 2);
        EXPECT_EQ(widget->LogicEditButton()->text(), QString::fromUtf8("编辑"));
    }
    QApplication::processEvents();
    EXPECT_EQ(widget->LogicIndicator()->Text(), "Unfinished");
    EXPECT_EQ(widget->LogicTypeBox()->itemText(2), "Custom logic");
}

TEST_F(OutputPage, UnderAnNgStateTheCamerasReasonShowsInTheLanguageElidedWithTheWholeAsTooltip)
{
    widget->resize(420, 600);
    widget->show();
    widget->LoadOutputState();
    const QString english = "row 2 (<9 blobcount.BlobCount(%0d)>[0]) does not resolve, nor does row 3 "
                            "(<9 blobcount.SINGLE_param_status_string(%s)>[0]) of the same list";
    const QString chinese = QString::fromUtf8("第2行（<9 blobcount.BlobCount(%0d)>[0]）无法解析");
    const auto broadcast = [&](int status) { BroadcastResult("format", status, english, chinese); };
    ZEVCustomLabel* reason = widget->ToolResultsReason();
    EXPECT_FALSE(reason->isVisible()) << "nothing to say before a run";
    broadcast(0);
    EXPECT_EQ(widget->ToolResultsIndicator()->State(), OUTPUT_STATE_NG);
    ASSERT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->cFullText(), english);
    EXPECT_TRUE(reason->text().endsWith(QChar(0x2026))) << "too long for the page: " << reason->text().toStdString();
    EXPECT_LE(reason->fontMetrics().horizontalAdvance(reason->text()), reason->width());
    EXPECT_EQ(reason->toolTip(), english);
    EXPECT_EQ(widget->ToolResultsIndicator()->toolTip(), english);
    EXPECT_FALSE(widget->LogicReason()->isVisible()) << "only the output that failed";
    {
        lotqr::test::LanguageScope language(true, QStringLiteral("Client_zh_CN.qm"));
        QApplication::processEvents();
        EXPECT_EQ(reason->cFullText(), chinese);
        EXPECT_EQ(reason->text(), chinese) << "short enough to show whole";
    }
    QApplication::processEvents();
    EXPECT_EQ(reason->cFullText(), english);

    // A run that goes well takes the reason away; switched off, no line shows.
    broadcast(1);
    EXPECT_FALSE(reason->isVisible());
    EXPECT_TRUE(widget->ToolResultsIndicator()->toolTip().isEmpty());
    broadcast(0);
    EXPECT_TRUE(reason->isVisible());
    widget->ToolResultsSwitch()->setChecked(false);
    EXPECT_FALSE(reason->isVisible());
    // The project result shows no state but for a custom logic: no reason either.
    widget->LogicTypeBox()->setCurrentIndex(1);
    BroadcastResult("logic", 0, english, chinese);
    EXPECT_EQ(widget->LogicIndicator()->State(), OUTPUT_STATE_NG);
    EXPECT_FALSE(widget->LogicReason()->isVisible());
}

// What the label paints, not what the getter answers: pixels of the
// state's colour and of the unfinished orange.
struct PaintedText {
    int stateColour = 0;
    int orange = 0;
};
PaintedText Painted(const OutputInfoWidget* indicator, const QColor& colour)
{
    const QImage image = indicator->TextLabel()->grab().toImage();
    PaintedText painted;
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            painted.stateColour += near(pixel, colour);
            painted.orange += near(pixel, QColor("#FF971C"));
        }
    return painted;
}

TEST_F(OutputPage, EachStateIsPaintedInItsColourAfterLanguageSwitches)
{
    ProgramStyle style;
    widget->show();
    widget->LoadOutputState();
    BroadcastResult({{"saveimage", 1}});
    const struct {
        const char* row;
        OutputInfoWidget* indicator;
        const char* colour;
    } rows[] = {{"logic: Unfinished", widget->LogicIndicator(), "#FF971C"},
                {"format: Finished", widget->ToolResultsIndicator(), "#3BA300"},
                {"saveimage: OK", widget->SaveImageIndicator(), "#3BA300"}};
    for (bool chinese : {false, true, false, true}) {
        lotqr::test::LanguageScope language(chinese, QStringLiteral("Client_zh_CN.qm"));
        QApplication::processEvents();
        widget->LoadOutputState(); // the wizard's output step shown again
        QApplication::processEvents();
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.row) + (chinese ? " in Chinese" : " in English"));
            const PaintedText painted = Painted(r.indicator, QColor(r.colour));
            EXPECT_GT(painted.stateColour, 5);
            EXPECT_GE(lotqr::test::InkContrast(lotqr::test::ShotInWindow(r.indicator->TextLabel())), 4.5)
                << "readable on the step's grey";
            if (QColor(r.colour) != QColor("#FF971C")) {
                EXPECT_EQ(painted.orange, 0);
            }
        }
    }
    BroadcastResult({{"format", 0}});
    QApplication::processEvents();
    ASSERT_EQ(widget->ToolResultsIndicator()->Text(), "NG");
    EXPECT_GE(lotqr::test::InkContrast(lotqr::test::ShotInWindow(widget->ToolResultsIndicator()->TextLabel())), 4.5)
        << "a red that reads on the step's grey";
}

TEST_F(OutputPage, EachEditOpensItsEditorAndShowsTheStateItLeaves)
{
    widget->LoadOutputState();
    ScriptIntegrity("logic", true);
    ScriptIntegrity("iomodule", true);
    ScriptIntegrity("format", false);
    const struct {
        ZEVCustomPushButton* edit;
        OutputInfoWidget* indicator;
        const char* editor;
        const char* text;
    } cases[] = {
        {widget->LogicEditButton(), widget->LogicIndicator(), "CustomLogicSettingWidget", "Finished"},
        {widget->ToolResultsEditButton(), widget->ToolResultsIndicator(), "OutputEditTool", "Unfinished"},
        {widget->IoEditButton(), widget->IoIndicator(), "OutputParamWidget", "Finished"},
        {widget->SaveImageEditButton(), widget->SaveImageIndicator(), "OutputParamWidget", "Finished"},
    };
    ZEVCustomModalHook hook(2);
    for (const auto& c : cases) {
        hook.clear();
        c.edit->click();
        ASSERT_EQ(hook.count(), 1) << c.editor;
        EXPECT_EQ(hook.last().className, c.editor);
        EXPECT_EQ(c.indicator->Text(), c.text) << c.editor;
    }
    EXPECT_EQ(widget->RememberedState("iomodule"), OUTPUT_STATE_FINISHED);
}

TEST_F(OutputPage, WithoutACameraTheHandlersDoNothing)
{
    widget->LoadOutputState();
    LogOut();
    widget->LoadOutputState();
    widget->IoSwitch()->setChecked(true);
    widget->LogicTypeBox()->setCurrentIndex(0);
    EXPECT_EQ(widget->IoIndicator()->State(), OUTPUT_STATE_UNFINISHED);
}

} // namespace
} // namespace output_test
