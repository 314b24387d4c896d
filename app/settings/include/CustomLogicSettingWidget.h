#pragma once
// The "Custom Logic" editor of the project result ("logic" module): one of
// four logic types and up to 32 integer tool results it combines, read from
// the camera when it opens and written before a test run and on OK.
#include <QStringList>
#include <QVector>

#include "OutputBaseWidget.h"

class QAction;
class QHBoxLayout;
class QListWidget;
class QScrollArea;
class QVBoxLayout;
class ZEVCustomLabel;
class ZEVCustomMenu;
class ZEVCustomPushButton;

class CustomLogicSettingWidget : public OutputBaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 32;

    explicit CustomLogicSettingWidget(QWidget* parent = nullptr);
    ~CustomLogicSettingWidget() override;

    // No camera 0; a test run's 2 or 3; else 1 when "logic" is complete.
    int GetOutputState();
    bool SaveSettings() override;
    void ConfirmSettings() override;

    // For tests and the picture program.
    int LogicMode() const { return logicMode; }
    const QVector<QStringList>& LogicRows() const { return logicRows; }
    QListWidget* RowList() const { return rowList; }
    ZEVCustomMenu* DataMenu() const { return dataMenu; }
    ZEVCustomPushButton* TypeButton(int mode) const;
    ZEVCustomPushButton* AddButton() const { return addButton; }

public slots:
    void onAddClicked();
    void onLBtnClicked(QAction* action);
    void onLogicBtnCilcked();
    void onDeleteClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool CreateWidgets();
    bool CreateLayout();
    bool ConnectSignals();
    bool LoadMenu();
    bool LoadLogicData();
    void AddLogicRow(const QStringList& row);
    void SetLogicMode(int mode);
    void FitRowList();
    void RetranslateUi();
    void RetranslateRows();

    QScrollArea* contentArea = nullptr;
    QVBoxLayout* contentColumn = nullptr;
    QHBoxLayout* modeTitleRow = nullptr;
    QHBoxLayout* modeButtonRow = nullptr;
    QHBoxLayout* dataTitleRow = nullptr;
    QHBoxLayout* rowListRow = nullptr;
    QHBoxLayout* addButtonRow = nullptr;
    ZEVCustomLabel* modeLabel = nullptr;
    ZEVCustomPushButton* allOkButton = nullptr;
    ZEVCustomPushButton* anyOkButton = nullptr;
    ZEVCustomPushButton* allNgButton = nullptr;
    ZEVCustomPushButton* anyNgButton = nullptr;
    ZEVCustomLabel* dataLabel = nullptr;
    ZEVCustomPushButton* addButton = nullptr;
    ZEVCustomMenu* dataMenu = nullptr;
    QListWidget* rowList = nullptr;
    QString* menuStyle = nullptr;
    QVector<QStringList> logicRows;
    int logicMode = 0;
    // The camera's list was not read (its result menu could not be filled):
    // the first save asks before overwriting it.
    bool readSkipped = false;
};
