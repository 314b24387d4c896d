#pragma once
// What both least-form tool lists of the run page are: one row per tool of
// the current scheme (sub-tools indented under their branch), named as the
// tool box names them, with each tool's last result while running.
#include <QHash>

#include "ITqLoListen.h"
#include "TqLoResultRecords.h"
#include "TqLoToolBoxInfo.h"
#include "ZEVCustomListWidget.h"

class ToolNameListWidget : public ZEVCustomListWidget, public ITqLoListen
{
    Q_OBJECT
public:
    explicit ToolNameListWidget(QWidget* parent = nullptr);
    ~ToolNameListWidget() override;

    // Rows from the tool box plugin's list; without the plugin the rows stay.
    void RefreshToolList();
    void ResetResults();
    // Results are shown only while running.
    void SetRunning(bool running) { m_running = running; }
    bool IsRunning() const { return m_running; }

    void notify(int msg, void* arg) override;

    static QString ToolName(const TqLoToolBox::BaseToolInfo& tool);

private:
    void AddRows(const QList<TqLoToolBox::BaseToolInfo>& tools, int depth);
    void ShowRow(int moduleId, const QString& verdict);
    void ApplyResult(const SOLUTION_RESULT& result);

    bool m_running = true;
    QHash<int, QString> m_names; // module id -> shown name
    QHash<int, QListWidgetItem*> m_rows;
};
