#include "LogTableViewModel.h"

#include <QCoreApplication>

#include "LogTableData.h"

namespace {
// The logs' types come in English from their readers (the camera's and the
// software log's words); the table shows them in the language of the page,
// as the type filters do.
const char* const kLogTypeTexts[] = {
    QT_TRANSLATE_NOOP("LogTableViewModel", "Info"),  QT_TRANSLATE_NOOP("LogTableViewModel", "Warning"),
    QT_TRANSLATE_NOOP("LogTableViewModel", "Error"), QT_TRANSLATE_NOOP("LogTableViewModel", "Track"),
    QT_TRANSLATE_NOOP("LogTableViewModel", "Debug"), QT_TRANSLATE_NOOP("LogTableViewModel", "Information"),
    QT_TRANSLATE_NOOP("LogTableViewModel", "Alarm"), QT_TRANSLATE_NOOP("LogTableViewModel", "Fatal")};
} // namespace

LogTableViewModel::LogTableViewModel(LogTableData* data, QObject* parent) : QAbstractTableModel(parent), m_data(data)
{
    retranslateHeader();
}

int LogTableViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_data ? 0 : m_data->count();
}

int LogTableViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_header.size();
}

QModelIndex LogTableViewModel::index(int row, int column, const QModelIndex& parent) const
{
    LogTableItem* item = m_data && !parent.isValid() && column >= 0 && column < m_header.size()
                             ? m_data->itemAt(row)
                             : nullptr;
    return item ? createIndex(row, column, item) : QAbstractTableModel::index(row, column, parent);
}

QVariant LogTableViewModel::data(const QModelIndex& index, int role) const
{
    const auto* item = index.isValid() ? static_cast<const LogTableItem*>(index.internalPointer()) : nullptr;
    if (!item)
        return QVariant();
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ColumnIndex:
            return item->index;
        case ColumnType:
            for (const char* text : kLogTypeTexts)
                if (item->type == QLatin1String(text))
                    return tr(text);
            return item->type;
        case ColumnTime:
            return item->time;
        case ColumnEvent:
            return item->content;
        default:
            return QVariant();
        }
    }
    if (role == Qt::ToolTipRole && index.column() == ColumnEvent)
        return item->content;
    return QVariant();
}

QVariant LogTableViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    return section >= 0 && section < m_header.size() ? QVariant(m_header.at(section)) : QVariant();
}

Qt::ItemFlags LogTableViewModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index);
}

void LogTableViewModel::retranslateHeader()
{
    m_header.clear();
    m_header << tr("No.") << tr("Type") << tr("Time") << tr("Event");
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void LogTableViewModel::clearData()
{
    if (!m_data)
        return;
    beginResetModel();
    m_data->clear();
    endResetModel();
}

void LogTableViewModel::detachData()
{
    beginResetModel();
    m_data = nullptr;
    endResetModel();
}

void LogTableViewModel::refreshData()
{
    if (!m_data)
        return;
    beginResetModel();
    m_data->resort();
    endResetModel();
}

void LogTableViewModel::sortData(bool ascending)
{
    if (!m_data)
        return;
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    m_data->setSortAscending(ascending);
    // The current and selected rows follow their items.
    QModelIndexList after;
    for (const QModelIndex& old : before) {
        const auto* item = static_cast<const LogTableItem*>(old.internalPointer());
        const int row = item ? m_data->indexOf(item) : -1;
        after << (row < 0 ? QModelIndex() : createIndex(row, old.column(), old.internalPointer()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}
