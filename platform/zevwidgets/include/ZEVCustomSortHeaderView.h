#pragma once
// Table header whose enabled columns sort: a click on one reports the column
// and the new direction (the first click ascending, then alternating).
#include <QHeaderView>
#include <QSet>

class ZEVCustomSortHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit ZEVCustomSortHeaderView(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    void setSortEnabled(int column, bool enable);
    bool isSortEnabled(int column) const { return m_enabled.contains(column); }
    int sortColumn() const { return m_column; }
    bool sortAscending() const { return m_ascending; }

signals:
    void SigSortByColumn(int column, bool ascending);

private:
    void onSectionClicked(int column);

    QSet<int> m_enabled;
    int m_column = -1;
    bool m_ascending = true;
};
