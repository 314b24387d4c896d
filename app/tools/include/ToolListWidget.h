#pragma once
// The run page's wrapping grid of result cards: one card per top-level tool
// of the current scheme (a branch card holds its sub-tools' cards). A
// clicked card's tool becomes the current module; every scheme result
// reaches the cards while running.
#include <QVector>

#include "ITqLoListen.h"
#include "TqLoResultRecords.h"
#include "TqLoToolBoxInfo.h"
#include "ZEVCustomListWidget.h"

class ToolExhibitBaseWidget;

class ToolListWidget : public ZEVCustomListWidget, public ITqLoListen
{
    Q_OBJECT
public:
    explicit ToolListWidget(QWidget* parent = nullptr);
    ~ToolListWidget() override;

    // Rebuilds every card from the tool box's tool list; without the tool
    // box the cards stay.
    void RefreshToolList();
    void ResetResults();
    void SetRunning(bool running) { bRunning = running; }
    bool IsRunning() const { return bRunning; }

    ToolExhibitBaseWidget* CardAt(int row) const;
    void SelectCard(QListWidgetItem* item);
    void SetSchemeResults(const QVector<MODULE_RESULT>& records);
    // Cards that came into view draw the results they kept while out of it.
    void ShowPendingResults();

    void notify(int msg, void* arg) override;

public slots:
    // Highlights the card (or branch sub-card) of a tool whose dialog opened.
    void OnSigEditTool(int nToolID);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool AddToolCard(const TqLoToolBox::BaseToolInfo& info);

    bool bRunning = true;
};
