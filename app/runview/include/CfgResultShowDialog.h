#pragma once
// "Result Display": the operator chooses for which tools of the scheme the
// results are drawn on the preview. One row per tool (sub-tools included)
// and "Select All"; OK sends only the rows whose choice changed to the tool
// box plugin, which writes the drawing flags to the camera.
#include <QList>
#include <QMap>

#include "CfgSelectItemInfo.h"
#include "ITqLoListen.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomWidget.h"

class ZEVCustomCheckBox;
class ZEVCustomLabel;
class ZEVCustomListWidget;

class CfgSelectItemWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit CfgSelectItemWidget(QWidget* parent = nullptr);

    void SetItemInfo(const CfgSelectItemInfo& info);
    CfgSelectItemInfo GetItemInfo() const { return m_info; }
    // Sets the choice without emitting SigSelected.
    void SetSelected(bool selected);
    ZEVCustomCheckBox* CheckBox() const { return m_checkBox; }

signals:
    void SigSelected(int nState);

public slots:
    void OnItemSelected(int nState);

private:
    CfgSelectItemInfo m_info;
    ZEVCustomCheckBox* m_checkBox;
    ZEVCustomLabel* m_iconLabel;
    ZEVCustomLabel* m_textLabel;
};

class CfgResultShowDialog : public ZEVCustomMainWindow, public ITqLoListen
{
    Q_OBJECT
public:
    explicit CfgResultShowDialog(QWidget* parent = nullptr);
    ~CfgResultShowDialog() override;

    void SetItems(const QList<CfgSelectItemInfo>& items);
    // Module id to new choice, for every row whose choice changed.
    QMap<int, bool> GetChangedItems() const;

    void notify(int msg, void* arg) override;

    ZEVCustomCheckBox* SelectAllBox() const { return m_selectAll; }
    QList<CfgSelectItemWidget*> Rows() const;

public slots:
    void cOnOKClicked() override;
    void OnSelectAll(int nState);
    void OnItemSelected(int nState);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();

    ZEVCustomCheckBox* m_selectAll;
    ZEVCustomListWidget* m_list;
};
