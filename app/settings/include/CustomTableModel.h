#pragma once
// The rows of the output format list while its editor is open: single items
// and arrays in one key space (row positions 0 to n-1), shown in the
// columns Index, Data, Separator and Edit.
#include <QAbstractTableModel>
#include <QStringList>

#include "TqLoControlInterface.h"

class CustomTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using FormatParam = TqLoControlInterface::FormatParam;
    using FormatArrayParam = TqLoControlInterface::FormatArrayParam;
    using FormatEditList = TqLoControlInterface::FormatEditList;

    enum Column { COLUMN_INDEX = 0, COLUMN_DATA = 1, COLUMN_SEPARATOR = 2, COLUMN_EDIT = 3 };

    explicit CustomTableModel(QObject* parent = nullptr);
    ~CustomTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Appends at position n.
    void AddItem(const FormatParam& item);
    void AddItem(const FormatArrayParam& array);
    void Clear();
    FormatEditList GetItems() const { return m_list; }
    void SetItems(const FormatEditList& list);
    // Replace one entry in place; the view is not told.
    void UpdateItem(int row, const FormatParam& item);
    void UpdateArray(int row, const FormatArrayParam& array);
    // Removes the row and closes the gap, keeping the order.
    void RemoveItem(int row);
    // Every single item but the line-end symbols and every array take the
    // separator; the items inside arrays keep theirs.
    void SetSeparator(const QString& separator);
    void InitHeaders();

    // A "\r" or "\r\n" symbol item.
    static bool IsSymbolItem(const FormatParam& item);
    // A status item: its OK and NG output values can be edited.
    static bool IsStatusItem(const FormatParam& item);

signals:
    // First thing in the destructor.
    void dispose();

private:
    QString DataText(int row) const;
    QString SeparatorText(int row) const;
    void Renumber();

    FormatEditList m_list;
    QStringList m_headers;
};
