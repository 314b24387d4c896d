// The login window: the camera list and the login panel tied together over
// the scripted camera network and the fake control plugin.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>

#include "ConnectionTestSupport.h"
#include "DeviceListFixture.h"
#include "TqLoDeviceInfoTree.h"
#include "TqLoDeviceTree.h"
#include "TqLoLoginOptWidget.h"
#include "TqLoLoginWindow.h"
#include "ZEVCustomLineEditWithIcon.h"

namespace lotqr::connection::test {
namespace {

class LoginWindow : public DeviceList {
protected:
    TqLoDeviceOptWidget* CreateList() override
    {
        window = std::make_unique<TqLoLoginWindow>();
        window->show();
        return window->DevicePanel();
    }
    void TearDown() override
    {
        window.reset();
        DeviceList::TearDown();
    }
    void PressEnter()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &press);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->LoginPanel()->IsLoginThreadRunning(); }, 10000));
        QCoreApplication::processEvents(); // the thread's queued results
    }

    std::unique_ptr<TqLoLoginWindow> window;
};

TEST_F(LoginWindow, EnterLogsTheSelectedCameraInAndOutAgain)
{
    QTreeWidgetItem* item = Arrive("SN-WIN", "192.168.1.40");
    ASSERT_NE(item, nullptr);
    const int id = IdOf(item);
    list->DeviceTree()->setCurrentItem(item);
    ASSERT_EQ(list->GetSelectedCameraId(), id);
    EXPECT_TRUE(window->LoginPanel()->NameField()->text().endsWith(QLatin1String("(SN-WIN)")));
    QSignalSpy logins(window.get(), &TqLoLoginWindow::SigLogin);
    QSignalSpy logouts(window.get(), &TqLoLoginWindow::SigLogout);

    window->LoginPanel()->PasswordField()->setText(QStringLiteral("Enter-1"));
    PressEnter();
    ASSERT_EQ(logins.count(), 1);
    EXPECT_EQ(logins.first().first().toInt(), id);
    EXPECT_FALSE(window->isVisible()) << "a login hides the window";
    EXPECT_EQ(StateOf(item), OXA_DEV_STATE_VS_CONNECTED);
    EXPECT_TRUE(item->data(0, DEVICE_TREE_ROLE_LOGGED_IN).toBool()) << "the connected icon";

    // Shown again by the main window, the panel offers the logout.
    window->UpdateDeviceState();
    window->show();
    EXPECT_FALSE(window->LoginPanel()->IsLoginMode());
    PressEnter();
    ASSERT_EQ(logouts.count(), 1);
    EXPECT_EQ(logouts.first().first().toInt(), id);
    EXPECT_EQ(StateOf(item), OXA_DEV_STATE_VS_FREE);
    EXPECT_TRUE(window->LoginPanel()->IsLoginMode()) << "the camera is free to log in again";
    EXPECT_TRUE(window->LoginPanel()->NameField()->text().endsWith(QLatin1String("(SN-WIN)")));
    EXPECT_TRUE(window->LoginPanel()->PasswordField()->text().isEmpty());
}

TEST_F(LoginWindow, ADeletedSelectionKeepsThePanelsCamera)
{
    // With a neighbour in the list, which the tree would otherwise make
    // current in the deleted one's place.
    ASSERT_NE(Arrive("SN-NEXT", "192.168.1.42"), nullptr);
    QTreeWidgetItem* item = Arrive("SN-DEL", "192.168.1.41");
    ASSERT_NE(item, nullptr);
    list->DeviceTree()->setCurrentItem(item);
    const QString shown = window->LoginPanel()->NameField()->text();
    ASSERT_FALSE(shown.isEmpty());
    QSignalSpy changes(list, &TqLoDeviceOptWidget::SigChangedItem);
    list->DeviceTree()->deleteCameraItem(item);
    ASSERT_FALSE(changes.isEmpty());
    for (const QList<QVariant>& change : changes)
        EXPECT_EQ(change.first().toInt(), -1) << "no other camera is handed to the panel";
    EXPECT_EQ(window->LoginPanel()->NameField()->text(), shown);
}

TEST_F(LoginWindow, TheCameraListAndItsRowsFitInsideTheirPanel)
{
    QCoreApplication::processEvents(); // the layouts settle
    const QRect panel = list->rect();
    for (QWidget* part : std::initializer_list<QWidget*>{list->DeviceTree(), list->InfoTree()}) {
        const QRect placed(part->mapTo(list, QPoint(0, 0)), part->size());
        EXPECT_TRUE(panel.contains(placed)) << part->metaObject()->className() << " at " << placed.x() << ","
                                            << placed.y() << " " << placed.width() << "x" << placed.height()
                                            << " leaves the " << panel.width() << " pixel wide panel";
    }
}

TEST_F(LoginWindow, DraggingTheFreeAreaMovesTheWindow)
{
    window->move(100, 100);
    const QPoint start = window->pos();
    const QPoint local(450, 590);
    const QPoint global = window->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &press);
    QMouseEvent move(QEvent::MouseMove, local + QPoint(30, 20), global + QPoint(30, 20), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &move);
    EXPECT_EQ(window->pos(), start + QPoint(30, 20));
    QMouseEvent release(QEvent::MouseButtonRelease, local + QPoint(30, 20), global + QPoint(30, 20), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &release);
    QMouseEvent after(QEvent::MouseMove, local + QPoint(60, 60), global + QPoint(60, 60), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &after);
    EXPECT_EQ(window->pos(), start + QPoint(30, 20)) << "the release ended the drag";
}

} // namespace
} // namespace lotqr::connection::test
