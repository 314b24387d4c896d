// The add-camera-by-address dialog: the remembered address, the check on OK
// and Enter, and its language change.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <memory>

#include "ConnectionTestSupport.h"
#include "LocalSettingsFixture.h"
#include "QLocalCfg.h"
#include "TqLoAddRemoteDevWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomModalHook.h"

namespace {

std::unique_ptr<TqLoAddRemoteDevWidget> OpenDialog()
{
    auto dialog = std::make_unique<TqLoAddRemoteDevWidget>();
    EXPECT_TRUE(dialog->InitUi());
    return dialog;
}

// The dialog remembers the last address in the local settings.
class AddRemoteDev : public lotqr::test::LocalSettingsFixture {};

TEST_F(AddRemoteDev, FirstProposalAndTheLastAddressTyped)
{
    ZEVCustomModalHook hook(2);
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->GetIP(), QStringLiteral("0.0.0.0"));
    dialog->IpEdit()->setText(QStringLiteral("172.16.4."));
    EXPECT_EQ(dialog->exec(), 0); // cancelled
    dialog.reset();
    // Remembered although cancelled and incomplete.
    EXPECT_EQ(QLocalCfg::GetInstance()->GetAddCameraIP(), QStringLiteral("172.16.4."));
    EXPECT_EQ(OpenDialog()->GetIP(), QStringLiteral("172.16.4."));
}

TEST_F(AddRemoteDev, InvalidAddressesKeepTheDialogOpen)
{
    ZEVCustomModalHook hook;
    auto dialog = OpenDialog();
    for (const QString& text : {QString(), QStringLiteral("192.168.1.")}) {
        hook.clear();
        dialog->IpEdit()->setText(text);
        dialog->cOnOKClicked();
        ASSERT_EQ(hook.count(), 1) << text.toStdString();
        EXPECT_EQ(hook.last().kind, QStringLiteral("error"));
        EXPECT_EQ(hook.last().text, QStringLiteral("Make sure the IP address is valid."));
        EXPECT_EQ(hook.last().buttons, 1);
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->GetIP(), text) << "the text stays as typed";
    }
    dialog->IpEdit()->setText(QStringLiteral("192.168.1.64"));
    dialog->cOnOKClicked();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->GetIP(), QStringLiteral("192.168.1.64"));
}

TEST_F(AddRemoteDev, KeypadEnterActsAsOkOnce)
{
    ZEVCustomModalHook hook;
    auto dialog = OpenDialog();
    dialog->IpEdit()->setText(QStringLiteral("300.1.1.1"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::sendEvent(dialog.get(), &enter);
    EXPECT_EQ(hook.count(), 1) << "one error box, not one per handler";
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    dialog->IpEdit()->setText(QStringLiteral("10.20.30.40"));
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::sendEvent(dialog.get(), &again);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(AddRemoteDev, LanguageChangeRetitles)
{
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->cTitleBar()->cTitleText(), QStringLiteral("Add Camera Remotely"));
    lotqr::connection::test::MarkingTranslator translator("TqLoAddRemoteDevWidget");
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(dialog->cTitleBar()->cTitleText(), QStringLiteral("[zh] Add Camera Remotely"));
    EXPECT_EQ(dialog->IpLabel()->text(), QStringLiteral("[zh] IP Address"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(dialog->cTitleBar()->cTitleText(), QStringLiteral("Add Camera Remotely"));
}

TEST_F(AddRemoteDev, ReleasedDialogStoresNothing)
{
    QLocalCfg::GetInstance()->SetAddCameraIP(QStringLiteral("10.0.0.7"));
    auto dialog = OpenDialog();
    dialog->IpEdit()->setText(QStringLiteral("10.0.0.8"));
    dialog->ReleaseUi();
    EXPECT_EQ(dialog->GetIP(), QString());
    dialog.reset();
    EXPECT_EQ(QLocalCfg::GetInstance()->GetAddCameraIP(), QStringLiteral("10.0.0.7"));
}

} // namespace
