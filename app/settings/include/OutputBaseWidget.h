#pragma once
// The frame of the output editors: it lies over a host area of the main
// window (the opener's third ancestor, the wizard column) and follows its
// size, draws a title row and a button row ("Test Run"/"Stop Run", "Close"
// or "Cancel", "OK" for "logic" and "format") around the editor's content,
// test-runs the module through the listener bus and shows whether the
// module's latest result was "Normal" or "Abnormal", and under the buttons
// why it was abnormal when the camera said why.
#include <QPointer>
#include <QString>

#include "ITqLoListen.h"
#include "ModuleStatusText.h"
#include "ZEVCustomMainWindow.h"

class ZEVCustomLabel;
class ZEVCustomLineWidget;
class ZEVCustomPushButton;

class OutputBaseWidget : public ZEVCustomMainWindow, public ITqLoListen
{
    Q_OBJECT
public:
    OutputBaseWidget(QWidget* parent, const QString& moduleName);
    ~OutputBaseWidget() override;

    // Builds the frame around the editor's content; false for a null one.
    bool SetContentWidget(QWidget* content);
    void SetTitleText(const QString& text);
    // 1 no test result seen, 2 the last one abnormal, 3 normal.
    int GetTestState() const { return testState; }
    // Why the last result was abnormal, as the camera said; none after a normal one.
    const ModuleStatusTexts& GetTestReason() const { return lastReason; }

    // Writes the editor's settings before a test run or on OK; false means
    // the editor told the user why and the action is abandoned.
    virtual bool SaveSettings();
    // The OK action: runs the base image and closes.
    virtual void ConfirmSettings();
    // Every way out but OK (Esc, "Close" or "Cancel", the title's close, a
    // close event) asks the base-image run, then closes.
    void reject() override;
    // Ends a test run still under way, however the editor ends.
    void done(int result) override;

    // Bus messages: the edit page left closes the editor; results of the
    // module show as the test status. (moc's cast answers "ITqLoListen".)
    void notify(int msg, void* arg) override;

    // For tests and the picture program.
    QWidget* HostWidget() const { return hostWidget; }
    QWidget* ContentWidget() const { return contentWidget; }
    ZEVCustomLabel* TitleLabel() const { return titleLabel; }
    ZEVCustomLabel* StatusLabel() const { return statusLabel; }
    ZEVCustomLabel* ReasonLabel() const { return reasonLabel; }
    ZEVCustomPushButton* OkButton() const { return okButton; }
    ZEVCustomPushButton* CloseButton() const { return closeButton; }
    ZEVCustomPushButton* TestRunButton() const { return testRunButton; }
    ZEVCustomPushButton* TitleCloseButton() const { return titleCloseButton; }
    bool IsTestIdle() const { return testIdle; }
    bool IsRegistered() const { return registered; }
    // Whether a host was found; without one the editor is empty and keeps
    // the library's title bar so that it can be closed.
    bool HasHost() const { return hostFound; }

signals:
    void SigTestStatus(bool bOK, QString reasonEn, QString reasonCn);

public slots:
    void onOKClicked();
    void onCloseClicked();
    void onTestRunClicked();
    void onSigTestStatus(bool bOK, QString reasonEn, QString reasonCn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // True for an editor whose panel writes each parameter as it is edited:
    // leaving it asks the base-image run even while one is under way, which
    // may have read the parameters before the last edit.
    virtual bool WritesAsEdited() const { return false; }

private:
    bool CreateWidgets();
    bool ConnectSignals();
    void FitToHost();
    void RetranslateUi();
    void SetTestRunLook();
    // Back to idle: the module no longer runs alone, the content is enabled.
    void EndTestRun();
    // Takes the keyboard back when it left the editor for its window.
    void KeepKeyboard(QWidget* old, QWidget* now);

    ZEVCustomLabel* titleLabel = nullptr;
    ZEVCustomLineWidget* titleLine = nullptr;
    ZEVCustomPushButton* titleCloseButton = nullptr;
    ZEVCustomPushButton* okButton = nullptr;
    ZEVCustomPushButton* closeButton = nullptr;
    ZEVCustomPushButton* testRunButton = nullptr;
    ZEVCustomLabel* statusLabel = nullptr;
    ZEVCustomLabel* reasonLabel = nullptr;
    QPointer<QWidget> topWindow;
    QPointer<QWidget> hostWidget;
    QWidget* contentWidget = nullptr;
    bool testIdle = true;
    bool lastTestOk = false;
    ModuleStatusTexts lastReason;
    QString moduleName;
    int testState = 1;
    bool registered = false;
    bool hostFound = false;
};
