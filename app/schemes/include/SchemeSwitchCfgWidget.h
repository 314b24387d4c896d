#pragma once
// The automatic switching of one scheme: by a communication string (the
// camera answers a return string) or by an I/O input line. OK writes the
// chosen mode and its texts to the camera on a pool thread, asks the camera
// to attach them to the scheme and hands the new parameters to the page.
#include <QVariant>

#include "SchemeInfo.h"
#include "ZEVCustomMainWindow.h"

class SwitchLineCfgRefreshThread;
class ZEVCustomComboBox;
class ZEVCustomLabel;
class ZEVCustomLineEdit;

class SchemeSwitchCfgWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    // The camera's "SolutionSwitchMode" values.
    enum SwitchMode { SwitchOff = 0, SwitchByString = 1, SwitchByLine = 2 };
    // The camera takes at most this many bytes of either string.
    static constexpr int kSwitchStringBytes = 31;

    // Reads the modes from the camera and starts reading its input lines.
    SchemeSwitchCfgWidget(int cameraId, const QString& schemeName, const SCHEME_SWITCH_PARAMS& params,
                          QWidget* parent = nullptr);
    ~SchemeSwitchCfgWidget() override;

    // True while the OK procedure runs on its pool thread.
    bool IsBusy() const { return m_busy; }
    // Closes now, or once the running OK procedure is done.
    void CloseWhenIdle();

    // The parts, for tests.
    ZEVCustomComboBox* ModeBox() const { return m_modeBox; }
    ZEVCustomComboBox* SourceBox() const { return m_sourceBox; }
    ZEVCustomLineEdit* SwitchStringEdit() const { return m_switchString; }
    ZEVCustomLineEdit* ReturnStringEdit() const { return m_returnString; }
    SwitchLineCfgRefreshThread* LineThread() const { return m_lineThread; }
    int SelectedMode() const { return m_mode; }

signals:
    void SigUpdateSchemeSwitchParams(QString strSchemeName, QVariant oVar);

public slots:
    void OnSwitchModeChanged(int nIndex);
    void OnSwitchSourceChanged(int nIndex);
    void OnSigSwitchLineCfgRefreshThreadEnd(QStringList strSwitchLineCfg);
    void cOnOKClicked() override;
    void cOnCancelClicked() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What one OK procedure works on, taken when OK was pressed.
    struct Request {
        int mode = SwitchOff;
        QString source;
        QString switchString;
        QString returnString;
        SCHEME_SWITCH_PARAMS params;
    };
    struct Outcome {
        QString error; // empty: every write was taken
        SCHEME_SWITCH_PARAMS params;
    };

    bool InitUi();
    void FillModes();
    void UpdateModeRows();
    void RetranslateUi();
    Outcome OnOKProc(const Request& request) const;

    const int m_cameraId;
    const QString m_schemeName;
    SCHEME_SWITCH_PARAMS m_params;
    int m_mode = SwitchOff;
    QString m_source;
    ZEVCustomLabel* m_modeLabel = nullptr;
    ZEVCustomComboBox* m_modeBox = nullptr;
    ZEVCustomLabel* m_sourceLabel = nullptr;
    ZEVCustomComboBox* m_sourceBox = nullptr;
    ZEVCustomLabel* m_switchStringLabel = nullptr;
    ZEVCustomLineEdit* m_switchString = nullptr;
    ZEVCustomLabel* m_returnStringLabel = nullptr;
    ZEVCustomLineEdit* m_returnString = nullptr;
    SwitchLineCfgRefreshThread* m_lineThread = nullptr;
    bool m_busy = false;
    bool m_closeWhenIdle = false;
};
