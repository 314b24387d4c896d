#pragma once
// Password recovery with a key file from technical support: the dialog shows
// the camera's serial number (for the request) and how to reach support, and
// sends a chosen "*.key" file to the camera, which resets its password.
#include <QPoint>

#include "OxaDeviceInfo.h"
#include "ZEVCustomMainWindow.h"

class QSpacerItem;
class QVBoxLayout;
class ZEVCustomLabel;
class ZEVCustomPushButton;

class TqLoResetWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit TqLoResetWidget(QWidget* parent = nullptr);

    // Copies the camera's record and shows its serial number.
    void SetDeviceInfo(const OXA_STRUCT_DEVICE_INFO& info);

    // The parts, for tests.
    ZEVCustomLabel* InfoLabel() const { return m_info; }
    ZEVCustomLabel* SerialLabel() const { return m_serialValue; }
    ZEVCustomLabel* ContactCaption() const { return m_contactCaption; }
    ZEVCustomLabel* PhoneLabel() const { return m_phone; }
    ZEVCustomLabel* MailLabel() const { return m_mail; }
    ZEVCustomPushButton* ImportButton() const { return m_import; }

public slots:
    // Asks for the key file and sends it; the outcome is shown, the dialog stays.
    void OnImportResetFileBtnClicked();
    void OnCloseBtnClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool InitUi();
    QWidget* BuildBody();
    void ApplyBranding();

    ZEVCustomPushButton* m_close = nullptr;
    ZEVCustomLabel* m_info = nullptr;
    ZEVCustomLabel* m_serialCaption = nullptr;
    ZEVCustomLabel* m_serialValue = nullptr;
    ZEVCustomLabel* m_contactCaption = nullptr;
    ZEVCustomLabel* m_phone = nullptr;
    ZEVCustomLabel* m_mail = nullptr;
    QSpacerItem* m_phoneGap = nullptr; // owned by the layout
    ZEVCustomPushButton* m_import = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    OXA_STRUCT_DEVICE_INFO m_device{};
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_windowPos;
};
