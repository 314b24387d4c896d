#pragma once
// One page of tools in the add-tool dialog: a category page (a tab of the
// tool list, with a way to the feature selector) or a feature page (behind a
// header that leads back to the selector). A double-click on a tool is the
// operator's choice.
#include <QList>
#include <QString>

#include "TqLoToolBoxInfo.h"
#include "ZEVCustomWidget.h"

class QListWidgetItem;
class TqLoAddToolItemDesc;
class TqLoAddToolOneItem;
class TqLoBackFeatrueWidget;
class ZEVCustomLabel;
class ZEVCustomListWidget;
class ZEVCustomPushButton;

class TqLoAddToolOnePage : public ZEVCustomWidget {
    Q_OBJECT
public:
    TqLoAddToolOnePage(QList<TqLoToolBox::BaseToolInfo> tools, bool bFeature, QString strFeature,
                       QWidget* parent = nullptr);

    const QList<QWidget*>& Items() const { return m_items; }
    ZEVCustomListWidget* Grid() const { return m_grid; }
    TqLoAddToolItemDesc* DescriptionPane() const { return m_desc; }
    TqLoBackFeatrueWidget* Header() const { return m_header; }
    // Null on feature pages.
    ZEVCustomPushButton* SelectorButton() const { return m_selector; }

signals:
    void sigClicked();
    void sigAddTool(TqLoToolBox::BaseToolInfo oTool);
    void sigFeatureSeachClick();

public slots:
    void OnItemDoubleClicked(QListWidgetItem* item);
    void OnItemEntered(TqLoAddToolOneItem* pItem);
    void OnItemLeaved(TqLoAddToolOneItem* pItem);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();

    QList<TqLoToolBox::BaseToolInfo> m_tools;
    QList<QWidget*> m_items;
    TqLoAddToolItemDesc* m_desc;
    ZEVCustomListWidget* m_grid;
    TqLoBackFeatrueWidget* m_header = nullptr;
    ZEVCustomLabel* m_hint = nullptr;
    ZEVCustomLabel* m_try = nullptr;
    ZEVCustomPushButton* m_selector = nullptr;
};
