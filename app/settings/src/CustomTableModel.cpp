#include "CustomTableModel.h"

#include <algorithm>

#include "ZevTools.h"

namespace {
const QString kStatusOutput = QStringLiteral("SINGLE_param_status_string");
const QString kCarriageReturn = QStringLiteral("\\r");
const QString kLineEnd = QStringLiteral("\\r\\n");

bool EnglishTexts()
{
    return TQRInterface::language() == QLatin1String("ENG");
}

QString ShownText(const TqLoControlInterface::FormatParam& item, bool english)
{
    return english ? item.showValueEn : item.showValueCn;
}
} // namespace

CustomTableModel::CustomTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    InitHeaders();
}

CustomTableModel::~CustomTableModel()
{
    emit dispose();
}

int CustomTableModel::rowCount(const QModelIndex&) const
{
    return m_list.params.size() + m_list.arrayParams.size();
}

int CustomTableModel::columnCount(const QModelIndex&) const
{
    return m_headers.size();
}

QVariant CustomTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return index.column() == COLUMN_DATA ? QVariant() : QVariant(int(Qt::AlignCenter));
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    switch (index.column()) {
    case COLUMN_INDEX:
        return QString::number(index.row() + 1);
    case COLUMN_DATA:
        return DataText(index.row());
    case COLUMN_SEPARATOR:
        return SeparatorText(index.row());
    default:
        return QVariant();
    }
}

QVariant CustomTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
        return QVariant();
    return m_headers.at(section);
}

Qt::ItemFlags CustomTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index);
}

QString CustomTableModel::DataText(int row) const
{
    const bool english = EnglishTexts();
    if (m_list.params.contains(row))
        return ShownText(m_list.params.value(row), english);
    if (!m_list.arrayParams.contains(row))
        return QString();
    QString text = tr("Array:");
    for (const FormatParam& item : m_list.arrayParams.value(row).items)
        text += ShownText(item, english) + item.separator;
    return text;
}

QString CustomTableModel::SeparatorText(int row) const
{
    if (m_list.params.contains(row))
        return m_list.params.value(row).separator;
    return m_list.arrayParams.value(row).separator;
}

void CustomTableModel::AddItem(const FormatParam& item)
{
    const int n = rowCount();
    beginInsertRows(QModelIndex(), n, n);
    m_list.params.insert(n, item);
    endInsertRows();
}

void CustomTableModel::AddItem(const FormatArrayParam& array)
{
    const int n = rowCount();
    beginInsertRows(QModelIndex(), n, n);
    // The array's items are numbered afresh from 0, in their order.
    FormatArrayParam stored;
    stored.separator = array.separator;
    int key = 0;
    for (const FormatParam& item : array.items)
        stored.items.insert(key++, item);
    m_list.arrayParams.insert(n, stored);
    endInsertRows();
}

void CustomTableModel::Clear()
{
    SetItems(FormatEditList());
}

void CustomTableModel::SetItems(const FormatEditList& list)
{
    beginResetModel();
    m_list = list;
    endResetModel();
}

void CustomTableModel::UpdateItem(int row, const FormatParam& item)
{
    if (m_list.params.contains(row))
        m_list.params[row] = item;
}

void CustomTableModel::UpdateArray(int row, const FormatArrayParam& array)
{
    if (m_list.arrayParams.contains(row))
        m_list.arrayParams[row] = array;
}

void CustomTableModel::RemoveItem(int row)
{
    beginResetModel();
    if (m_list.params.remove(row) == 0)
        m_list.arrayParams.remove(row);
    Renumber();
    endResetModel();
}

void CustomTableModel::Renumber()
{
    const int n = rowCount();
    for (int p = 0; p < n; ++p) {
        if (m_list.params.contains(p) || m_list.arrayParams.contains(p))
            continue;
        // The entry with the smallest key above p moves down, in its own map.
        const auto single = m_list.params.upperBound(p);
        const auto array = m_list.arrayParams.upperBound(p);
        const bool takeSingle = single != m_list.params.end()
                                && (array == m_list.arrayParams.end() || single.key() < array.key());
        if (takeSingle) {
            const FormatParam item = single.value();
            m_list.params.erase(single);
            m_list.params.insert(p, item);
        } else if (array != m_list.arrayParams.end()) {
            const FormatArrayParam item = array.value();
            m_list.arrayParams.erase(array);
            m_list.arrayParams.insert(p, item);
        }
    }
}

void CustomTableModel::SetSeparator(const QString& separator)
{
    for (auto it = m_list.params.begin(); it != m_list.params.end(); ++it)
        if (!IsSymbolItem(it.value()))
            it->separator = separator;
    for (auto it = m_list.arrayParams.begin(); it != m_list.arrayParams.end(); ++it)
        it->separator = separator;
}

void CustomTableModel::InitHeaders()
{
    m_headers = QStringList{tr("Index"), tr("Data"), tr("Separator"), tr("Edit")};
    emit headerDataChanged(Qt::Horizontal, 0, m_headers.size() - 1);
}

bool CustomTableModel::IsSymbolItem(const FormatParam& item)
{
    for (const QString& shown : {item.showValueEn, item.showValueCn})
        if (shown == kCarriageReturn || shown == kLineEnd)
            return true;
    return false;
}

bool CustomTableModel::IsStatusItem(const FormatParam& item)
{
    return item.paramValue.contains(kStatusOutput);
}
