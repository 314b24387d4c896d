#pragma once
#include <QTableWidget>

#include "ZEVCustomObject.h"

class ZEVCustomTableWidget : public QTableWidget, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomTableWidget(QWidget* parent = nullptr, int style = 0);
    ZEVCustomTableWidget(int rows, int columns, QWidget* parent = nullptr, int style = 0);

    // On: when the user resizes a column, the last other column takes up the
    // difference, so the columns keep filling the table's width.
    void connetSectionResized(bool enable);
    bool cSectionResizeConnected() const { return m_sectionResize; }

protected:
    bool event(QEvent* event) override;

private:
    void onSectionResized(int column, int oldSize, int newSize);

    QMetaObject::Connection m_sectionResizeConnection;
    bool m_sectionResize = false;
    bool m_adjusting = false;
};
