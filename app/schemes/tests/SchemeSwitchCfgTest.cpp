// The automatic switching dialog against the scripted camera: the writes of
// each mode in order, the texts it refuses or reports, the 31-byte cut, the
// camera's line list, and one OK procedure at a time.
#include <QKeyEvent>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>

#include "SchemeFakeFixture.h"
#include "SchemeSwitchCfgWidget.h"
#include "SwitchLineCfgRefreshThread.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLineEdit.h"

namespace lotqr::test {
namespace {

// The camera's modes, in the order it lists them.
const QList<QPair<QString, unsigned>> kModes{{"DISwitch", 2}, {"CommSwitch", 1}, {"Off", 0}};

class SwitchDialogTest : public SchemeFakeTest {
protected:
    void SetUp() override
    {
        SchemeFakeTest::SetUp();
        camera->SetEnumEntries("SolutionSwitchMode", kModes);
        camera->SetFeatureTranslate({{"DISwitch", {"I/O Trigger", QString::fromUtf8("I/O触发")}},
                                     {"CommSwitch", {"Communication Trigger", QString::fromUtf8("通信触发")}}});
        camera->SetDeviceFile("GetDISwitchSrcList", R"(["DI0","DI1",7,"DI2"])");
        camera->SetEnumNode("SolutionSwitchMode", 0, {0, 1, 2});
    }
    // A dialog whose line list has arrived.
    std::unique_ptr<SchemeSwitchCfgWidget> Open(const SCHEME_SWITCH_PARAMS& params)
    {
        auto dialog = std::make_unique<SchemeSwitchCfgWidget>(-1, QString::fromUtf8("方案"), params);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(dialog->LineThread()->wait(5000));
        ProcessEventsUntil([&] { return dialog->SourceBox()->count() > 0; });
        camera->ClearCallLog();
        return dialog;
    }
    // The writes the OK procedure made, in order.
    QStringList Writes() const
    {
        QStringList writes;
        for (const QString& call : camera->CallLog())
            if (call.startsWith("Set") || call.startsWith("SwitchSolutionParam"))
                writes << call;
        return writes;
    }
};

TEST_F(SwitchDialogTest, ModesComeFromTheCameraWithTheirTextsAndSelectByPosition)
{
    SCHEME_SWITCH_PARAMS both;
    both.bSwitchDiFlag = true;
    both.bSwitchCommFlag = true;
    auto dialog = Open(both);
    ASSERT_EQ(dialog->ModeBox()->count(), 3);
    EXPECT_EQ(dialog->ModeBox()->itemText(0), "I/O Trigger");
    EXPECT_EQ(dialog->ModeBox()->itemText(2), "Off") << "no translation: the entry name";
    EXPECT_EQ(dialog->ModeBox()->currentIndex(), 0);
    EXPECT_EQ(dialog->SelectedMode(), 2);
    EXPECT_EQ(dialog->SourceBox()->count(), 4);
    EXPECT_EQ(dialog->SourceBox()->itemText(2), "") << "an element that is no text";

    SCHEME_SWITCH_PARAMS comm;
    comm.bSwitchCommFlag = true;
    EXPECT_EQ(Open(comm)->SelectedMode(), 1);
    EXPECT_EQ(Open(SCHEME_SWITCH_PARAMS())->SelectedMode(), 0);

    TQRInterface::setLanguage("CH");
    EXPECT_EQ(Open(both)->ModeBox()->itemText(1), QString::fromUtf8("通信触发"));
    TQRInterface::setLanguage("ENG");
}

TEST_F(SwitchDialogTest, AnUnreadableLineListLeavesTheSourcesEmpty)
{
    camera->SetDeviceFile("GetDISwitchSrcList", "{\"DI0\":1}");
    SchemeSwitchCfgWidget dialog(-1, "s", SCHEME_SWITCH_PARAMS());
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(dialog.LineThread()->wait(5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.SourceBox()->count(), 0);
}

TEST_F(SwitchDialogTest, TheLineSelectsTheSchemesOwnOrTheFirst)
{
    SCHEME_SWITCH_PARAMS p;
    p.bSwitchDiFlag = true;
    p.strSwitchLineCfg = "DI2";
    EXPECT_EQ(Open(p)->SourceBox()->currentText(), "DI2");
    p.strSwitchLineCfg = "DI9";
    auto dialog = Open(p);
    EXPECT_EQ(dialog->SourceBox()->currentText(), "DI0");
    QSignalSpy saved(dialog.get(), &SchemeSwitchCfgWidget::SigUpdateSchemeSwitchParams);
    dialog->cOnOKClicked();
    EXPECT_EQ(Writes(), (QStringList{"SetEnumNodeValue(SolutionSwitchMode, 2)",
                                     "SetStringNodeValue(SolutionDISwitchSrcCfg, DI0)",
                                     QString::fromUtf8("SwitchSolutionParam(方案)")}));
    ASSERT_EQ(saved.size(), 1);
    const auto params = saved[0][1].value<SCHEME_SWITCH_PARAMS>();
    EXPECT_TRUE(params.bSwitchDiFlag);
    EXPECT_FALSE(params.bSwitchCommFlag);
    EXPECT_EQ(params.strSwitchLineCfg, "DI0");
    EXPECT_EQ(dialog->result(), 1);
}

TEST_F(SwitchDialogTest, TheCommunicationModeCutsBothStringsAtACharacterBoundary)
{
    SCHEME_SWITCH_PARAMS p;
    p.bSwitchCommFlag = true;
    auto dialog = Open(p);
    // 30 ASCII bytes, then a 3-byte character that would end at byte 33.
    const QString longString = QString(30, 'a') + QString::fromUtf8("方b");
    dialog->SwitchStringEdit()->setText(longString);
    dialog->ReturnStringEdit()->setText(QString(40, 'r'));
    QSignalSpy saved(dialog.get(), &SchemeSwitchCfgWidget::SigUpdateSchemeSwitchParams);
    dialog->cOnOKClicked();
    EXPECT_EQ(Writes(), (QStringList{"SetEnumNodeValue(SolutionSwitchMode, 1)",
                                     "SetQStringNodeValue(SolutionSwitchString, " + QString(30, 'a') + ")",
                                     "SetQStringNodeValue(SolutionSwitchRetString, " + QString(31, 'r') + ")",
                                     QString::fromUtf8("SwitchSolutionParam(方案)")}));
    ASSERT_EQ(saved.size(), 1);
    const auto params = saved[0][1].value<SCHEME_SWITCH_PARAMS>();
    EXPECT_EQ(params.strSwitchString, QString(30, 'a'));
    EXPECT_EQ(params.strSwitchRetVal, QString(31, 'r'));
    EXPECT_TRUE(params.bSwitchCommFlag);
    EXPECT_FALSE(params.bSwitchDiFlag);
}

struct Refusal {
    const char* name;
    QString switchString;
    QString returnString;
    const char* failing; // the camera call that fails, or null
    const char* text;
    QStringList writes;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class SwitchRefusals : public SwitchDialogTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SwitchRefusals, ShowTheTextAndKeepTheDialogOpen)
{
    const Refusal& c = GetParam();
    SCHEME_SWITCH_PARAMS p;
    p.bSwitchCommFlag = true;
    auto dialog = Open(p);
    dialog->SwitchStringEdit()->setText(c.switchString);
    dialog->ReturnStringEdit()->setText(c.returnString);
    if (c.failing)
        camera->FailCall(c.failing);
    QSignalSpy saved(dialog.get(), &SchemeSwitchCfgWidget::SigUpdateSchemeSwitchParams);
    dialog->cOnOKClicked();
    EXPECT_EQ(hook.last().kind, "error");
    EXPECT_EQ(hook.last().title, "Prompt");
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(hook.last().text, text.contains("%1") ? text.arg(camera->GetLastErrorString()) : text);
    EXPECT_EQ(saved.size(), 0);
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(Writes(), c.writes) << "the failing write is the last one made";
}

INSTANTIATE_TEST_SUITE_P(Texts, SwitchRefusals,
    ::testing::Values(
        Refusal{"EmptyString", "", "r", nullptr, "Communication string can't be empty!",
                {"SetEnumNodeValue(SolutionSwitchMode, 1)"}},
        Refusal{"EmptyReturn", "s", "", nullptr, "Switch return string can't be empty!",
                {"SetEnumNodeValue(SolutionSwitchMode, 1)"}},
        Refusal{"StringRefused", "s", "r", "SetQStringNodeValue", "Set switch string failed: %1",
                {"SetEnumNodeValue(SolutionSwitchMode, 1)", "SetQStringNodeValue(SolutionSwitchString, s)"}},
        Refusal{"ModeRefused", "s", "r", "SetEnumNodeValue", "%1", {"SetEnumNodeValue(SolutionSwitchMode, 1)"}},
        Refusal{"CommandRefused", "s", "r", "SwitchSolutionParam", "Set Solution SwitchConfig Failed",
                {"SetEnumNodeValue(SolutionSwitchMode, 1)", "SetQStringNodeValue(SolutionSwitchString, s)",
                 "SetQStringNodeValue(SolutionSwitchRetString, r)",
                 QString::fromUtf8("SwitchSolutionParam(方案)")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwitchDialogTest, OffWritesTheModeAndTheCommandAndKeepsTheStrings)
{
    SCHEME_SWITCH_PARAMS p;
    p.strSwitchString = "go";
    p.strSwitchLineCfg = "DI1";
    auto dialog = Open(p);
    QSignalSpy saved(dialog.get(), &SchemeSwitchCfgWidget::SigUpdateSchemeSwitchParams);
    dialog->cOnOKClicked();
    EXPECT_EQ(Writes(), (QStringList{"SetEnumNodeValue(SolutionSwitchMode, 0)",
                                     QString::fromUtf8("SwitchSolutionParam(方案)")}));
    ASSERT_EQ(saved.size(), 1);
    const auto params = saved[0][1].value<SCHEME_SWITCH_PARAMS>();
    EXPECT_EQ(params.strSwitchString, "go");
    EXPECT_EQ(params.strSwitchLineCfg, "DI1");
    EXPECT_FALSE(params.bSwitchCommFlag || params.bSwitchDiFlag);
}

TEST_F(SwitchDialogTest, WithoutACameraTheDialogSaysSoAndStays)
{
    auto dialog = Open(SCHEME_SWITCH_PARAMS());
    ReleaseCamera();
    dialog->cOnOKClicked();
    EXPECT_EQ(hook.last().text, "Set Solution SwitchConfig Failed");
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(SwitchDialogTest, OKWhileTheProcedureRunsIsIgnoredAndClosingWaits)
{
    auto dialog = Open(SCHEME_SWITCH_PARAMS());
    QSemaphore inWrite;
    QSemaphore release;
    camera->SetCallHook("SetEnumNodeValue", [&] {
        inWrite.release();
        // Bounded: a wait that runs no events never lets the test release it.
        EXPECT_TRUE(release.tryAcquire(1, 10000)) << "the dialog's wait ran no events";
    });
    bool closedWhileBusy = true;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(inWrite.tryAcquire(1, 5000));
        EXPECT_TRUE(dialog->IsBusy());
        dialog->cOnOKClicked(); // a second OK
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.get(), &enter);
        dialog->cOnCancelClicked();
        closedWhileBusy = !dialog->isVisible() && dialog->result() != 0;
        release.release();
    });
    dialog->show();
    dialog->cOnOKClicked();
    camera->SetCallHook("SetEnumNodeValue", nullptr);
    EXPECT_EQ(camera->CallCount("SetEnumNodeValue"), 1);
    EXPECT_EQ(camera->CallCount("SwitchSolutionParam"), 1);
    EXPECT_FALSE(closedWhileBusy);
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
} // namespace lotqr::test
