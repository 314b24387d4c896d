#pragma once
// The four columns of a log table over its data: "No.", "Type", "Time" and
// "Event" (the event's whole text is also its tooltip). GUI thread only; the
// data is read only while its update thread is stopped or after it ended.
#include <QAbstractTableModel>
#include <QStringList>

class LogTableData;

class LogTableViewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColumnIndex = 0, ColumnType, ColumnTime, ColumnEvent, ColumnCount };

    // data: the view's, not owned.
    LogTableViewModel(LogTableData* data, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void retranslateHeader();
    // Empties the data (its thread stopped).
    void clearData();
    // Forgets the data before it goes.
    void detachData();
    // The shown rows become the data's newest window.
    void refreshData();
    // Ascending keeps the reply's order, descending reverses it.
    void sortData(bool ascending);

private:
    LogTableData* m_data;
    QStringList m_header;
};
