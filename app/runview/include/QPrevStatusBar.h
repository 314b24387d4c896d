#pragma once
// The black strip under the preview: process times of the last result on
// the left, the image position under the cursor and the colour of the
// screen pixel there on the right. It shows only what it is given.
#include <QWidget>

class ZEVCustomLabel;

class QPrevStatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit QPrevStatusBar(QWidget* parent = nullptr);

    // A negative time shows "--".
    void SetTotalCost(int milliseconds);
    void SetAlgorithmCost(int milliseconds);
    void SetToolCost(int milliseconds);
    // Always the number, also a negative one.
    void SetBaseImageCost(int milliseconds);
    void SetPositionText(const QString& text);
    void SetRGB(int red, int green, int blue);

    // The six texts, left to right.
    QStringList Texts() const;

private:
    ZEVCustomLabel* MakeLabel(Qt::Alignment alignment);

    ZEVCustomLabel* m_totalCost = nullptr;
    ZEVCustomLabel* m_algorithmCost = nullptr;
    ZEVCustomLabel* m_toolCost = nullptr;
    ZEVCustomLabel* m_baseImageCost = nullptr;
    ZEVCustomLabel* m_position = nullptr;
    ZEVCustomLabel* m_color = nullptr;
};
