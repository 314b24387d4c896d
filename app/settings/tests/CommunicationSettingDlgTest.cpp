// The communication dialog over one scripted camera, logged in as the
// current camera through the registry, with the fake UI-XML plugin in the
// same application folder: loading, labels, the type menu, adding,
// deleting, switching, sizes, languages and the log-out.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPointer>
#include <QResource>
#include <QStackedWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "CNullContentWidget.h"
#include "CommunicationParamWidget.h"
#include "CommunicationSettingDlg.h"
#include "ListenRegistry.h"
#include "PluginLoader.h"
#include "ReleaseEveryControl.h"
#include "TqLoControlManager.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/FakeParseUIXml.h"
#include "lotqr/testsupport/LanguageScope.h"

namespace {

using Module = TqLoControlInterface::Module;
using Ability = TqLoControlInterface::ModuleAbility;
using lotqr::test::FakeControl;

Module MakeModule(int id, const QString& name, const QString& displayName = QString(),
                  const QString& displayNameCn = QString())
{
    Module module;
    module.id = id;
    module.name = name;
    module.displayName = displayName;
    module.displayNameCn = displayNameCn;
    return module;
}

Ability MakeAbility(const QString& name, const QString& displayName)
{
    Ability ability;
    ability.classfy = 3;
    ability.moduleName = name;
    ability.displayName = displayName;
    return ability;
}

// How often the bus carried the stop message.
class StopRecorder : public ITqLoListen {
public:
    StopRecorder() { ListenRegistry::GetInstance()->Register(this, 2); }
    ~StopRecorder() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void*) override { stops += msg == NOTIFY_STOP_FOR_DEVICE_QUERY ? 1 : 0; }
    int stops = 0;
};

class CommunicationDialog : public ::testing::Test {
protected:
    static constexpr int kCameraId = 6;

    void SetUp() override
    {
        static const bool resources =
            QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        ASSERT_TRUE(resources);
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        lotqr::test::FakeControlFactory::Instance().Reset();
        lotqr::SetApplicationDirectory(lotqr::test::FakeUiXmlAppDir());
        TqLoControlManager::Instance()->LoadPlugin();
        OXA_STRUCT_DEVICE_INFO info{};
        info.nDeviceID = kCameraId;
        ASSERT_NE(TqLoControlManager::Instance()->GetOrCreateControl(&info), nullptr);
        camera = lotqr::test::FakeControlFactory::Instance().Live().value(0);
        ASSERT_NE(camera, nullptr);
        SetCurrentCameraId(kCameraId);
        SetRunState(RUN_MODE_STOP);
        ASSERT_NE(GetParseUIXmlPlugin(), nullptr);
        uiXml = lotqr::test::FakeParseUIXml::Current();
        ASSERT_NE(uiXml, nullptr);
        uiXml->ClearCallLog();
        camera->SetAbilities(3, {MakeAbility("tcpserver", "TCP server"), MakeAbility("serial", "Serial port"),
                                 MakeAbility("udp", "UDP")});
    }

    void TearDown() override
    {
        dialog.reset();
        SetRunState(RUN_MODE_STOP);
        lotqr::test::ReleaseEveryControl();
        SetCurrentCameraId(-1);
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CommunicationSettingDlg& Open()
    {
        dialog = std::make_unique<CommunicationSettingDlg>();
        dialog->show();
        QApplication::processEvents();
        return *dialog;
    }

    int Rows() const { return dialog->ModuleList()->count(); }
    int RowId(int row) const { return dialog->ModuleList()->item(row)->data(256).toInt(); }
    QWidget* RowWidget(int row) const { return dialog->ModuleList()->itemWidget(dialog->ModuleList()->item(row)); }
    QString RowLabel(int row) const { return RowWidget(row)->findChild<ZEVCustomLabel*>()->text(); }
    QCheckBox* RowCheck(int row) const { return RowWidget(row)->findChild<QCheckBox*>(); }
    CommunicationParamWidget* Page(int index) const
    {
        return qobject_cast<CommunicationParamWidget*>(dialog->Pages()->widget(index));
    }
    CommunicationParamWidget* CurrentPage() const
    {
        return qobject_cast<CommunicationParamWidget*>(dialog->Pages()->currentWidget());
    }

    // Row i and page i describe the same module, and only module pages are stacked.
    void ExpectRowsAndPagesInStep() const
    {
        ASSERT_EQ(dialog->Pages()->count(), Rows());
        for (int row = 0; row < Rows(); ++row) {
            ASSERT_NE(Page(row), nullptr) << row;
            EXPECT_EQ(Page(row)->GetModule().id, RowId(row)) << row;
        }
    }

    void ExpectNullPage() const
    {
        EXPECT_EQ(Rows(), 0);
        EXPECT_EQ(dialog->Pages()->count(), 1);
        EXPECT_EQ(dialog->Pages()->currentWidget(), dialog->NullPage());
        EXPECT_TRUE(dialog->NullPage()->isVisible());
        EXPECT_FALSE(dialog->DeleteButton()->isEnabled());
    }

    // The type menu's actions as the add button shows them; a choice
    // triggers the action whose data is that module name.
    QList<QAction*> ShowTypeMenu(const QString& choice = QString())
    {
        QList<QAction*> shown;
        QTimer::singleShot(0, dialog.get(), [&] {
            ZEVCustomMenu* menu = dialog->TypeMenu();
            shown = menu->actions();
            menu->close();
            for (QAction* action : shown)
                if (!choice.isEmpty() && action->data().toString() == choice)
                    action->trigger();
        });
        dialog->AddButton()->click();
        return shown;
    }

    FakeControl* camera = nullptr;
    lotqr::test::FakeParseUIXml* uiXml = nullptr;
    ZEVCustomModalHook hook;
    std::unique_ptr<CommunicationSettingDlg> dialog;
};

TEST_F(CommunicationDialog, ASchemeWithoutCommunicationModulesShowsTheNullPage)
{
    Open();
    ExpectNullPage();
    EXPECT_EQ(CNullContentWidget::Text(), "Content is null");

    // The picture centred above the grey text band; nothing else is drawn.
    CNullContentWidget* page = dialog->NullPage();
    const QImage picture(CNullContentWidget::PicturePath());
    ASSERT_FALSE(picture.isNull());
    const QImage shot = page->grab().toImage();
    const QRect pictureRect((page->width() - picture.width()) / 2,
                            (page->height() - picture.height() - 20) / 2, picture.width(), picture.height());
    const QRect textBand(pictureRect.left(), pictureRect.bottom() + 1, picture.width(), 20);
    const QRgb background = shot.pixel(0, 0);
    int inPicture = 0;
    int darkestInBand = 255;
    int elsewhere = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb rgb = shot.pixel(x, y);
            if (rgb == background)
                continue;
            if (pictureRect.contains(x, y))
                ++inPicture;
            else if (textBand.contains(x, y))
                darkestInBand = std::min(darkestInBand, qGray(rgb));
            else
                ++elsewhere;
        }
    }
    EXPECT_GT(inPicture, 100);
    EXPECT_NEAR(darkestInBand, 0xB3, 8) << "the text in #B3B3B3";
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(CommunicationDialog, ModulesGiveRowsAndPagesInDeviceOrderTickedAsTheyRead)
{
    camera->SetClassfyModules(3, {MakeModule(7, "udp"), MakeModule(5, "tcpserver"), MakeModule(2, "serial")});
    camera->SetBoolNode(FakeControl::ModuleNodeName(7, "udp_enable"), true);
    camera->SetBoolNode(FakeControl::ModuleNodeName(5, "tcpserver_enable"), true);
    camera->SetBoolNode(FakeControl::ModuleNodeName(2, "serial_enable"), false);
    camera->FailCall("GetModuleBoolNodeValueByID", FakeControl::kDefaultFailure, 1); // udp's read
    Open();

    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(RowId(0), 7);
    EXPECT_EQ(RowId(1), 5);
    EXPECT_EQ(RowId(2), 2);
    ExpectRowsAndPagesInStep();
    EXPECT_FALSE(RowCheck(0)->isChecked()) << "a failed read leaves the box unticked";
    EXPECT_TRUE(RowCheck(1)->isChecked());
    EXPECT_FALSE(RowCheck(2)->isChecked());
    EXPECT_EQ(camera->CallLog().filter("GetModuleBoolNodeValueByID").join(";"),
              "GetModuleBoolNodeValueByID(7, udp_enable, ptr);GetModuleBoolNodeValueByID(5, tcpserver_enable, ptr);"
              "GetModuleBoolNodeValueByID(2, serial_enable, ptr)");

    EXPECT_EQ(dialog->ModuleList()->currentRow(), 0);
    EXPECT_EQ(CurrentPage(), Page(0));
    EXPECT_FALSE(dialog->NullPage()->isVisible());
    EXPECT_TRUE(dialog->DeleteButton()->isEnabled());
    EXPECT_EQ(uiXml->CallLog().filter("CreateParamWidget").join(";"),
              "CreateParamWidget(7, light);CreateParamWidget(5, light);CreateParamWidget(2, light)");
    EXPECT_EQ(Page(1)->Panel()->parentWidget(), Page(1));
    dialog->ModuleList()->setCurrentRow(2);
    EXPECT_EQ(CurrentPage(), Page(2));

    // Each page hands its panel back when it goes.
    dialog.reset();
    EXPECT_EQ(uiXml->CallLog().filter("DestroyParamWidget").size(), 3);
}

TEST_F(CommunicationDialog, AModuleWithoutAPanelStillGetsItsRow)
{
    camera->SetClassfyModules(3, {MakeModule(5, "tcpserver")});
    uiXml->SetCreateFails(true);
    Open();
    uiXml->SetCreateFails(false);
    ASSERT_EQ(Rows(), 1);
    ASSERT_NE(Page(0), nullptr);
    EXPECT_EQ(Page(0)->Panel(), nullptr);
    dialog.reset();
    EXPECT_TRUE(uiXml->CallLog().filter("DestroyParamWidget").isEmpty());
}

struct LabelCase {
    const char* name;
    const char* language;
    QStringList texts; // the translation list of "tcpserver"; absent when empty
    bool ownNames;     // the record's own "Own name" / "自有名称"
    const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommunicationDialogLabels : public CommunicationDialog, public ::testing::WithParamInterface<LabelCase> {
};

TEST_P(CommunicationDialogLabels, FollowTheDisplayNameRules)
{
    const LabelCase& c = GetParam();
    TQRInterface::setLanguage(QString::fromLatin1(c.language));
    if (!c.texts.isEmpty())
        camera->SetFeatureTranslate({{"tcpserver", c.texts}});
    camera->SetClassfyModules(3, {c.ownNames ? MakeModule(3, "tcpserver", "Own name", QString::fromUtf8("自有名称"))
                                             : MakeModule(3, "tcpserver")});
    Open();
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(RowLabel(0), QString::fromUtf8(c.label));
}

const QStringList kTwo{"TCP server", QString::fromUtf8("TCP服务器")};
const QStringList kFour{"TCP server", QString::fromUtf8("TCP服务器"), "Sends", QString::fromUtf8("发送")};

INSTANTIATE_TEST_SUITE_P(
    Languages, CommunicationDialogLabels,
    ::testing::Values(
        LabelCase{"EngNoListOwn", "ENG", {}, true, "Own name3"},
        LabelCase{"EngNoListNothing", "ENG", {}, false, "tcpserver3"},
        LabelCase{"EngOneText", "ENG", {"TCP server"}, true, "TCP server3"},
        LabelCase{"EngEmptyText", "ENG", {""}, true, "tcpserver3"},
        LabelCase{"EngTwoTexts", "ENG", kTwo, false, "TCP server3"},
        LabelCase{"EngFourTexts", "ENG", kFour, true, "TCP server3"},
        LabelCase{"ChNoListOwn", "CH", {}, true, "自有名称3"},
        LabelCase{"ChNoListNothing", "CH", {}, false, "tcpserver3"},
        LabelCase{"ChOneTextOwn", "CH", {"TCP server"}, true, "自有名称3"},
        LabelCase{"ChOneTextNothing", "CH", {"TCP server"}, false, "TCP server3"},
        LabelCase{"ChTwoTexts", "CH", kTwo, true, "TCP服务器3"},
        LabelCase{"ChTwoTextsEmptyChinese", "CH", {"TCP server", ""}, true, "TCP server3"},
        LabelCase{"ChFourTexts", "CH", kFour, false, "TCP服务器3"}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST_F(CommunicationDialog, TheEnglishNameFallsBackToTheRecordsOwnBeforeTheChinese)
{
    // Chinese without own Chinese name: the English display name.
    TQRInterface::setLanguage(QStringLiteral("CH"));
    camera->SetClassfyModules(3, {MakeModule(4, "serial", "Serial port")});
    Open();
    EXPECT_EQ(RowLabel(0), "Serial port4");
}

TEST_F(CommunicationDialog, TheTypeMenuOffersEveryTypeInTheLanguageWithFourTexts)
{
    camera->SetAbilities(3, {MakeAbility("tcpserver", "TCP server own"), MakeAbility("serial", "Serial own"),
                             MakeAbility("udp", "UDP own")});
    camera->SetFeatureTranslate({{"tcpserver", kFour},
                                 {"serial", {"Serial port", QString::fromUtf8("串口"), "Sends"}},
                                 {"udp", {}}});
    camera->SetClassfyModules(3, {MakeModule(5, "tcpserver")});
    for (const char* language : {"ENG", "CH"}) {
        TQRInterface::setLanguage(QString::fromLatin1(language));
        Open();
        const QList<QAction*> actions = ShowTypeMenu();
        QStringList texts, data;
        for (QAction* action : actions) {
            texts << action->text();
            data << action->data().toString();
        }
        EXPECT_EQ(data, (QStringList{"tcpserver", "serial", "udp"})) << language << ": also the listed type";
        const QString first = QLatin1String(language) == "ENG" ? "TCP server" : QString::fromUtf8("TCP服务器");
        EXPECT_EQ(texts, (QStringList{first, "Serial own", "UDP own"})) << language;
        // Opened again: the menu is rebuilt, not extended.
        EXPECT_EQ(ShowTypeMenu().size(), 3);
    }
}

TEST_F(CommunicationDialog, AddingAppendsAnUntickedRowAndShowsItsPage)
{
    Open();
    camera->SetResult("AddModule", 9);
    // A new module reads as switched off whatever the camera says.
    camera->SetBoolNode(FakeControl::ModuleNodeName(9, "serial_enable"), true);
    camera->ClearCallLog();
    ShowTypeMenu("serial");
    EXPECT_EQ(camera->CallLog().filter("AddModule").join(";"), "AddModule(serial, -1)");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(RowId(0), 9);
    EXPECT_EQ(RowLabel(0), "serial9");
    EXPECT_FALSE(RowCheck(0)->isChecked());
    EXPECT_EQ(camera->CallCount("SetModuleBoolNodeValueByID"), 0);
    ExpectRowsAndPagesInStep();
    EXPECT_EQ(dialog->ModuleList()->currentRow(), 0);
    EXPECT_EQ(CurrentPage(), Page(0));
    EXPECT_FALSE(dialog->NullPage()->isVisible());
    EXPECT_TRUE(dialog->DeleteButton()->isEnabled());

    camera->SetResult("AddModule", 12);
    ShowTypeMenu("tcpserver");
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(RowId(1), 12);
    EXPECT_EQ(dialog->ModuleList()->currentRow(), 1);
    EXPECT_EQ(CurrentPage(), Page(1));
    ExpectRowsAndPagesInStep();
    EXPECT_EQ(hook.count(), 0);
}

TEST_F(CommunicationDialog, AFailedAddShowsTheCamerasErrorAndKeepsTheList)
{
    camera->SetClassfyModules(3, {MakeModule(5, "tcpserver")});
    Open();
    camera->FailCall("AddModule", 0x8000B004u);
    ShowTypeMenu("udp");
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "ErrorCode = 8000b004.");
    EXPECT_EQ(hook.last().title, "");
    EXPECT_EQ(Rows(), 1);
    ExpectRowsAndPagesInStep();
}

TEST_F(CommunicationDialog, DeletingKeepsRowsAndPagesInStepDownToTheNullPage)
{
    camera->SetClassfyModules(3, {MakeModule(3, "tcpserver"), MakeModule(4, "udp"), MakeModule(8, "serial")});
    Open();
    dialog->ModuleList()->setCurrentRow(1);
    QPointer<QWidget> udpPanel = Page(1)->Panel();
    dialog->DeleteButton()->click();
    EXPECT_EQ(camera->CallLog().filter("DeleteModule").join(";"), "DeleteModule(4)");
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(RowId(0), 3);
    EXPECT_EQ(RowId(1), 8);
    ExpectRowsAndPagesInStep();
    EXPECT_EQ(CurrentPage(), Page(dialog->ModuleList()->currentRow()));
    EXPECT_EQ(uiXml->CallLog().filter("DestroyParamWidget").join(";"), "DestroyParamWidget(panel4)");
    EXPECT_TRUE(udpPanel.isNull());

    // A refused delete changes nothing and says nothing.
    camera->FailCall("DeleteModule", FakeControl::kDefaultFailure, 1);
    dialog->DeleteButton()->click();
    EXPECT_EQ(Rows(), 2);
    ExpectRowsAndPagesInStep();
    EXPECT_EQ(hook.count(), 0);

    dialog->ModuleList()->setCurrentRow(0);
    dialog->DeleteButton()->click();
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(RowId(0), 8);
    EXPECT_EQ(CurrentPage(), Page(0));
    EXPECT_TRUE(dialog->DeleteButton()->isEnabled());
    dialog->DeleteButton()->click();
    ExpectNullPage();

    // Adding again takes the null page out.
    camera->SetResult("AddModule", 20);
    ShowTypeMenu("udp");
    ASSERT_EQ(Rows(), 1);
    ExpectRowsAndPagesInStep();
    EXPECT_EQ(CurrentPage(), Page(0));
}

class CommunicationDialogRunStates : public CommunicationDialog, public ::testing::WithParamInterface<int> {
};

TEST_P(CommunicationDialogRunStates, StopTheContinuousRunOnlyForAddAndDelete)
{
    const int state = GetParam();
    camera->SetClassfyModules(3, {MakeModule(3, "tcpserver")});
    Open();
    SetRunState(state);
    StopRecorder recorder;
    camera->SetResult("AddModule", 10);
    ShowTypeMenu("udp");
    const int expected = state == RUN_MODE_CONTINUOUS ? 1 : 0;
    EXPECT_EQ(recorder.stops, expected) << "add";
    RowCheck(0)->click();
    dialog->ModuleList()->setCurrentRow(0);
    EXPECT_EQ(recorder.stops, expected) << "switching stops nothing";
    dialog->DeleteButton()->click();
    EXPECT_EQ(recorder.stops, 2 * expected) << "delete";
    // Refused: no stop.
    camera->FailCall("DeleteModule");
    camera->FailCall("AddModule");
    dialog->DeleteButton()->click();
    ShowTypeMenu("udp");
    EXPECT_EQ(recorder.stops, 2 * expected) << "refused operations";
}

INSTANTIATE_TEST_SUITE_P(States, CommunicationDialogRunStates, ::testing::Range(0, 6));

TEST_F(CommunicationDialog, TheCheckBoxSwitchesTheModuleAndKeepsARefusedState)
{
    camera->SetClassfyModules(3, {MakeModule(3, "udp"), MakeModule(5, "tcpserver")});
    camera->SetBoolNode(FakeControl::ModuleNodeName(5, "tcpserver_enable"), true);
    Open();
    camera->ClearCallLog();
    RowCheck(0)->click();
    RowCheck(1)->click();
    EXPECT_EQ(camera->CallLog().filter("SetModuleBoolNodeValueByID").join(";"),
              "SetModuleBoolNodeValueByID(3, udp_enable, true);SetModuleBoolNodeValueByID(5, tcpserver_enable, false)");
    EXPECT_EQ(camera->NodeValue(FakeControl::ModuleNodeName(3, "udp_enable")), QVariant(true));
    EXPECT_EQ(hook.count(), 0);

    camera->FailCall("SetModuleBoolNodeValueByID", FakeControl::kDefaultFailure, 1);
    RowCheck(0)->click();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "Change communication state failed!");
    EXPECT_EQ(hook.last().title, "");
    EXPECT_FALSE(RowCheck(0)->isChecked()) << "the box keeps what the user set";
    EXPECT_EQ(camera->NodeValue(FakeControl::ModuleNodeName(3, "udp_enable")), QVariant(true));
}

TEST_F(CommunicationDialog, SizesFollowTheLanguage)
{
    for (const char* language : {"CH", "ENG"}) {
        TQRInterface::setLanguage(QString::fromLatin1(language));
        Open();
        const int extra = QLatin1String(language) == "CH" ? 0 : 40;
        EXPECT_EQ(dialog->size(), QSize(766 + extra, 532)) << language;
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << language << ": fixed";
        EXPECT_EQ(dialog->ModuleList()->width(), 275 + extra) << language;
        EXPECT_EQ(dialog->Header()->size(), QSize(275 + extra, 52)) << language;
        EXPECT_EQ(dialog->Pages()->size(), QSize(490, 492)) << language;
    }
}

TEST_F(CommunicationDialog, ALanguageChangeRetextsTheDialog)
{
    Open();
    EXPECT_EQ(dialog->cTitleBar()->cTitleText(), "Communication");
    EXPECT_EQ(dialog->TitleLabel()->text(), "Communication Mode");
    EXPECT_EQ(dialog->AddButton()->toolTip(), "Add");
    EXPECT_EQ(dialog->DeleteButton()->toolTip(), "Delete");
    {
        lotqr::test::LanguageScope chinese(true, QStringLiteral("Client_zh_CN.qm"));
        QApplication::processEvents();
        EXPECT_EQ(dialog->cTitleBar()->cTitleText(), QString::fromUtf8("通信"));
        EXPECT_EQ(dialog->TitleLabel()->text(), QString::fromUtf8("通信方式"));
        EXPECT_EQ(dialog->AddButton()->toolTip(), QString::fromUtf8("添加"));
        EXPECT_EQ(dialog->DeleteButton()->toolTip(), QString::fromUtf8("删除"));
        EXPECT_EQ(CNullContentWidget::Text(), QString::fromUtf8("内容为空"));
    }
    QApplication::processEvents();
    EXPECT_EQ(dialog->TitleLabel()->text(), "Communication Mode");
}

TEST_F(CommunicationDialog, TheLogOutClosesTheDialogOnce)
{
    Open();
    ASSERT_TRUE(dialog->isVisible());
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_FALSE(dialog->isVisible());
    // No longer listening: shown again, a second log-out leaves it open.
    dialog->show();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CommunicationDialog, OtherMessagesLeaveItOpen)
{
    Open();
    for (int msg : {NOTIFY_MULTI_CAMERA_LOGGED_OUT, NOTIFY_LOGOUT_CURRENT_CAMERA, NOTIFY_EDIT_PAGE_LEFT})
        ListenRegistry::GetInstance()->Broadcast(msg, nullptr);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CommunicationDialog, WithoutACameraItListsNothingAndDoesNotListen)
{
    camera->SetClassfyModules(3, {MakeModule(3, "tcpserver")});
    SetCurrentCameraId(-1);
    lotqr::test::ReleaseEveryControl();
    Open();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(dialog->Pages()->count(), 0);
    EXPECT_EQ(dialog->cCentralWidget(), nullptr) << "no layout";
    EXPECT_EQ(dialog->TypeMenu(), nullptr);
    EXPECT_FALSE(dialog->DeleteButton()->isEnabled());
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_TRUE(dialog->isVisible()) << "not registered";
}

TEST_F(CommunicationDialog, AnswersItsListenerInterfaceByName)
{
    Open();
    EXPECT_EQ(static_cast<ITqLoListen*>(dialog.get()), qobject_cast<ITqLoListen*>(dialog.get()));
}

} // namespace
