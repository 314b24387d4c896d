#pragma once
// Table header whose enabled columns sort: a click on one reports the column
// and the new direction (the first click takes the column's rule, ascending
// unless set otherwise, then alternating).
#include <QHeaderView>
#include <QMap>
#include <QSet>

class ZEVCustomSortHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit ZEVCustomSortHeaderView(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    void setSortEnabled(int column, bool enable);
    void enableSort(int column, bool enable) { setSortEnabled(column, enable); }
    // The direction the column's next first click reports.
    void setSortRule(int column, bool ascending);
    // Shows the sort indicator on the column, in its current direction.
    void showSortIcon(int column);
    bool isSortEnabled(int column) const { return m_enabled.contains(column); }
    int sortColumn() const { return m_column; }
    bool sortAscending() const { return m_ascending; }

signals:
    void SigSortByColumn(int column, bool ascending);

private:
    void onSectionClicked(int column);

    QSet<int> m_enabled;
    QMap<int, bool> m_rules; // column -> direction of its first click
    int m_column = -1;
    bool m_ascending = true;
};
