#pragma once
// A layout that places its items left to right and wraps them into rows,
// its height following its width.
#include <QLayout>
#include <QList>
#include <QStyle>

class QFlowLayout : public QLayout
{
public:
    explicit QFlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    QFlowLayout(QWidget* parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~QFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // A negative spacing asks the parent.
    int HorizontalSpacing() const;
    int VerticalSpacing() const;

private:
    // Places the items in rect (or only measures); returns the height used.
    int ArrangeItems(const QRect& rect, bool bTestOnly) const;
    int SpacingFromParent(QStyle::PixelMetric metric) const;

    QList<QLayoutItem*> m_items;
    int m_hSpacing;
    int m_vSpacing;
};
