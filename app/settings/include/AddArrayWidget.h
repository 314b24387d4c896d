#pragma once
// "Add Array": puts together one array item of the output format from the
// results the scheme's tools publish, with one separator for all of them.
// Writes nothing to the camera; the format editor takes the items back.
#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include "TqLoControlInterface.h"
#include "ZEVCustomMainWindow.h"

class QAction;
class QHBoxLayout;
class QListWidget;
class QVBoxLayout;
class ZEVCustomComboBox;
class ZEVCustomLabel;
class ZEVCustomMenu;
class ZEVCustomPushButton;

class AddArrayWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    using FormatParam = TqLoControlInterface::FormatParam;
    using FormatArrayParam = TqLoControlInterface::FormatArrayParam;

    explicit AddArrayWidget(QWidget* parent = nullptr);

    // Fills the result menu with whole-array references.
    bool InitDataMenu(const QJsonObject& source, const QMap<QString, QStringList>& translate);
    // Shows an existing array; its items are numbered afresh.
    void SetArrayParam(const FormatArrayParam& array);
    // The items, the chosen separator written into each when it changed.
    QMap<int, FormatParam> GetArrayItems();

    // The parts, for tests.
    ZEVCustomComboBox* SeparatorCombo() const { return m_separatorCombo; }
    ZEVCustomPushButton* AddButton() const { return m_addButton; }
    ZEVCustomMenu* DataMenu() const { return m_dataMenu; }
    QListWidget* ItemList() const { return m_itemList; }

public slots:
    void onBtnDataListClicked();
    void onMenuDataBtnClicked(QAction* action);
    void onDeleteClicked();
    void cOnOKClicked() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool CreateWidgets();
    bool CreateLayout();
    bool ConnectSignals();
    void AddDataItem(const FormatParam& item);
    void RetranslateUi();

    ZEVCustomLabel* m_separatorLabel = nullptr;
    ZEVCustomComboBox* m_separatorCombo = nullptr;
    ZEVCustomLabel* m_dataListLabel = nullptr;
    ZEVCustomPushButton* m_addButton = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_separatorRow = nullptr;
    QHBoxLayout* m_dataListRow = nullptr;
    QHBoxLayout* m_listRow = nullptr;
    ZEVCustomMenu* m_dataMenu = nullptr;
    QListWidget* m_itemList = nullptr;
    QString m_menuStyle;
    FormatArrayParam m_arrayParam;
};
