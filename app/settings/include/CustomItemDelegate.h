#pragma once
// Creates the row editors of the output format table: the row buttons in
// the Edit column and the line edit of a custom text in the Data column.
// The view says what the next editor shows before it opens it.
#include <QStyledItemDelegate>

#include "TqLoControlInterface.h"

class CustomItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CustomItemDelegate(QObject* parent = nullptr);

    // What the next editor of the Edit column, or of the Data column, shows.
    void PrepareButtons(bool showEdit) { m_showEdit = showEdit; }
    void PrepareCustomText(const TqLoControlInterface::FormatParam& item) { m_customItem = item; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The editors show what the view handed them; the model pushes nothing.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void clickEdit(int row);
    void clickDelete(int row);

private:
    bool m_showEdit = false;
    TqLoControlInterface::FormatParam m_customItem;
};
