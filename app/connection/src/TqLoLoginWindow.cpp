#include "TqLoLoginWindow.h"

#include <QPointer>
#include <QTimer>

#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomLoadingDialog.h"

TqLoLoginWindow::TqLoLoginWindow(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cSetButtons(CancelButton);
    RetranslateUi();
}

QString TqLoLoginWindow::GetCameraItemText(int cameraId) const
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(cameraId) : nullptr;
    return control ? control->GetDisplayName() : QString();
}

void TqLoLoginWindow::LogoutCameras(const QList<int>& cameraIds, const QString& waitingText)
{
    m_waitingText = waitingText;
    ZEVCustomLoadingDialog::showLoading(waitingText);
    QPointer<TqLoLoginWindow> self(this);
    QTimer::singleShot(0, this, [self, cameraIds] {
        for (int id : cameraIds) {
            if (!self)
                return;
            TqLoControlManager* registry = TqLoControlManager::Instance();
            if (TqLoControlInterface* control = registry ? registry->FindControl(id) : nullptr)
                control->Logout();
            emit self->SigLogout(id);
        }
        ZEVCustomLoadingDialog::hideLoading();
    });
}

void TqLoLoginWindow::UpdateDeviceState() {}

void TqLoLoginWindow::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Camera Management"));
}
