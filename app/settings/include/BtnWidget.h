#pragma once
// The delete button and, on rows that can be edited, the edit button of
// one row of the output format table.
#include <QWidget>

class ZEVCustomPushButton;

class BtnWidget : public QWidget
{
    Q_OBJECT
public:
    BtnWidget(int row, bool showEdit, QWidget* parent = nullptr);

    int Row() const { return m_row; }
    ZEVCustomPushButton* EditButton() const { return m_editButton; }
    ZEVCustomPushButton* DeleteButton() const { return m_deleteButton; }

signals:
    void clickEdit(int row);
    void clickDelete(int row);

public slots:
    void onEditClick();
    void onDeleteClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();

    int m_row;
    bool m_showEdit;
    ZEVCustomPushButton* m_editButton;
    ZEVCustomPushButton* m_deleteButton;
};
