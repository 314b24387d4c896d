#pragma once
// The branch's position correction (fixture): the branch module's parameter
// panel over the scheme page it was opened from, with a test run of the
// current module. While it is open the camera runs the branch's tools on the
// image the branch keeps ("ExternAlgoRunMode" 1); every way of closing turns
// that off again. Run modally by BranchBaseImgInstance. GUI thread only.
#include <QPointer>

#include "ITqLoListen.h"
#include "ITqLoToolBoxInterface.h"
#include "ZEVCustomMainWindow.h"

class QHBoxLayout;
class QVBoxLayout;
class ZEVCustomLabel;
class ZEVCustomLineWidget;
class ZEVCustomPushButton;
class ZEVCustomWidget;

class BranchPosCorrectionWidget : public ZEVCustomMainWindow, public ITqLoListen
{
    Q_OBJECT
public:
    BranchPosCorrectionWidget(int nModuleId, QWidget* parent);
    ~BranchPosCorrectionWidget() override;

    void SetCallback(ToolBoxActionCallback fn, void* user);
    ZEVCustomWidget* GetParamPanel() const { return m_panel; }
    void notify(int, void*) override {}

    // The parts, for tests.
    ZEVCustomPushButton* TestButton() const { return m_testButton; }
    ZEVCustomPushButton* CloseButton() const { return m_closeButton; }
    ZEVCustomPushButton* CloseMark() const { return m_closeMark; }
    ZEVCustomLabel* TitleLabel() const { return m_titleLabel; }
    bool IsTestIdle() const { return m_testIdle; }

    // Panel action -> what the preview's handler is told (0: nothing it knows).
    static int PreviewAction(int panelAction);

signals:
    void SigTestStatus(bool bOK);

public slots:
    void onCloseClicked();
    void onTestRunClicked();
    void onSigTestStatus(bool bOK);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool InitUi();
    bool InitLayout();
    bool InitConnections();
    void RetranslateUi();
    void FitToPage();
    void OnPanelAction(int nAction, TqLoParseUIXml::Node* node);
    static void PanelCallback(int action, TqLoParseUIXml::Node* node, void* user, TqLoControlInterface*);

    QHBoxLayout* m_titleLayout = nullptr;
    QHBoxLayout* m_buttonLayout = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    ZEVCustomLabel* m_titleLabel = nullptr;
    ZEVCustomPushButton* m_closeMark = nullptr;
    ZEVCustomLineWidget* m_separator = nullptr;
    ZEVCustomPushButton* m_closeButton = nullptr;
    ZEVCustomPushButton* m_testButton = nullptr;
    ZEVCustomWidget* m_panel = nullptr;
    QWidget* m_window = nullptr;
    QPointer<QWidget> m_hostPage;
    bool m_testIdle = true;
    int m_moduleId;
    ToolBoxActionCallback m_callback = nullptr;
    void* m_user = nullptr;
};
