#pragma once
// A row of segments of which exactly one is checked. checkedChanged reports
// the user's choice; cSetCheckIndex emits nothing.
#include <QStringList>

#include "ZEVCustomWidget.h"

class ZEVCustomSwitchButton : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit ZEVCustomSwitchButton(QWidget* parent = nullptr, int mode = 0);

    void cSetButtonNames(const QStringList& names);
    // New texts; the checked index stays while it still names a segment.
    void cRenameButtons(const QStringList& names);
    QStringList cButtonNames() const { return m_names; }
    void cSetCheckIndex(int index);
    int cCheckedIndex() const { return m_checked; }

    QSize sizeHint() const override;

signals:
    void checkedChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect segment(int index) const;

    int m_mode;
    QStringList m_names;
    int m_checked = -1;
};
