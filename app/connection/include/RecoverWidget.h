#pragma once
// "Factory Reset": the operator confirms with the login password; the camera
// resets itself while a modal progress dialog follows the operation, and a
// reset that succeeded asks the owner to log the camera out (sigLogout),
// since the camera's projects are gone.
#include "ZEVCustomMainWindow.h"

class QVBoxLayout;
class TqLoAsyncOperateThread;
class TqLoProgressWidget;
class ZEVCustomLabel;
class ZEVPasswordLineEdit;

class RecoverWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit RecoverWidget(QWidget* parent = nullptr);

    // The parts, for tests and pictures.
    ZEVPasswordLineEdit* PasswordEdit() const { return m_password; }
    TqLoProgressWidget* ProgressDialog() const { return m_progress; }
    TqLoAsyncOperateThread* AsyncThread() const { return m_async; }

signals:
    void sigLogout();

public slots:
    void OnSigAsyncProgress(qlonglong nProgress);
    void OnSigEndAsyncOperate(int nThreadType, QString strInfo, bool bResult);
    void cOnOKClicked() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool InitUi();
    bool InitLayout();
    bool InitConnect();
    void RetranslateUi();
    void Warn(const QString& text);

    ZEVCustomLabel* m_passwordLabel = nullptr;
    ZEVPasswordLineEdit* m_password = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    ZEVCustomLabel* m_note = nullptr;
    TqLoProgressWidget* m_progress = nullptr;
    TqLoAsyncOperateThread* m_async = nullptr;
};
