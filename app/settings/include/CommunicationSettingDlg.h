#pragma once
// The "Communication" dialog: the communication modules of the current
// camera's scheme, one row (display name, id, on/off switch) and one
// parameter page each. Modules are added from the camera's list of
// communication types and deleted; every change goes to the camera at once.
// Under a module's name, why it sent nothing when a run said so (a port in
// use, a client without its server). Closes when the camera is logged out.
#include <QMap>
#include <QStringList>

#include "ITqLoListen.h"
#include "ModuleStatusText.h"
#include "TqLoControlInterface.h"
#include "ZEVCustomMainWindow.h"

// Windows find the listener interface of this window by name.
#ifndef LOTQR_ITQLOLISTEN_IID
#define LOTQR_ITQLOLISTEN_IID
Q_DECLARE_INTERFACE(ITqLoListen, "ITqLoListen")
#endif

class QAction;
class QStackedWidget;
class QWidget;
class CNullContentWidget;
class ZEVCustomLabel;
class ZEVCustomListWidget;
class ZEVCustomMenu;
class ZEVCustomPushButton;

class CommunicationSettingDlg : public ZEVCustomMainWindow, public ITqLoListen
{
    Q_OBJECT
    Q_INTERFACES(ITqLoListen)
public:
    explicit CommunicationSettingDlg(QWidget* parent = nullptr);
    ~CommunicationSettingDlg() override;

    // The log-out closes it; scheme results show the modules' failures.
    void notify(int msg, void* arg) override;
    // Each module of the result that has a row shows why it failed, or
    // nothing when it ran well; modules the result lacks keep theirs.
    void ShowModuleResults(const SOLUTION_RESULT& result);

    // A module's display names from the camera's translation map (English,
    // Chinese display name, English, Chinese description) and its record.
    static QString EnglishName(const TqLoControlInterface::Module& module,
                               const QMap<QString, QStringList>& translations);
    static QString ChineseName(const TqLoControlInterface::Module& module,
                               const QMap<QString, QStringList>& translations);

    // The parts, for tests.
    ZEVCustomListWidget* ModuleList() const { return m_moduleList; }
    QStackedWidget* Pages() const { return m_pages; }
    QWidget* Header() const { return m_header; }
    ZEVCustomLabel* TitleLabel() const { return m_titleLabel; }
    ZEVCustomPushButton* DeleteButton() const { return m_deleteButton; }
    ZEVCustomPushButton* AddButton() const { return m_addButton; }
    ZEVCustomMenu* TypeMenu() const { return m_typeMenu; }
    CNullContentWidget* NullPage() const { return m_nullPage; }
    // The line under the module's name: why it failed; null for no such row.
    ZEVCustomLabel* ReasonLabel(int moduleId) const;

public slots:
    void onbtnAddClicked();
    void onbtnDeleteClicked();
    void onMenuClicked(QAction* pAction);
    void ListOptionsRowChanged(int nIndex);
    void onCheckBoxStateChanged(int nState);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool CreateControls();
    void LoadModules(TqLoControlInterface* control);
    void AddModuleItem(const TqLoControlInterface::Module& module, bool enabled,
                       const QMap<QString, QStringList>& translations);
    void CreateLayout();
    void ConnectSignals();
    void UpdateNullContent();
    void StopContinuousRun();
    void RetranslateUi();
    void ShowReason(int moduleId);
    int ExtraWidth() const;

    ZEVCustomListWidget* m_moduleList = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_header = nullptr;
    ZEVCustomLabel* m_titleLabel = nullptr;
    ZEVCustomPushButton* m_deleteButton = nullptr;
    ZEVCustomPushButton* m_addButton = nullptr;
    ZEVCustomMenu* m_typeMenu = nullptr;
    CNullContentWidget* m_nullPage = nullptr;
    bool m_registered = false;
    // A row's line of why its module failed, by module id.
    struct RowReason {
        ZEVCustomLabel* label = nullptr;
        QString moduleName; // results of another kind with the id are not its
        ModuleStatusTexts texts;
    };
    QMap<int, RowReason> m_reasons;
};
