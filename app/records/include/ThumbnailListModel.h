#pragma once
// The list model both thumbnail lists share over their item store. Rows are
// the store's visible list; the delegate and the view read each row's item
// through the index's internal pointer, so the model offers no roles.
// Changes reach the view as model resets; each does nothing without a store,
// except Detach.
#include <QAbstractListModel>

template <typename Store>
class ThumbnailListModel : public QAbstractListModel
{
public:
    ThumbnailListModel(Store* store, QObject* parent) : QAbstractListModel(parent), m_store(store) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() || !m_store ? 0 : m_store->VisibleCount();
    }
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        auto* item = m_store && !parent.isValid() && column == 0 ? m_store->ItemAt(row) : nullptr;
        return item ? createIndex(row, column, item) : QAbstractListModel::index(row, column, parent);
    }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }

    void ClearImages() { Reset([this] { m_store->Clear(); }); }
    // Shows what the last pass collected.
    void Refresh() { Reset([this] { m_store->Publish(); }); }
    void Detach()
    {
        beginResetModel();
        m_store = nullptr;
        endResetModel();
    }

protected:
    // Runs a change of the store inside a model reset.
    template <typename Change>
    void Reset(Change change)
    {
        if (!m_store)
            return;
        beginResetModel();
        change();
        endResetModel();
    }

    Store* m_store;
};
