#pragma once
// What the operator does in "Camera Management" against simulated cameras,
// for the chain tests of the dialog and of the whole view: find a camera in
// the dialog's camera list, log it in or out from the list's context menu,
// drag it into a cell of the frame layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QResource>
#include <QTreeWidgetItem>

#include "PluginLoader.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceOptWidget.h"
#include "TqLoDeviceTree.h"
#include "TqLoMultiFrameLayout.h"
#include "ZevTools.h"

namespace lotqr::multicamera::test {

// The client's resources, English texts, the build's application folder and
// its control plugin: what a chain test of the view needs before any window.
inline void PrepareChainApplication()
{
    static const bool resources = QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
    ASSERT_TRUE(resources);
    TQRInterface::setLanguage(QStringLiteral("ENG"));
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_TEST_APP_DIR));
    TqLoControlManager::Instance()->LoadPlugin();
}

// Every camera still logged in is logged out and its control object released.
inline void ReleaseEveryCamera()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    for (int id : registry->GetControlIDs()) {
        if (TqLoControlInterface* control = registry->FindControl(id))
            control->Logout();
        registry->ReleaseControlByID(id);
    }
}

inline QTreeWidgetItem* ItemOf(const TqLoDeviceOptWidget* list, const char* serial)
{
    TqLoDeviceTree* tree = list->DeviceTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->getCameraSerial(tree->topLevelItem(i)) == QLatin1String(serial))
            return tree->topLevelItem(i);
    return nullptr;
}

inline int IdOf(const QTreeWidgetItem* item) { return item->data(0, DEVICE_TREE_ROLE_ID).toInt(); }

// The list's context menu action on the item: "Log In", or "Log Out" for a
// logged-in camera.
inline void LoginAction(TqLoDeviceOptWidget* list, QTreeWidgetItem* item)
{
    ASSERT_NE(item, nullptr);
    list->DeviceTree()->setCurrentItem(item);
    ASSERT_TRUE(list->PrepareContextMenu(list->DeviceTree()->visualItemRect(item).center()));
    QAction* action = list->MenuActionFor(TqLoDeviceOptWidget::ActionLogin);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isVisible() && action->isEnabled());
    list->OnRBtnClicked(action);
}

// The item dragged from the list and dropped on the cell.
inline void DropOnCell(TqLoMultiFrameLayout* frame, const QTreeWidgetItem* item,
                       const ZEVCustomMultiSquare::CeilIndex& cell)
{
    ASSERT_NE(item, nullptr);
    QMimeData mime;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << qint32(IdOf(item)) << item->text(0);
    mime.setData(QStringLiteral("TQRDragTreeWidgetFormat"), payload);
    QDropEvent drop(frame->cellRect(cell).center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Straight to the widget: the application hands a drop only to the
    // target of a drag in progress.
    static_cast<QObject*>(frame)->event(&drop);
}

} // namespace lotqr::multicamera::test
