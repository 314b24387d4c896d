#pragma once
// "Tool Results": the output format of the camera's "format" module, the
// ordered items whose values the camera sends after every run (tool
// results, line ends, custom texts and arrays, with their separators), read
// from the camera when the editor opens and written back whole on OK or
// before a test run; "Settings" sets the failure prompt.
#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include "OutputBaseWidget.h"
#include "TqLoControlInterface.h"

class CustomTableview;
class QAction;
class ZEVCustomComboBox;
class ZEVCustomLabel;
class ZEVCustomMenu;
class ZEVCustomPushButton;

class OutputEditTool : public OutputBaseWidget
{
    Q_OBJECT
public:
    using FormatParam = TqLoControlInterface::FormatParam;
    using FormatArrayParam = TqLoControlInterface::FormatArrayParam;
    using FormatEditList = TqLoControlInterface::FormatEditList;

    explicit OutputEditTool(QWidget* parent = nullptr);

    // No camera 0; a test run's 2 or 3; else 1 when "format" is complete.
    int GetOutputState();

    // Writes the whole list; false (the user told why) when it was not written.
    bool SaveSettings() override;
    // Writes, runs the base image and closes; stays open when writing failed.
    void ConfirmSettings() override;

    // The parts, for tests and the picture program.
    CustomTableview* ItemTable() const { return itemTable; }
    ZEVCustomComboBox* SeparatorCombo() const { return separatorCombo; }
    ZEVCustomLabel* PromptLabel() const { return promptLabel; }
    ZEVCustomMenu* AddMenu() const { return addMenu; }
    ZEVCustomMenu* DataMenu() const { return dataMenu; }
    ZEVCustomMenu* SymbolMenu() const { return symbolMenu; }
    QAction* ArrayAction() const { return arrayAction; }
    QAction* CustomAction() const { return customAction; }
    ZEVCustomPushButton* AddButton() const { return addButton; }
    ZEVCustomPushButton* SettingButton() const { return settingButton; }
    ZEVCustomPushButton* ClearButton() const { return clearButton; }

public slots:
    void onBtnDataClicked();
    void onMainMenuBtnClicked(QAction* action);
    void onMenuSymbolBtnClicked(QAction* action);
    void onBtnDataArrayClicked();
    void onViewEditClicked(int nIndex);
    void upDatePrompt();
    void onSeparatorChanged(QString text);
    void onBtnClearClicked();
    void onBtnSettingClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    // What an action of the add menu carries.
    enum ActionKind { ACTION_TOOL_RESULT = 0, ACTION_SYMBOL = 1, ACTION_ARRAY = 2 };

    bool InitControls();
    bool InitLayout();
    bool InitConnections();
    bool LoadToolResultMenu();
    bool LoadFormatList();
    void RetranslateUi();
    QString GetSeparator() const;
    void EditOutputValue(int row, const FormatParam& item);
    void EditArrayItem(int row, const FormatArrayParam& array);

    ZEVCustomPushButton* addButton = nullptr;
    ZEVCustomLabel* separatorLabel = nullptr;
    ZEVCustomComboBox* separatorCombo = nullptr;
    ZEVCustomPushButton* settingButton = nullptr;
    ZEVCustomPushButton* clearButton = nullptr;
    CustomTableview* itemTable = nullptr;
    ZEVCustomMenu* addMenu = nullptr;
    ZEVCustomMenu* dataMenu = nullptr;
    ZEVCustomMenu* symbolMenu = nullptr;
    QAction* arrayAction = nullptr;
    QAction* customAction = nullptr;
    ZEVCustomLabel* promptLabel = nullptr;
    QString menuStyle;
    QJsonObject toolResults;
    QMap<QString, QStringList> translateMap;
    // The camera's list was not read: the first save asks before replacing it.
    bool listUnread = false;
};
