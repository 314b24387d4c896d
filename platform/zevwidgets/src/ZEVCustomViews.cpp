// Item views, the menu and the separator line.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMap>

#include "ZEVCustomLineWidget.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomSortHeaderView.h"
#include "ZEVCustomTableWidget.h"

#include <QHeaderView>
#include "ZEVCustomTreeWidget.h"

ZEVCustomListWidget::ZEVCustomListWidget(QWidget* parent, int style)
    : QListWidget(parent), ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    cSetRendering(StyleSheetRendering);
    cReleaseApply();
}

bool ZEVCustomListWidget::event(QEvent* event)
{
    cWidgetEvent(event);
    return QListWidget::event(event);
}

ZEVCustomTableWidget::ZEVCustomTableWidget(QWidget* parent, int style)
    : QTableWidget(parent), ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    cSetRendering(StyleSheetRendering);
    cReleaseApply();
}

ZEVCustomTableWidget::ZEVCustomTableWidget(int rows, int columns, QWidget* parent, int style)
    : ZEVCustomTableWidget(parent, style)
{
    setRowCount(rows);
    setColumnCount(columns);
}

bool ZEVCustomTableWidget::event(QEvent* event)
{
    cWidgetEvent(event);
    return QTableWidget::event(event);
}

void ZEVCustomTableWidget::connetSectionResized(bool enable)
{
    if (enable == m_sectionResize)
        return;
    m_sectionResize = enable;
    if (enable)
        m_sectionResizeConnection =
            connect(horizontalHeader(), &QHeaderView::sectionResized, this, &ZEVCustomTableWidget::onSectionResized);
    else
        disconnect(m_sectionResizeConnection);
}

void ZEVCustomTableWidget::onSectionResized(int column, int oldSize, int newSize)
{
    if (m_adjusting)
        return;
    QHeaderView* header = horizontalHeader();
    int last = -1;
    for (int visual = header->count() - 1; visual >= 0 && last < 0; --visual) {
        const int logical = header->logicalIndex(visual);
        if (logical != column && !header->isSectionHidden(logical))
            last = logical;
    }
    if (last < 0)
        return;
    m_adjusting = true;
    header->resizeSection(last, qMax(header->minimumSectionSize(), header->sectionSize(last) - (newSize - oldSize)));
    m_adjusting = false;
}

ZEVCustomTreeWidget::ZEVCustomTreeWidget(QWidget* parent)
    : QTreeWidget(parent), ZEVCustomQssHelper(this)
{
}

bool ZEVCustomTreeWidget::event(QEvent* event)
{
    cWidgetEvent(event);
    return QTreeWidget::event(event);
}

bool ZEVCustomTreeWidget::isItemEnableCopy(const QModelIndex&) const
{
    return true;
}

QString ZEVCustomTreeWidget::copyText() const
{
    // Rows in view order (parent chain, then row), columns left to right.
    QMap<QString, QMap<int, QString>> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (!isItemEnableCopy(index))
            continue;
        QString key;
        for (QModelIndex i = index; i.isValid(); i = i.parent())
            key.prepend(QStringLiteral("%1.").arg(i.row(), 8, 10, QLatin1Char('0')));
        rows[key].insert(index.column(), index.data(Qt::DisplayRole).toString());
    }
    QStringList lines;
    for (const auto& row : rows)
        lines << QStringList(row.values()).join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n'));
}

void ZEVCustomTreeWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_copy && event == QKeySequence::Copy) {
        const QString text = copyText();
        if (!text.isEmpty())
            QApplication::clipboard()->setText(text);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

ZEVCustomSortHeaderView::ZEVCustomSortHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionClicked, this, &ZEVCustomSortHeaderView::onSectionClicked);
}

void ZEVCustomSortHeaderView::setSortEnabled(int column, bool enable)
{
    if (enable)
        m_enabled.insert(column);
    else
        m_enabled.remove(column);
}

void ZEVCustomSortHeaderView::setSortRule(int column, bool ascending)
{
    m_rules[column] = ascending;
    if (column == m_column)
        m_column = -1; // the next click starts from the rule
}

void ZEVCustomSortHeaderView::showSortIcon(int column)
{
    // Before any click the rows stand in their own order: shown as ascending.
    const bool ascending = column == m_column ? m_ascending : true;
    setSortIndicatorShown(true);
    setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ZEVCustomSortHeaderView::onSectionClicked(int column)
{
    if (!m_enabled.contains(column))
        return;
    m_ascending = column == m_column ? !m_ascending : m_rules.value(column, true);
    m_column = column;
    setSortIndicatorShown(true);
    setSortIndicator(column, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    emit SigSortByColumn(column, m_ascending);
}

ZEVCustomMenu::ZEVCustomMenu(QWidget* parent, int style)
    : QMenu(parent), ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    cSetRendering(StyleSheetRendering);
    cSetPressedPseudoState(QStringLiteral(":selected"));
    cReleaseApply();
}

ZEVCustomMenu::ZEVCustomMenu(const QString& title, QWidget* parent, int style)
    : ZEVCustomMenu(parent, style)
{
    setTitle(title);
}

bool ZEVCustomMenu::event(QEvent* event)
{
    cWidgetEvent(event);
    return QMenu::event(event);
}

ZEVCustomLineWidget::ZEVCustomLineWidget(QWidget* parent, int type)
    : ZEVCustomWidget(parent)
{
    cSetLineType(type);
}

void ZEVCustomLineWidget::cSetLineType(int type)
{
    m_type = type == VerticalLine ? VerticalLine : HorizontalLine;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (m_type == VerticalLine) {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}
