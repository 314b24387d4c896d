#pragma once
// The "Operation Management" dialog: a navigation list on the left and one of
// four pages on the right (camera logs, software logs, acquired images,
// imported images); row i shows page i. It closes by itself when the current
// camera is logged out. Destroying it waits for the pages' threads.
#include "ITqLoListen.h"
#include "ZEVCustomMainWindow.h"

class QListWidgetItem;
class QStackedWidget;
class TqLoClientLogWidget;
class TqLoDeviceImgWidget;
class TqLoDeviceLogWidget;
class TqLoDeviceTestImgWidget;
class ZEVCustomListWidget;

class TqLoRunningMgrWindow : public ZEVCustomMainWindow, public ITqLoListen
{
    Q_OBJECT
public:
    static constexpr int kWidthEnglish = 1045;
    static constexpr int kWidthOther = 985;
    static constexpr int kHeight = 640;
    enum Row { CameraLogs = 0, SoftwareLogs, AcquiredImages, ImportedImages, RowCount };

    explicit TqLoRunningMgrWindow(QWidget* parent);
    ~TqLoRunningMgrWindow() override;

    void notify(int msg, void* arg) override;

    // For tests and screenshots.
    ZEVCustomListWidget* NavigationList() const { return m_list; }
    QStackedWidget* PageStack() const { return m_stack; }
    TqLoDeviceLogWidget* CameraLogPage() const { return m_deviceLogs; }
    TqLoClientLogWidget* SoftwareLogPage() const { return m_clientLogs; }
    TqLoDeviceImgWidget* AcquiredImagePage() const { return m_acquired; }
    TqLoDeviceTestImgWidget* ImportedImagePage() const { return m_imported; }

public slots:
    void ListOptionsRowChanged(int nIndex);

protected:
    void cOnOKClicked() override;
    void changeEvent(QEvent* event) override;

private:
    void InitUi();
    void InitListItems();
    void InitLayout();
    void InitConnect();
    void RetranslateUi();

    ZEVCustomListWidget* m_list = nullptr;
    QListWidgetItem* m_items[RowCount] = {};
    TqLoDeviceLogWidget* m_deviceLogs = nullptr;
    TqLoClientLogWidget* m_clientLogs = nullptr;
    TqLoDeviceImgWidget* m_acquired = nullptr;
    TqLoDeviceTestImgWidget* m_imported = nullptr;
    QStackedWidget* m_stack = nullptr;
};
