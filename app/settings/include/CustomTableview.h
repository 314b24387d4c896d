#pragma once
// The output format editor's table: holds the list while the editor is
// open, opens the row editors itself, deletes rows by their button or the
// Delete key, moves a row by pressing it and releasing on another, and
// takes a typed custom text as a new item.
#include <QTableView>

#include "TqLoControlInterface.h"

class CustomItemDelegate;
class CustomTableModel;

class CustomTableview : public QTableView
{
    Q_OBJECT
public:
    using FormatParam = TqLoControlInterface::FormatParam;
    using FormatArrayParam = TqLoControlInterface::FormatArrayParam;
    using FormatEditList = TqLoControlInterface::FormatEditList;

    explicit CustomTableview(QWidget* parent = nullptr);

    // Appends a row and opens its editors.
    void AddItem(const FormatParam& item);
    void AddItem(const FormatArrayParam& array);
    void Clear();
    void GetItems(FormatEditList* out) const;
    void SetItems(const FormatEditList& list);
    void UpdateItem(int row, const FormatParam& item);
    void UpdateArray(int row, const FormatArrayParam& array);
    void SetSeparator(const QString& separator);
    void RetranslateUi();

    CustomTableModel* Model() const { return m_model; }

signals:
    // A delete or a move changed the rows.
    void sigUpdatePrompt();
    void clickEdit(int row);

public slots:
    void onModelDispose();
    void onDeleteItem(int nIndex);
    void OnCustomSymChanged();

protected:
    // A row as high as its wrapped texts need.
    int sizeHintForRow(int row) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InitUi();
    void SetColumnWidths();
    void OpenButtons(int row, bool showEdit);
    void OpenCustomEditor(int row, const FormatParam& item);
    void OpenRowEditors();
    void MoveRow(int from, int to);

    CustomTableModel* m_model = nullptr;
    CustomItemDelegate* m_delegate = nullptr;
    int m_pressedRow = -1;
    bool m_dragging = false;
};
