// The camera-management dialog over the scripted camera network and the fake
// control plugin, its camera list built by the list's own fixture: the
// division buttons, the cameras shown on opening, logouts emptying cells, what
// OK and Cancel store, and the window's requests reaching the camera list.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <functional>

#include "AppGlobals.h"
#include "CFrameLayoutOneWidget.h"
#include "DeviceListFixture.h"
#include "QLocalCfg.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoMultiCameraManger.h"
#include "TqLoMultiFrameLayout.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSliderSpinBox.h"

namespace lotqr::connection::test {
namespace {

using Cell = ZEVCustomMultiSquare::CeilIndex;
using Layout = TqLoMultiCameraManger::CellLayout;

struct ViewOptions {
    bool runMonitor;
    bool maxWindow;
    bool reconnect;
    int connectDelayMs;
};

ViewOptions StoredOptions()
{
    QLocalCfg* settings = QLocalCfg::GetInstance();
    return {settings->IsRunMonitor(), settings->IsMaxWindow(), settings->IsReconnect(),
            settings->GetConnectDelayTime()};
}

void StoreOptions(const ViewOptions& options)
{
    QLocalCfg* settings = QLocalCfg::GetInstance();
    settings->SetRunMonitor(options.runMonitor);
    settings->SetMaxWindow(options.maxWindow);
    settings->SetReconnect(options.reconnect);
    settings->SetConnectDelayTime(options.connectDelayMs);
}

bool operator==(const ViewOptions& a, const ViewOptions& b)
{
    return a.runMonitor == b.runMonitor && a.maxWindow == b.maxWindow && a.reconnect == b.reconnect &&
           a.connectDelayMs == b.connectDelayMs;
}

class CameraManger : public DeviceList {
protected:
    int Mode() const override { return 1; }
    TqLoDeviceOptWidget* CreateList() override
    {
        dialog = std::make_unique<TqLoMultiCameraManger>();
        return dialog->DevicePanel();
    }
    void SetUp() override
    {
        DeviceList::SetUp();
        saved = StoredOptions();
        StoreOptions({false, false, false, 0});
        SetMultiFrameCount(4);
    }
    void TearDown() override
    {
        dialog.reset();
        StoreOptions(saved);
        SetMultiFrameCount(0);
        DeviceList::TearDown();
    }

    // Opens the dialog on the layout; `inside` acts while it is open and
    // answers it (1 OK, anything else Cancel).
    int Open(const Layout& layout, std::function<int()> inside)
    {
        hook.setDialogHandler([&](ZEVCustomMainWindow* shown) {
            if (shown != dialog.get())
                return 0;
            const int answer = inside();
            if (answer == 1)
                dialog->cOnOKClicked();
            else
                dialog->cOnCancelClicked();
            return dialog->result();
        });
        const int result = dialog->ExecWithLayout(layout);
        hook.setDialogHandler(nullptr);
        return result;
    }
    Layout Planned() const
    {
        Layout layout;
        dialog->GetLayout(layout);
        return layout;
    }
    // A camera of the list with its control object, as after its login.
    int LoggedIn(const char* serial, const char* ip)
    {
        QTreeWidgetItem* item = Arrive(serial, ip);
        EXPECT_NE(item, nullptr);
        if (!item)
            return -1;
        EXPECT_NE(Control(item), nullptr);
        list->SetCameraItemState(IdOf(item), OXA_DEV_STATE_VS_CONNECTED);
        return IdOf(item);
    }
    // Drops the camera's list item on a cell, as the device tree's drag does.
    void DropOnCell(int cameraId, const Cell& cell)
    {
        QMimeData mime;
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << qint32(cameraId) << list->GetCameraItemText(cameraId);
        mime.setData(QStringLiteral("TQRDragTreeWidgetFormat"), payload);
        TqLoMultiFrameLayout* frame = dialog->FrameLayout();
        QDropEvent drop(frame->cellRect(cell).center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Straight to the widget: the application hands a drop only to the
        // target of a drag in progress.
        static_cast<QObject*>(frame)->event(&drop);
    }
    QString DivisionIcon(int count) const
    {
        return dialog->DivisionButton(count)->cAttributeValue(QStringLiteral("Icon"), 0);
    }
    QString Name(const Cell& cell) const { return dialog->FrameLayout()->Cell(cell)->GetName(); }
    QString DisplayName(int cameraId) const
    {
        return TqLoControlManager::Instance()->FindControl(cameraId)->GetDisplayName();
    }

    std::unique_ptr<TqLoMultiCameraManger> dialog;
    ViewOptions saved{};
};

TEST_F(CameraManger, TheStoredDivisionIsTheSelectedButton)
{
    SetMultiFrameCount(0);
    Open({}, [] { return 2; });
    EXPECT_EQ(DivisionIcon(1), ":/Client/MultiCamera/ic_1_pictures_select.png");
    for (int count : {2, 4, 6, 9})
        EXPECT_EQ(DivisionIcon(count), QStringLiteral(":/Client/MultiCamera/ic_%1_pictures_normal.png").arg(count));
    EXPECT_EQ(dialog->FrameLayout()->GetDivision(), 1);

    SetMultiFrameCount(6);
    Open({}, [] { return 2; });
    EXPECT_EQ(DivisionIcon(6), ":/Client/MultiCamera/ic_6_pictures_select.png");
    EXPECT_EQ(DivisionIcon(1), ":/Client/MultiCamera/ic_1_pictures_normal.png");
    EXPECT_EQ(dialog->FrameLayout()->GetDivision(), 6);
    EXPECT_EQ(dialog->DivisionButton(9)->toolTip(), "9-Window");
    EXPECT_EQ(dialog->cTitleBar()->cTitleText(), "Camera Management");
}

TEST_F(CameraManger, OpeningShowsTheGridsCamerasWhereTheySit)
{
    const int first = LoggedIn("SN-A", "192.168.1.41");
    const int second = LoggedIn("SN-B", "192.168.1.42");
    ASSERT_NE(DisplayName(first), DisplayName(second));
    const Layout grid{{Cell(0, 1), first}, {Cell(1, 0), second}, {Cell(1, 1), 999}};
    Open(grid, [&] {
        EXPECT_EQ(Name(Cell(0, 1)), DisplayName(first));
        EXPECT_EQ(Name(Cell(1, 0)), DisplayName(second));
        EXPECT_EQ(dialog->FrameLayout()->Cell(Cell(1, 1))->CameraId(), -1) << "no control object";
        return 2;
    });
    EXPECT_EQ(Planned(), (Layout{{Cell(0, 1), first}, {Cell(1, 0), second}}));
}

TEST_F(CameraManger, ALogoutInTheListEmptiesTheCameraCell)
{
    const int first = LoggedIn("SN-A", "192.168.1.41");
    const int second = LoggedIn("SN-B", "192.168.1.42");
    ASSERT_EQ(Open({{Cell(0, 0), first}, {Cell(1, 1), second}}, [] { return 1; }), 1);
    QSignalSpy logouts(dialog.get(), &TqLoMultiCameraManger::SigLogout);
    dialog->LogoutCameras({second}, QStringLiteral("Logging out all cameras..."));
    EXPECT_EQ(LoadingText(), "Logging out all cameras...");
    ASSERT_EQ(logouts.count(), 1);
    EXPECT_EQ(logouts.first().first().toInt(), second);
    EXPECT_EQ(Planned(), (Layout{{Cell(0, 0), first}}));
    EXPECT_EQ(StateOf(ItemOf("SN-B")), OXA_DEV_STATE_VS_FREE);

    // Offline: the item goes, and its cell empties with it.
    const QString text = list->GetCameraItemText(first);
    dialog->LogoutOfflineCamera(first);
    ASSERT_EQ(logouts.count(), 2);
    EXPECT_EQ(logouts.last().first().toInt(), first);
    EXPECT_EQ(LoadingText(), text + " : the device is offline");
    EXPECT_EQ(ItemOf("SN-A"), nullptr);
    EXPECT_TRUE(Planned().isEmpty());
}

TEST_F(CameraManger, OkStoresTheDivisionAndTheOptions)
{
    const ViewOptions cases[] = {{true, false, true, 2500}, {false, true, false, 0}, {true, true, true, 10000}};
    int division = 6;
    for (const ViewOptions& options : cases) {
        SCOPED_TRACE(options.connectDelayMs);
        StoreOptions({!options.runMonitor, !options.maxWindow, !options.reconnect, 700});
        Open({}, [&] {
            dialog->DivisionButton(division)->click();
            dialog->RunMonitorBox()->setChecked(options.runMonitor);
            dialog->MaxWindowBox()->setChecked(options.maxWindow);
            dialog->ReconnectBox()->setChecked(options.reconnect);
            dialog->ConnectDelaySlider()->cSetValue(options.connectDelayMs);
            return 1;
        });
        EXPECT_EQ(GetMultiFrameCount(), division);
        EXPECT_TRUE(StoredOptions() == options);
        division = division == 6 ? 2 : 9;
    }
}

TEST_F(CameraManger, OpeningShowsTheStoredOptions)
{
    StoreOptions({true, false, true, 1234});
    Open({}, [&] {
        EXPECT_TRUE(dialog->RunMonitorBox()->isChecked());
        EXPECT_FALSE(dialog->MaxWindowBox()->isChecked());
        EXPECT_TRUE(dialog->ReconnectBox()->isChecked());
        EXPECT_EQ(dialog->ConnectDelaySlider()->cGetValue(), 1234);
        return 2;
    });
}

TEST_F(CameraManger, TheSliderTakesNoMoreThanTenSeconds)
{
    ZEVCustomSliderSpinBox* slider = dialog->ConnectDelaySlider();
    slider->cSetValue(20000);
    EXPECT_EQ(slider->cGetValue(), 10000);
    slider->cSetValue(-5);
    EXPECT_EQ(slider->cGetValue(), 0);
    slider->cSetValue(10000);
    EXPECT_EQ(slider->cGetValue(), 10000);
}

TEST_F(CameraManger, OkWithoutReconnectEmptiesTheReconnectList)
{
    dialog->AddReconnectCamera(QStringLiteral("SN-RE"));
    Open({}, [&] {
        dialog->ReconnectBox()->setChecked(false);
        return 1;
    });
    Remember("SN-RE", "192.168.1.22", "Again-1");
    QTreeWidgetItem* item = Arrive("SN-RE", "192.168.1.22");
    ASSERT_NE(item, nullptr);
    QTest::qWait(200);
    EXPECT_EQ(factory.CreatedCount(), 0);
    EXPECT_EQ(StateOf(item), OXA_DEV_STATE_VS_FREE);
}

TEST_F(CameraManger, OkWithReconnectKeepsTheReconnectList)
{
    dialog->AddReconnectCamera(QStringLiteral("SN-RE"));
    Open({}, [&] {
        dialog->ReconnectBox()->setChecked(true);
        return 1;
    });
    Remember("SN-RE", "192.168.1.22", "Again-1");
    QSignalSpy logins(dialog.get(), &TqLoMultiCameraManger::SigLogin);
    QTreeWidgetItem* item = Arrive("SN-RE", "192.168.1.22");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return logins.count() == 1; }, 10000));
    EXPECT_EQ(logins.first().first().toInt(), IdOf(item));
    EXPECT_EQ(LoadingText(), "Reconnecting...");
}

TEST_F(CameraManger, CancelStoresNothingAndTheNextOpeningRestoresTheGrid)
{
    const int first = LoggedIn("SN-A", "192.168.1.41");
    const int second = LoggedIn("SN-B", "192.168.1.42");
    StoreOptions({true, false, true, 1500});
    const Layout grid{{Cell(0, 0), first}};
    Open(grid, [&] {
        dialog->DivisionButton(9)->click();
        DropOnCell(second, Cell(2, 2));
        EXPECT_EQ(Planned(), (Layout{{Cell(2, 2), second}}));
        dialog->RunMonitorBox()->setChecked(false);
        dialog->MaxWindowBox()->setChecked(true);
        dialog->ConnectDelaySlider()->cSetValue(9000);
        return 2;
    });
    EXPECT_EQ(GetMultiFrameCount(), 4);
    EXPECT_TRUE(StoredOptions() == (ViewOptions{true, false, true, 1500}));

    Open(grid, [&] {
        EXPECT_EQ(dialog->FrameLayout()->GetDivision(), 4);
        EXPECT_EQ(DivisionIcon(4), ":/Client/MultiCamera/ic_4_pictures_select.png");
        EXPECT_EQ(DivisionIcon(9), ":/Client/MultiCamera/ic_9_pictures_normal.png");
        EXPECT_EQ(Planned(), grid);
        EXPECT_FALSE(dialog->MaxWindowBox()->isChecked());
        return 2;
    });
}

TEST_F(CameraManger, AScheduledLoginReachesTheListAndItsLoginComesOut)
{
    dialog->ScheduleLogin({QStringLiteral("SN-LATE")}, 3000);
    EXPECT_EQ(list->RefreshTimer()->interval(), TqLoDeviceOptWidget::kSchedulePeriodMs);
    EXPECT_EQ(list->RefreshTicks(), 7);

    Remember("SN-ON", "192.168.1.25", "OnTime-1");
    dialog->ScheduleLogin({QStringLiteral("SN-ON")}, -1);
    QSignalSpy logins(dialog.get(), &TqLoMultiCameraManger::SigLogin);
    QTreeWidgetItem* item = Arrive("SN-ON", "192.168.1.25");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return logins.count() == 1; }, 10000));
    EXPECT_EQ(logins.first().first().toInt(), IdOf(item));
    EXPECT_EQ(LoadingText(), "Auto Logging In...");
}

TEST_F(CameraManger, AutomaticRefreshRunsWhileTheDialogIsHidden)
{
    ASSERT_FALSE(dialog->isVisible());
    dialog->SetAutoRefresh(true);
    EXPECT_TRUE(list->RefreshTimer()->isActive());
    EXPECT_EQ(list->RefreshTimer()->interval(), TqLoDeviceOptWidget::kRefreshPeriodMs);
    dialog->SetAutoRefresh(false);
    EXPECT_FALSE(list->RefreshTimer()->isActive());
}

TEST(CameraMangerWithoutRegistry, OpeningReturnsZeroAndShowsNothing)
{
    TqLoMultiCameraManger dialog;
    ZEVCustomModalHook hook;
    TqLoControlManager::DestroyInstance();
    EXPECT_EQ(dialog.ExecWithLayout({{Cell(0, 0), 3}}), 0);
    EXPECT_EQ(hook.count(), 0);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace lotqr::connection::test
