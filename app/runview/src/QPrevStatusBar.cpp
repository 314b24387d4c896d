#include "QPrevStatusBar.h"

#include <QHBoxLayout>

#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"

QPrevStatusBar::QPrevStatusBar(QWidget* parent) : QWidget(parent)
{
    QPalette black = palette();
    black.setBrush(QPalette::Window, QColor(QStringLiteral("#000000")));
    setPalette(black);
    setAutoFillBackground(true);

    const Qt::Alignment centred = Qt::AlignCenter;
    m_totalCost = MakeLabel(centred);
    m_algorithmCost = MakeLabel(centred);
    m_toolCost = MakeLabel(centred);
    m_baseImageCost = MakeLabel(centred);
    m_position = MakeLabel(Qt::AlignRight | Qt::AlignVCenter);
    m_color = MakeLabel(Qt::AlignLeft | Qt::AlignVCenter);
    m_totalCost->setText(tr("Total Cost: --ms"));
    m_algorithmCost->setText(tr("Algorithm Cost: --ms"));
    m_toolCost->setText(tr("Tool Cost: --ms"));
    m_baseImageCost->setText(tr("BaseImage Cost: --ms"));
    m_position->setText(tr("X: -- Y: --"));
    m_color->setText(QStringLiteral("R: --  G: --  B: --"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(12);
    for (ZEVCustomLabel* cost : {m_totalCost, m_algorithmCost, m_toolCost, m_baseImageCost})
        layout->addWidget(cost);
    layout->addStretch();
    layout->addWidget(m_position);
    layout->addWidget(m_color);
    setFixedHeight(30);
    setMinimumHeight(30);
}

ZEVCustomLabel* QPrevStatusBar::MakeLabel(Qt::Alignment alignment)
{
    auto* label = new ZEVCustomLabel(this);
    label->cSetFontSize(13, 0);
    label->cSetFontColor(QStringLiteral("#D7D9DB"), 0);
    label->cSetBorderColor(QStringLiteral("#87888A"), ZEVCustom::EdgeTop, 0);
    label->setFixedHeight(25);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setAlignment(alignment);
    return label;
}

void QPrevStatusBar::SetTotalCost(int milliseconds)
{
    if (m_totalCost)
        m_totalCost->setText(milliseconds < 0 ? tr("Total Cost: --ms") : tr("Total Cost: %1ms").arg(milliseconds));
}

void QPrevStatusBar::SetAlgorithmCost(int milliseconds)
{
    if (m_algorithmCost)
        m_algorithmCost->setText(milliseconds < 0 ? tr("Algorithm Cost: --ms")
                                                  : tr("Algorithm Cost: %1ms").arg(milliseconds));
}

void QPrevStatusBar::SetToolCost(int milliseconds)
{
    if (m_toolCost)
        m_toolCost->setText(milliseconds < 0 ? tr("Tool Cost: --ms") : tr("Tool Cost: %1ms").arg(milliseconds));
}

void QPrevStatusBar::SetBaseImageCost(int milliseconds)
{
    if (m_baseImageCost)
        m_baseImageCost->setText(tr("BaseImage Cost:%1ms").arg(milliseconds));
}

void QPrevStatusBar::SetPositionText(const QString& text)
{
    if (m_position)
        m_position->setText(text);
}

void QPrevStatusBar::SetRGB(int red, int green, int blue)
{
    if (m_color)
        m_color->setText(QStringLiteral("R: %1 G: %2 B: %3").arg(red).arg(green).arg(blue));
}

QStringList QPrevStatusBar::Texts() const
{
    QStringList texts;
    for (const ZEVCustomLabel* label : {m_totalCost, m_algorithmCost, m_toolCost, m_baseImageCost, m_position, m_color})
        texts << label->text();
    return texts;
}
