#pragma once
// A floating 616 x 512 view of one thumbnail: dragged with a mouse button
// held, hidden by a double click.
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QLabel;

class TqLoImgPreviewWidget : public QWidget
{
public:
    static constexpr int kWidth = 616;
    static constexpr int kHeight = 512;

    explicit TqLoImgPreviewWidget(QWidget* parent = nullptr);

    // Shown stretched to the view's size; the original size is remembered.
    void SetPixmap(const QPixmap& pixmap);
    QSize OriginalSize() const { return m_originalSize; }
    QPixmap Shown() const { return m_shown; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLabel* m_label;
    QPixmap m_shown;
    QSize m_originalSize;
    QPoint m_pressOffset;
};
