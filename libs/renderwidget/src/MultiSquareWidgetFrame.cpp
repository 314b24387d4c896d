#include "MultiSquareWidgetFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>

#include <memory>
#include <new>

#include "BXRRenderWidgetDefine.h"
#include "SquareWidgetToolBar.h"

namespace {

constexpr int kToolBarHeight = 32;
constexpr int kCellMargin = 1;
const char kCellStyle[] = "#SingleSquareWidget{background-color:#909090;border:1px solid rgba(22,23,25);}";
const char kFocusedCellStyle[] = "#SingleSquareWidget{background-color:#909090;border:3px solid rgba(247,105,0);}";

} // namespace

MultiSquareWidgetFrame::MultiSquareWidgetFrame(QWidget* parent) : QWidget(parent)
{
    if (!Init())
        throw std::bad_alloc();
}

MultiSquareWidgetFrame::~MultiSquareWidgetFrame() = default;

bool MultiSquareWidgetFrame::Init()
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    return true;
}

int MultiSquareWidgetFrame::SetSquareSize(int nRows, int nCols)
{
    if (nRows < 2 || nCols < 2)
        return RENDER_WIDGET_INVALID_ARGUMENT;
    m_rows = nRows;
    m_columns = nCols;
    UpdateLayout();
    return RENDER_WIDGET_SUCCESS;
}

int MultiSquareWidgetFrame::SetSquareInfo(const SINGLE_SQUARE_INFO& info)
{
    // A rectangle that covers no cell cannot lie inside the grid either.
    if (info.rect.isEmpty() || !QRect(0, 0, m_rows, m_columns).contains(info.rect))
        return RENDER_WIDGET_INVALID_ARGUMENT;
    for (const auto& square : m_squares)
        if (info.pWidget && square.pWidget == info.pWidget)
            return RENDER_WIDGET_SUCCESS;
    for (const auto& square : m_squares)
        if (square.rect.intersects(info.rect))
            return RENDER_WIDGET_INVALID_ARGUMENT;
    m_squares.append(info);
    UpdateLayout();
    return RENDER_WIDGET_SUCCESS;
}

int MultiSquareWidgetFrame::RemoveSquareWidget(QWidget* pWidget)
{
    if (!pWidget)
        return RENDER_WIDGET_INVALID_ARGUMENT;
    for (int i = 0; i < m_squares.size(); ++i) {
        if (m_squares[i].pWidget == pWidget) {
            m_squares.removeAt(i);
            UpdateLayout();
            return RENDER_WIDGET_SUCCESS;
        }
    }
    return RENDER_WIDGET_INVALID_ARGUMENT;
}

void MultiSquareWidgetFrame::ClearSquareWidgets()
{
    m_squares.clear();
    UpdateLayout();
}

QWidget* MultiSquareWidgetFrame::GetWidgetByID(int nID) const
{
    for (const auto& square : m_squares)
        if (square.nID == nID)
            return square.pWidget;
    return nullptr;
}

QWidget* MultiSquareWidgetFrame::GetFocusedWidget() const
{
    for (const auto& cell : m_cells)
        if (cell.focused)
            return cell.client;
    return nullptr;
}

void MultiSquareWidgetFrame::SetEditState(bool bEdit)
{
    m_editState = bEdit;
}

void MultiSquareWidgetFrame::SetBtnIcon(int nBtnType, const QStringList& icons)
{
    for (auto* toolBar : m_toolBars)
        toolBar->SetBtnIcon(nBtnType, icons);
}

void MultiSquareWidgetFrame::SetBtnVisible(int nID, int nBtnType, bool bVisible)
{
    if (auto* toolBar = ToolBarOf(nID))
        toolBar->SetBtnVisible(nBtnType, bVisible);
}

void MultiSquareWidgetFrame::SetToolBarTitle(int nID, const QString& title)
{
    if (auto* toolBar = ToolBarOf(nID))
        toolBar->SetTitle(title);
}

void MultiSquareWidgetFrame::SetToolBarVisible(int nID, bool bVisible)
{
    if (auto* toolBar = ToolBarOf(nID))
        toolBar->setVisible(bVisible);
}

SquareWidgetToolBar* MultiSquareWidgetFrame::ToolBarOf(int nID) const
{
    for (auto* toolBar : m_toolBars)
        if (toolBar->GetID() == nID)
            return toolBar;
    return nullptr;
}

void MultiSquareWidgetFrame::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    for (auto& cell : m_cells) {
        if (!cell.container)
            continue;
        const bool hit = cell.container->geometry().contains(event->pos());
        if (!m_editState)
            cell.focused = hit;
        else if (hit)
            cell.focused = !cell.focused;
    }
    for (const auto& cell : m_cells)
        cell.container->setStyleSheet(QString::fromLatin1(cell.focused ? kFocusedCellStyle : kCellStyle));
}

void MultiSquareWidgetFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    // Ids first: a receiver may change the squares.
    QList<int> hits;
    for (const auto& cell : m_cells)
        if (cell.container && cell.container->geometry().contains(event->pos()))
            hits.append(cell.id);
    for (int id : hits)
        emit SigMouseDoubleClicked(id);
}

void MultiSquareWidgetFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Not hidden rather than visible: the first resize arrives before the show.
    for (const auto& cell : m_cells) {
        if (cell.toolBar->isHidden())
            continue;
        cell.toolBar->setGeometry(0, 0, cell.container->width(), kToolBarHeight);
        cell.toolBar->raise();
    }
}

void MultiSquareWidgetFrame::AddPooledCell()
{
    auto* container = new QWidget(this);
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(kCellMargin, kCellMargin, kCellMargin, kCellMargin);
    auto* toolBar = new SquareWidgetToolBar(container);
    toolBar->setGeometry(0, 0, container->width(), kToolBarHeight);
    connect(toolBar, &SquareWidgetToolBar::SigBtnClicked, this, &MultiSquareWidgetFrame::SigBtnClicked);
    container->setObjectName(QStringLiteral("SingleSquareWidget"));
    container->setStyleSheet(QString::fromLatin1(kCellStyle));
    m_containers.append(container);
    m_cellLayouts.append(layout);
    m_toolBars.append(toolBar);
}

void MultiSquareWidgetFrame::UpdateLayout()
{
    if (!m_grid)
        return;
    // Client widgets leave their cells' layouts; they stay children of the
    // cells until a square shows them again.
    for (auto* layout : m_cellLayouts) {
        while (layout->count() > 0) {
            std::unique_ptr<QLayoutItem> item(layout->takeAt(0));
        }
    }
    for (auto* container : m_containers)
        m_grid->removeWidget(container);

    // Squares first, in the order they were set, then every free cell row by row.
    QList<QRect> rects;
    for (const auto& square : m_squares)
        rects.append(square.rect);
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < m_columns; ++j) {
            const QRect cell(i, j, 1, 1);
            bool free = true;
            for (const QRect& taken : rects)
                free = free && !taken.intersects(cell);
            if (free)
                rects.append(cell);
        }
    }
    while (m_containers.size() < rects.size())
        AddPooledCell();
    for (int k = 0; k < m_containers.size(); ++k) {
        m_containers[k]->hide();
        m_toolBars[k]->hide();
    }
    m_cells.clear();

    for (int k = 0; k < rects.size(); ++k) {
        CellEntry cell;
        cell.container = m_containers[k];
        cell.toolBar = m_toolBars[k];
        cell.rect = rects[k];
        if (k < m_squares.size()) {
            cell.id = m_squares[k].nID;
            cell.client = m_squares[k].pWidget;
            if (cell.client)
                m_cellLayouts[k]->addWidget(cell.client);
        }
        m_grid->addWidget(cell.container, cell.rect.x(), cell.rect.y(), cell.rect.width(), cell.rect.height());
        cell.container->show();
        cell.toolBar->SetID(cell.id);
        m_cells.append(cell);
    }
}
