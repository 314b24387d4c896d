#include "ToolNameListWidget.h"

#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "ZEVCustom.h"

ToolNameListWidget::ToolNameListWidget(QWidget* parent) : ZEVCustomListWidget(parent)
{
    ListenRegistry::GetInstance()->Register(this, 1);
}

ToolNameListWidget::~ToolNameListWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

QString ToolNameListWidget::ToolName(const TqLoToolBox::BaseToolInfo& tool)
{
    if (!tool.strCustomName.isEmpty())
        return tool.strCustomName;
    return ZEVCustom::language() == 0 ? tool.strDisplayNameCn : tool.strDisplayName;
}

void ToolNameListWidget::RefreshToolList()
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox)
        return;
    const QList<TqLoToolBox::BaseToolInfo> tools = toolBox->GetModuleToolList(false);
    clear();
    m_names.clear();
    m_rows.clear();
    AddRows(tools, 0);
}

void ToolNameListWidget::AddRows(const QList<TqLoToolBox::BaseToolInfo>& tools, int depth)
{
    for (const TqLoToolBox::BaseToolInfo& tool : tools) {
        const QString name = QString(depth * 4, QLatin1Char(' ')) + ToolName(tool);
        auto* item = new QListWidgetItem(name, this);
        m_names.insert(tool.nModuleID, name);
        m_rows.insert(tool.nModuleID, item);
        AddRows(tool.subTools, depth + 1);
    }
}

void ToolNameListWidget::ShowRow(int moduleId, const QString& verdict)
{
    if (QListWidgetItem* item = m_rows.value(moduleId))
        item->setText(verdict.isEmpty() ? m_names.value(moduleId)
                                        : m_names.value(moduleId) + QStringLiteral("   ") + verdict);
}

void ToolNameListWidget::ResetResults()
{
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        ShowRow(it.key(), QString());
}

void ToolNameListWidget::ApplyResult(const SOLUTION_RESULT& result)
{
    if (!m_running)
        return;
    for (const MODULE_RESULT& module : result.vecModuleResult)
        ShowRow(module.nModuleID, module.nResultStatus ? QStringLiteral("OK") : QStringLiteral("NG"));
}

void ToolNameListWidget::notify(int msg, void* arg)
{
    if (msg == NOTIFY_LOHEME_RESULT && arg)
        ApplyResult(*static_cast<const SOLUTION_RESULT*>(arg));
}
