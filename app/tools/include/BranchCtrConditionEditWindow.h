#pragma once
// The branch tool's edit dialog: its run condition ("If" an integer output
// of an earlier module gives a chosen "Result", "Run Branch"), its custom
// name and its position correction (fixture). Every change is written to
// the camera at once and kept in the branch status map. Run modally by the
// branch card, again after each run of the position correction.
#include <QString>
#include <memory>

#include "ITqLoListen.h"
#include "OxaCamDefine.h"
#include "OxaJson2UiXml.h"
#include "TqLoToolBoxInfo.h"
#include "ZEVCustomMainWindow.h"

class QAction;
class QMenu;
class ZEVCustomCheckBox;
class ZEVCustomComboBox;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomMenu;
class ZEVCustomPushButton;

class BranchCtrConditionEditWindow : public ZEVCustomMainWindow, public ITqLoListen
{
    Q_OBJECT
public:
    BranchCtrConditionEditWindow(const TqLoToolBox::BaseToolInfo* tool, QWidget* parent);
    ~BranchCtrConditionEditWindow() override;

    // Whether the position correction ran since the last reset: the host
    // then shows this dialog again.
    bool IsChanged() const { return m_reopen; }
    void ResetChanged() { m_reopen = false; }

    void notify(int msg, void* arg) override;

    // The publishing module and its output named by a source reference
    // ("12 blobcount.Count"); false for a text that is not one.
    static bool ParseReference(const QString& reference, int* moduleId, QString* output);

    // The parts, for tests.
    ZEVCustomLineEdit* NameEdit() const { return m_nameEdit; }
    ZEVCustomLineEdit* SourceEdit() const { return m_sourceEdit; }
    ZEVCustomComboBox* ResultBox() const { return m_resultBox; }
    ZEVCustomCheckBox* FixtureCheck() const { return m_fixtureCheck; }
    ZEVCustomLabel* FixtureLabel() const { return m_fixtureLabel; }
    ZEVCustomPushButton* EditButton() const { return m_editButton; }
    ZEVCustomMenu* SourceMenu() const { return m_sourceMenu; }

signals:
    void SigNameChanged(QString name);
    void SigUpdateBranchCondition();

public slots:
    void OnEditClicked();
    void OnShowMenu();
    void OnMenuSelect(QAction* pAction);
    void OnCustomNameEditFinished();
    void OnConditionResChanged();
    void OnPosCorrectionChanged();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateWidgets();
    bool BuildSourceMenu();
    void LoadConditionState();
    void RetranslateUi();
    void ApplyFixtureVisibility();
    bool WriteConditionSource(const QString& reference);
    QString FindReferenceText(const QString& reference, bool english) const;
    QString DisplayName() const;
    void ConnectFixture(bool connected);

    TqLoToolBox::BaseToolInfo m_tool;
    ZEVCustomLabel* m_basicTitle = nullptr;
    ZEVCustomLabel* m_nameLabel = nullptr;
    ZEVCustomLineEdit* m_nameEdit = nullptr;
    ZEVCustomLabel* m_conditionTitle = nullptr;
    ZEVCustomLabel* m_ifLabel = nullptr;
    ZEVCustomLineEdit* m_sourceEdit = nullptr;
    ZEVCustomLabel* m_resultLabel = nullptr;
    ZEVCustomComboBox* m_resultBox = nullptr;
    ZEVCustomLabel* m_runLabel = nullptr;
    ZEVCustomLabel* m_fixtureTitle = nullptr;
    ZEVCustomLabel* m_enableFixtureLabel = nullptr;
    ZEVCustomCheckBox* m_fixtureCheck = nullptr;
    ZEVCustomLabel* m_fixtureLabel = nullptr;
    ZEVCustomPushButton* m_editButton = nullptr;
    ZEVCustomMenu* m_sourceMenu = nullptr;
    QAction* m_chosenSource = nullptr;
    const QString m_menuStyle = QStringLiteral("LO_Menu_GrayWhite");
    bool m_reopen = false;
    bool m_registered = false;
    QString m_sourceReference;
    std::unique_ptr<ENUM_NAME_VALUE_LIST> m_entries;
    OXA_STRUCT_ENUMVALUE m_judgeValue{};
    OXA_STRUCT_INTVALUE m_fixtureValue{};
};
