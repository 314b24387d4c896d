// The scheme manager page through the whole chain: the simulated camera, the
// SDK, the interface factory and the device control plugin, with the camera
// logged in through the control-object registry as the login window does.
// The page runs offscreen; modal dialogs are answered by the widget hook.
#include "RegistryChainFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <thread>

#include "AppGlobals.h"
#include "PageDialogAnswers.h"
#include "PluginLoader.h"
#include "SchemeExhibitWidget.h"
#include "SchemeListRefreshThread.h"
#include "SchemeListWidget.h"
#include "SchemeManagerWidget.h"
#include "SchemeSwitchCfgWidget.h"
#include "SwitchLineCfgRefreshThread.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoFileAccessThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {
namespace {

using test::ProcessEventsUntil;
using test::Settle;

QByteArray Picture(Qt::GlobalColor colour, const char* format = "JPEG")
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class SchemePageChain : public RegistryChainFixture {
protected:
    void SetUp() override
    {
        RegistryChainFixture::SetUp();
        if (HasFatalFailure())
            return;
        registered = camera;
        page = std::make_unique<SchemeManagerWidget>(-1, 0);
        // The camera's progress as it comes, without the settling pause.
        TqLoAsyncOperateThread::Timing timing;
        timing.pollIntervalMs = 20;
        timing.completionWaitMs = 20;
        page->AsyncThread()->SetTiming(timing);
        test::AnswerPageDialogs(hook, page, onDialog);
        page->show();
    }

    void TearDown() override
    {
        page.reset();
        RegistryChainFixture::TearDown();
    }

    void Refresh()
    {
        ASSERT_TRUE(page->StartRefreshThread());
        WaitForRefresh();
    }
    // The refresh an operation's end started.
    void WaitForRefresh()
    {
        ASSERT_TRUE(page->RefreshThread()->wait(10000));
        Settle();
    }

    // Waits for the camera's running scheme operation to end.
    void WaitForCamera()
    {
        int type = 0, state = 0;
        qint64 rate = 0;
        ProcessEventsUntil([&] {
            return !registered->GetPushInfo(&type, &state, &rate) || state != 0 || rate == 100;
        });
    }

    // The base image the camera keeps for a scheme, as its base-image function writes it.
    void GiveBaseImage(const QString& scheme, const QByteArray& bytes)
    {
        const QString path = QDir(QString::fromStdString(ControlChainFixture::camera().stateFolder()))
                                 .filePath(QStringLiteral("files/BaseImage.d/") + scheme);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The scheme file the camera stores for a name.
    QByteArray StoredSchemeFile(const QString& name)
    {
        const QDir folder(QString::fromStdString(ControlChainFixture::camera().stateFolder()) + QStringLiteral("/schemes"));
        for (const QString& file : folder.entryList({"scheme-*.json"}, QDir::Files)) {
            QFile f(folder.filePath(file));
            f.open(QIODevice::ReadOnly);
            const QByteArray bytes = f.readAll();
            if (QJsonDocument::fromJson(bytes).object().value("name").toString() == name)
                return bytes;
        }
        return {};
    }

    SchemeExhibitWidget* Card(const QString& name) const { return page->SchemeList()->Card(name); }
    QString CurrentCard() const
    {
        for (const QString& name : page->GetSchemeNames())
            if (!Card(name)->SwitchButton()->isEnabled())
                return name;
        return {};
    }

    ZEVCustomModalHook hook;
    std::function<int(ZEVCustomMainWindow*)> onDialog;
    std::unique_ptr<SchemeManagerWidget> page;
    TqLoControlInterface* registered = nullptr;
    test::TempDir scratch;
};

TEST_F(SchemePageChain, CardsShowTheCamerasSchemesWithAndWithoutThumbnail)
{
    ASSERT_TRUE(registered->CopyProject("Solution1", "Plain")) << describeLastError(registered);
    WaitForCamera();
    GiveBaseImage("Solution1", Picture(Qt::darkCyan));
    Refresh();
    EXPECT_EQ(page->GetSchemeNames(), (QStringList{"Plain", "Solution1"}));
    EXPECT_EQ(CurrentCard(), "Solution1");
    const QPixmap thumbnail = Card("Solution1")->Thumbnail()->pixmap(Qt::ReturnByValue);
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_EQ(thumbnail.size(), QSize(152, 106));
    const QColor centre = thumbnail.toImage().pixelColor(76, 53);
    EXPECT_LT(std::abs(centre.red() - 0) + std::abs(centre.green() - 128) + std::abs(centre.blue() - 128), 30);
    EXPECT_FALSE(Card("Plain")->SchemeInfo().bHasBaseImage);
    EXPECT_FALSE(Card("Plain")->Thumbnail()->pixmap(Qt::ReturnByValue).isNull()) << "the no-picture image";
}

TEST_F(SchemePageChain, CreateCopySwitchAndDelete)
{
    QSignalSpy created(page.get(), &SchemeManagerWidget::SigCreateScheme);
    page->CreateButton()->click();
    ASSERT_EQ(created.size(), 1) << hook.last().text.toStdString();
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(registered->GetCurrentSolutionName(), "Untitled");
    page->show();
    Refresh();
    EXPECT_EQ(page->GetSchemeNames(), QStringList{"Solution1"}) << "an unsaved scheme has no card";
    EXPECT_EQ(CurrentCard(), "");

    Card("Solution1")->IconButtons().at(1)->click(); // copy, accepting "Solution1_Copy"
    WaitForRefresh();
    ASSERT_EQ(page->GetSchemeNames(), (QStringList{"Solution1", "Solution1_Copy"}));

    Card("Solution1_Copy")->SwitchButton()->click();
    EXPECT_EQ(registered->GetCurrentSolutionName(), "Solution1_Copy");
    EXPECT_EQ(CurrentCard(), "Solution1_Copy");

    Card("Solution1")->IconButtons().at(3)->click(); // delete, confirmed
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->GetSchemeNames(), QStringList{"Solution1_Copy"});
    Refresh();
    EXPECT_EQ(page->GetSchemeNames(), QStringList{"Solution1_Copy"});

    // The running scheme is refused by the camera: its card stays.
    Card("Solution1_Copy")->IconButtons().at(3)->click();
    EXPECT_EQ(hook.last().text, "Deleting project failed.");
    EXPECT_EQ(page->GetSchemeNames(), QStringList{"Solution1_Copy"});
}

TEST_F(SchemePageChain, AnExportComesBackByImportByteForByte)
{
    ASSERT_TRUE(registered->CopyProject("Solution1", "Line.A")) << describeLastError(registered);
    WaitForCamera();
    Refresh();
    const QString file = scratch.filePath("line-a.losln");
    hook.queueFileAnswer(file);
    page->OnExportScheme("Line.A");
    EXPECT_EQ(hook.last().className, "ZEVCustomSaveDoneHintDlg");
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray first = exported.readAll();
    exported.close();
    EXPECT_EQ(first, StoredSchemeFile("Line.A"));

    Card("Line.A")->IconButtons().at(3)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(page->GetSchemeNames().contains("Line.A"));
    TQRInterface::setFileDialogAnswer([&](const auto&) { return file; });
    page->ImportButton()->click();
    WaitForRefresh();
    TQRInterface::setFileDialogAnswer(nullptr);
    EXPECT_TRUE(page->GetSchemeNames().contains("Line.A"));

    const QString again = scratch.filePath("again.losln");
    hook.queueFileAnswer(again);
    page->OnExportScheme("Line.A");
    QFile second(again);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), first);

    // A scheme the camera does not have has size 0: the control object refuses it.
    hook.queueFileAnswer(scratch.filePath("ghost.losln"));
    page->OnExportScheme("Ghost");
    EXPECT_EQ(hook.last().text, "Exporting failed.");
    EXPECT_FALSE(QFile::exists(scratch.filePath("ghost.losln")));
}

TEST_F(SchemePageChain, BothTriggerModesReachTheNextProjectList)
{
    Refresh();
    QStringList modes;
    onDialog = [&](ZEVCustomMainWindow* dialog) {
        auto* settings = qobject_cast<SchemeSwitchCfgWidget*>(dialog);
        if (!settings)
            return dialog->cOnOKClicked(), dialog->result();
        settings->LineThread()->wait(10000);
        ProcessEventsUntil([&] { return settings->SourceBox()->count() > 0; });
        modes.clear();
        for (int i = 0; i < settings->ModeBox()->count(); ++i)
            modes << settings->ModeBox()->itemText(i);
        if (settings->SelectedMode() == SchemeSwitchCfgWidget::SwitchOff) {
            settings->ModeBox()->setCurrentIndex(1);
            settings->SwitchStringEdit()->setText("go");
            settings->ReturnStringEdit()->setText("ok");
        } else {
            settings->ModeBox()->setCurrentIndex(0);
            settings->SourceBox()->setCurrentIndex(1);
        }
        settings->cOnOKClicked();
        return settings->result();
    };
    Card("Solution1")->TriggerSettingButton()->click();
    EXPECT_EQ(modes, (QStringList{"I/O Trigger", "Communication Trigger", "Off"}));
    EXPECT_TRUE(Card("Solution1")->TriggerSettingButton()->toolTip().contains("Communication Trigger: go"));
    Refresh();
    EXPECT_TRUE(Card("Solution1")->SchemeInfo().stSwitchParams.bSwitchCommFlag);
    EXPECT_EQ(Card("Solution1")->SchemeInfo().stSwitchParams.strSwitchRetVal, "ok");

    Card("Solution1")->TriggerSettingButton()->click();
    Refresh();
    const SCHEME_SWITCH_PARAMS p = Card("Solution1")->SchemeInfo().stSwitchParams;
    EXPECT_TRUE(p.bSwitchDiFlag);
    EXPECT_FALSE(p.bSwitchCommFlag);
    EXPECT_EQ(p.strSwitchLineCfg, "DI1");
    EXPECT_TRUE(Card("Solution1")->TriggerSettingButton()->toolTip().contains("I/O Trigger: DI1"));
}

TEST_F(SchemePageChain, ASwitchThatCouldNotGoBackSaysSoAndRefreshes)
{
    ASSERT_TRUE(registered->CopyProject("Solution1", "Other")) << describeLastError(registered);
    WaitForCamera();
    Refresh();
    camsim::FaultSwitches fail;
    fail.failSchemeOperation = 0xA000A00F;
    ControlChainFixture::camera().setFaults(fail);
    QSignalSpy switched(page.get(), &SchemeManagerWidget::SigSwitchScheme);
    // Recorded on the test's thread: the refresh thread emits its end.
    QStringList refreshedTo;
    QObject receiver;
    QObject::connect(
        page->RefreshThread(), &SchemeListRefreshThread::SigSchemeListRefreshThreadEnd, &receiver,
        [&refreshedTo](const QString& name) { refreshedTo << name; }, Qt::QueuedConnection);
    Card("Other")->SwitchButton()->click();
    EXPECT_EQ(hook.last().text, "Switch Project Failed And Back Failed");
    EXPECT_EQ(switched.size(), 1);
    ProcessEventsUntil([&] { return !refreshedTo.isEmpty(); });
    EXPECT_EQ(refreshedTo, QStringList{"Solution1"});
}

// A refresh reads thumbnails on its thread while the GUI thread asks the
// same camera for another scheme's thumbnail: each gets its own bytes.
TEST_F(SchemePageChain, ARefreshRacingAnotherThumbnailReadGetsTheRightBytes)
{
    const QList<QPair<QString, Qt::GlobalColor>> schemes{
        {"Red", Qt::red}, {"Green", Qt::green}, {"Blue", Qt::blue}, {"Yellow", Qt::yellow}};
    for (const auto& s : schemes) {
        ASSERT_TRUE(registered->CopyProject("Solution1", s.first.toUtf8().constData()))
            << describeLastError(registered);
        WaitForCamera();
        GiveBaseImage(s.first, Picture(s.second));
    }
    GiveBaseImage("Solution1", Picture(Qt::magenta));
    const int expectedSize = registered->GetBaseThumbnailSize("Solution1");
    ASSERT_GT(expectedSize, 0);
    QByteArray expected(expectedSize, '\0');
    ASSERT_TRUE(registered->ReadBaseThumbnail("Solution1", expected.data(), expectedSize));

    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(page->StartRefreshThread());
        int mismatches = 0;
        while (page->RefreshThread()->isRunning()) {
            const int size = registered->GetBaseThumbnailSize("Solution1");
            QByteArray bytes(std::max(size, 1), '\0');
            if (size != expectedSize || !registered->ReadBaseThumbnail("Solution1", bytes.data(), size)
                || bytes != expected)
                ++mismatches;
        }
        EXPECT_EQ(mismatches, 0) << "round " << round;
        Settle();
        for (const auto& s : schemes) {
            const QImage image = Card(s.first)->SchemeInfo().bHasBaseImage
                                     ? Card(s.first)->Thumbnail()->pixmap(Qt::ReturnByValue).toImage()
                                     : QImage();
            ASSERT_FALSE(image.isNull()) << s.first.toStdString();
            const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
            const QColor want(s.second);
            EXPECT_LT(std::abs(centre.red() - want.red()) + std::abs(centre.green() - want.green())
                          + std::abs(centre.blue() - want.blue()),
                      40)
                << s.first.toStdString() << " " << centre.name().toStdString();
        }
    }
}

} // namespace
} // namespace lotqr::chain
