#include "ToolBranchItemWidget.h"

#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>
#include <new>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "BranchCtrConditionEditWindow.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "ToolBranchRootWidget.h"
#include "ToolDragTree.h"
#include "ToolItemWidget.h"
#include "ToolListSupport.h"
#include "TqLoControlInterface.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"

namespace {

constexpr int kTitleHeight = 63;
constexpr int kCardWithTitle = 81;

} // namespace

ToolBranchItemWidget::ToolBranchItemWidget(TqLoToolBox::BaseToolInfo info, QWidget* parent, int flags)
    : ToolBasicItem(std::move(info), parent, flags | TOOL_CARD_BRANCH)
{
    InitUi();
    connect(this, &ToolBasicItem::SigUpdate, this, [this] { update(); });
    ListenRegistry::GetInstance()->Register(this, 1);
    setMouseTracking(true);
}

ToolBranchItemWidget::~ToolBranchItemWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

bool ToolBranchItemWidget::InitUi()
{
    m_tree = new ToolDragTree(this);
    m_layout = new QVBoxLayout;
    m_root = new QTreeWidgetItem(m_tree, 0);
    try {
        m_title = new ToolBranchRootWidget(&toolInfo, this);
    } catch (const std::bad_alloc&) {
        // The tree keeps its empty top row; nothing that needs a title runs.
        m_root = nullptr;
        delete m_layout;
        m_layout = nullptr;
        return false;
    }
    const bool edit = (nCardFlags & TOOL_CARD_EDIT) != 0;
    const bool run = (nCardFlags & TOOL_CARD_RUN) != 0;
    m_title->SetEditMode(edit);
    m_title->setFixedHeight(kTitleHeight);
    m_tree->setExpandsOnDoubleClick(false);

    m_tree->setDragEnabled(edit);
    m_tree->setAcceptDrops(edit);
    m_tree->setDragDropMode(edit ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    TqLoControlInterface* control = CurrentToolControl();
    if (control && (control->GetDeviceSeries() == TqLoControlInterface::DEVICE_SERIES_VK710 ||
                    control->GetDeviceSeries() == TqLoControlInterface::DEVICE_SERIES_VK510)) {
        m_tree->setDragEnabled(false);
        m_tree->setAcceptDrops(false);
        m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    }
    if (run)
        m_tree->setItemsExpandable(false);
    setAttribute(Qt::WA_TranslucentBackground);
    int indentation = 12;
    int left = 14;
    if (edit) {
        m_tree->setProperty("ToolType", QStringLiteral("Edit"));
        indentation = 18;
        left = 12;
    } else if (run) {
        m_tree->setProperty("ToolType", QStringLiteral("Run"));
    }
    m_tree->setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomTreeWidget_LO.qss")));
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setIndentation(indentation);
    m_tree->setHeaderHidden(true);
    m_layout->setContentsMargins(left, 5, 30, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_tree);
    setLayout(m_layout);
    m_tree->SetCardMaker([this](const TqLoToolBox::BaseToolInfo& sub, QTreeWidgetItem* row) {
        return MakeSubCard(sub, row);
    });

    InitTree(TqLoToolBox::BaseToolInfo(toolInfo)); // a copy: it rebuilds the record
    UpdateHeight();
    return connect(m_title, &ToolBranchRootWidget::SigAddBranchSubItemClicked, this,
                   &ToolBranchItemWidget::OnAddBranchSubItem) &&
           connect(m_title, &ToolBranchRootWidget::SigEditBranchSubItemClicked, this, &ToolBranchItemWidget::OnEdit) &&
           connect(m_tree, &QTreeWidget::itemExpanded, this, &ToolBranchItemWidget::OnItemExpandChanged) &&
           connect(m_tree, &QTreeWidget::itemCollapsed, this, &ToolBranchItemWidget::OnItemExpandChanged) &&
           connect(m_tree, &QTreeWidget::itemClicked, this, &ToolBranchItemWidget::OnItemClicked) &&
           connect(m_tree, &ToolDragTree::SigSubToolMoved, this, &ToolBranchItemWidget::OnSubToolMoved);
}

void ToolBranchItemWidget::InitTree(const TqLoToolBox::BaseToolInfo& info)
{
    m_tree->setColumnCount(1);
    m_tree->setItemWidget(m_root, 0, m_title);
    m_root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    toolInfo.subTools.clear();
    for (const TqLoToolBox::BaseToolInfo& sub : info.subTools)
        AddSubTool(sub, false);
    m_root->setExpanded(true);
}

ToolItemWidget* ToolBranchItemWidget::SubCard(int row) const
{
    return m_tree && m_root ? m_tree->CardOf(m_root->child(row)) : nullptr;
}

int ToolBranchItemWidget::SubToolCount() const
{
    return m_root ? m_root->childCount() : 0;
}

ToolItemWidget* ToolBranchItemWidget::MakeSubCard(const TqLoToolBox::BaseToolInfo& info, QTreeWidgetItem* row)
{
    auto* card = new ToolItemWidget(info, this, nCardFlags);
    row->setSizeHint(0, card->ItemSizeHint());
    connect(card, &ToolBasicItem::SigSelectItem, this, [this, card, row] {
        if (card->IsEditLocked())
            return;
        emit SigSelectBranchChildItem(true);
        card->SetSelected(true);
        SelectSubTool(row, 0, true);
    });
    return card;
}

QTreeWidgetItem* ToolBranchItemWidget::AddSubTool(const TqLoToolBox::BaseToolInfo& info, bool bOpenEdit)
{
    if (!m_tree || !m_title || !m_root)
        return nullptr;
    toolInfo.subTools.append(info);
    auto* row = new QTreeWidgetItem(m_root);
    ToolItemWidget* card = MakeSubCard(info, row);
    m_tree->setItemWidget(row, 0, card);
    UpdateHeight();
    if (bOpenEdit) {
        card->OpenEdit(true);
        SelectSubTool(row, 0, false);
    }
    emit SigSizeChanged();
    return row;
}

void ToolBranchItemWidget::DropRow(QTreeWidgetItem* row)
{
    const int id = m_tree->CardOf(row)->GetModuleId();
    m_tree->removeItemWidget(row, 0);
    delete row;
    for (int i = 0; i < toolInfo.subTools.size(); ++i) {
        if (toolInfo.subTools[i].nModuleID == id) {
            toolInfo.subTools.removeAt(i);
            break;
        }
    }
    UpdateHeight();
    emit SigSizeChanged();
}

bool ToolBranchItemWidget::RemoveSubTool(QTreeWidgetItem* row)
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!m_tree || !m_root || !toolBox || !row || row->parent() != m_root || !m_tree->CardOf(row))
        return false;
    if (!DeleteToolModule(toolBox, m_tree->CardOf(row)->GetModuleId()))
        return false;
    DropRow(row);
    return true;
}

void ToolBranchItemWidget::DeleteSelectedSubTool()
{
    if (!m_tree || !m_root)
        return;
    QTreeWidgetItem* current = m_tree->currentItem();
    if (!current)
        return;
    const int index = m_root->indexOfChild(current);
    if (!RemoveSubTool(current))
        return;
    if (m_root->childCount() > 0)
        SelectSubTool(m_root->child(index <= 0 ? 0 : index - 1), 0, true);
    emit SigSizeChanged();
}

void ToolBranchItemWidget::RemoveAllSubTools()
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!m_tree || !m_root || !toolBox)
        return;
    for (int row = m_root->childCount() - 1; row >= 0; --row) {
        QTreeWidgetItem* item = m_root->child(row);
        if (m_tree->CardOf(item) && DeleteToolModule(toolBox, m_tree->CardOf(item)->GetModuleId()))
            DropRow(item);
    }
}

bool ToolBranchItemWidget::HasSelectedSubTool()
{
    if (!m_tree || !m_root)
        return false;
    for (int row = 0; row < m_root->childCount(); ++row)
        if (ToolItemWidget* card = SubCard(row); card && card->IsSelected())
            return true;
    return false;
}

void ToolBranchItemWidget::SelectSubTool(QTreeWidgetItem* row, int column, bool bNotifyBaseImage)
{
    Q_UNUSED(column);
    if (!m_tree || !m_root)
        return;
    if (!row) {
        SetCurrentModuleId((nCardFlags & TOOL_CARD_RUN) ? -2 : -1);
        return;
    }
    const int before = GetCurrentModuleId();
    for (int i = 0; i < m_root->childCount(); ++i)
        if (ToolItemWidget* card = SubCard(i))
            card->SetSelected(false);
    int id = before;
    if (ToolItemWidget* card = m_tree->CardOf(row)) {
        id = card->GetModuleId();
        card->SetSelected(true);
    }
    m_tree->setCurrentItem(row);
    if (id == before)
        return;
    SetCurrentModuleId(id);
    if (!(nCardFlags & TOOL_CARD_RUN) && bNotifyBaseImage) {
        bool again = true;
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
    }
}

void ToolBranchItemWidget::OnItemClicked(QTreeWidgetItem* row, int column)
{
    if (!row || !m_tree)
        return;
    if (ToolItemWidget* card = m_tree->CardOf(row)) {
        if (card->IsEditLocked())
            return;
        if (!card->IsSelected()) {
            emit SigSelectBranchChildItem(true);
            card->SetSelected(true);
            SelectSubTool(row, column, true);
        } else {
            emit SigSelectBranchChildItem(false);
            card->SetSelected(false);
            SelectSubTool(nullptr, column, true);
        }
        return;
    }
    if (row == m_root) {
        emit SigSelectBranchTitle();
        SelectSubTool(row, column, true);
    }
}

void ToolBranchItemWidget::OnItemExpandChanged(QTreeWidgetItem*)
{
    UpdateHeight();
    emit SigSizeChanged();
}

void ToolBranchItemWidget::SetSelected(bool selected)
{
    if (!selected && m_root)
        for (int row = 0; row < m_root->childCount(); ++row)
            if (ToolItemWidget* card = SubCard(row))
                card->SetSelected(false);
    bSelected = selected;
    emit SigUpdate();
}

void ToolBranchItemWidget::UpdateHeight()
{
    setFixedHeight(ItemSizeHint().height());
    if ((nCardFlags & TOOL_CARD_RUN) && m_tree && m_root) {
        m_tree->setProperty("ToolType", m_root->childCount() > 0 ? QStringLiteral("Run") : QStringLiteral("RunButNoItem"));
        m_tree->style()->unpolish(m_tree);
        m_tree->style()->polish(m_tree);
    }
}

QSize ToolBranchItemWidget::ItemSizeHint()
{
    const bool edit = (nCardFlags & TOOL_CARD_EDIT) != 0;
    const int width = edit ? 366 : 446;
    if (!m_root)
        return QSize(width, kTitleHeight);
    const int rows = m_root->isExpanded() ? m_root->childCount() : 0;
    return QSize(width, kCardWithTitle + rows * (edit ? 88 : 84));
}

void ToolBranchItemWidget::OnAddBranchSubItem()
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox)
        return;
    const TqLoToolBox::BaseToolInfo added = toolBox->ExecAddToolDialog(m_addPage, this, toolInfo.nModuleID);
    if (added.nModuleID < 0)
        return;
    AddSubTool(added, true);
    emit SigSelectBranchChildItem(true);
}

void ToolBranchItemWidget::OnEdit()
{
    auto editor = std::make_unique<BranchCtrConditionEditWindow>(&toolInfo, this);
    SetCurrentModuleId(toolInfo.nModuleID);
    if (!connect(editor.get(), &BranchCtrConditionEditWindow::SigNameChanged, this,
                 &ToolBranchItemWidget::OnCustomNameChanged) ||
        !m_title ||
        !connect(editor.get(), &BranchCtrConditionEditWindow::SigUpdateBranchCondition, m_title,
                 &ToolBranchRootWidget::SlotUpdateBranchCondition))
        return;
    editor->exec();
    // The editor hides itself to run the position correction; it comes back after.
    while (editor->IsChanged()) {
        editor->ResetChanged();
        editor->exec();
    }
}

void ToolBranchItemWidget::OnCustomNameChanged(QString strName)
{
    if (!m_title)
        return;
    toolInfo.strCustomName = strName;
    m_title->SetCustomName(strName);
}

void ToolBranchItemWidget::OnSubToolMoved(int moduleId, int oldRow, int newRow)
{
    if (oldRow < toolInfo.subTools.size() && newRow < toolInfo.subTools.size())
        toolInfo.subTools.move(oldRow, newRow);
    TqLoControlInterface* control = CurrentToolControl();
    if (!control)
        return;
    SelectSubTool(m_root->child(newRow), 0, false);
    if (!SendModuleMove(control, moduleId, newRow - oldRow))
        RebuildFromCamera();
}

void ToolBranchItemWidget::RebuildFromCamera()
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox || !m_root)
        return;
    for (const TqLoToolBox::BaseToolInfo& tool : toolBox->GetModuleToolList(true)) {
        if (tool.nModuleID != toolInfo.nModuleID)
            continue;
        while (m_root->childCount() > 0) {
            m_tree->removeItemWidget(m_root->child(0), 0);
            delete m_root->child(0);
        }
        InitTree(tool);
        UpdateHeight();
        emit SigSizeChanged();
        return;
    }
}

void ToolBranchItemWidget::SetRunResult(const MODULE_RESULT& result)
{
    ToolBasicItem::SetRunResult(result);
    if (!(nCardFlags & TOOL_CARD_RUN) || !m_title)
        return;
    QColor colour(Qt::red);
    QString text = QStringLiteral("--");
    if (result.nSingleStatus == 0) {
        colour = QColor(Qt::lightGray);
    } else if (nResultState == 1) {
        colour = QColor(Qt::green);
        text = QStringLiteral("OK");
    } else if (nResultState == 0) {
        text = QStringLiteral("NG");
    }
    strResult = text;
    m_title->SetResult(colour, text);
}

void ToolBranchItemWidget::Reset()
{
    ToolBasicItem::Reset();
    SetRunResult(runResult);
    if (!m_root)
        return;
    for (int row = m_root->childCount() - 1; row >= 0; --row)
        if (ToolItemWidget* card = SubCard(row))
            card->Reset();
}

void ToolBranchItemWidget::SetSubToolResults(const QVector<MODULE_RESULT>& results)
{
    if (!m_root)
        return;
    for (int row = 0; row < m_root->childCount(); ++row) {
        ToolItemWidget* card = SubCard(row);
        if (!card)
            continue;
        const MODULE_RESULT* found = FindModuleResult(results, card->GetModuleId());
        if (found)
            card->SetRunResult(*found);
        else if (nCardFlags & TOOL_CARD_RUN)
            card->Reset();
    }
}

void ToolBranchItemWidget::notify(int msg, void* arg)
{
    if (msg == NOTIFY_BRANCH_STATE && arg)
        m_addPage = *static_cast<int*>(arg);
    ToolBasicItem::notify(msg, arg);
}

void ToolBranchItemWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#25272E")));
    const bool edit = (nCardFlags & TOOL_CARD_EDIT) != 0;
    painter.drawRect(edit ? 0 : 3, 5, edit ? 366 : 446, height() - 15);
}
