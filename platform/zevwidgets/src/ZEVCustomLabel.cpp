#include "ZEVCustomLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>

#include <memory>

ZEVCustomLabel::ZEVCustomLabel(QWidget* parent, int style)
    : ZEVCustomLabel(QString(), parent, style)
{
}

ZEVCustomLabel::ZEVCustomLabel(const QString& text, QWidget* parent, int style)
    : ZEVCustomLabel(text, parent, style, StartHeld)
{
    // Applied once the label is one: from the base's constructor its style
    // would be looked up as a plain QLabel's, and a label with no value of
    // its own would miss its described font and colours until restyled.
    cReleaseApply();
}

ZEVCustomLabel::ZEVCustomLabel(const QString& text, QWidget* parent, int style, StartHeldTag)
    : QLabel(text, parent),
      ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    setAttribute(Qt::WA_Hover, false);
}

bool ZEVCustomLabel::event(QEvent* event)
{
    cWidgetEvent(event);
    return QLabel::event(event);
}

ZEVCustomLabel* ZEVCustomLabel::cCreate(QWidget* parent, const std::function<void(ZEVCustomLabel&)>& setValues,
                                        int style)
{
    std::unique_ptr<ZEVCustomLabel> label(new ZEVCustomLabel(QString(), parent, style, StartHeld));
    setValues(*label);
    label->cReleaseApply();
    return label.release();
}

void ZEVCustomLabel::cDisplayElidedText(const QString& text, Qt::TextElideMode mode)
{
    m_fullText = text;
    m_elideMode = mode;
    m_elided = true;
    updateElided();
}

void ZEVCustomLabel::updateElided()
{
    if (!m_elided)
        return;
    const QFont& current = font();
    const int width = contentsRect().width() - 2 * margin() - 2 * indent() * (indent() > 0);
    const bool measured = m_measuredText == m_fullText && m_measuredFont == current;
    // Shown already, unless the text was set past this call since.
    if (measured && width == m_shownWidth && m_elideMode == m_shownMode && text() == m_shownText)
        return;
    const QFontMetrics fm(current);
    if (!measured) {
        m_measuredAdvance = fm.horizontalAdvance(m_fullText);
        m_measuredText = m_fullText;
        m_measuredFont = current;
    }
    // elidedText cuts a text that fits exactly, so ask first.
    m_shownText = m_measuredAdvance <= width ? m_fullText : fm.elidedText(m_fullText, m_elideMode, qMax(0, width));
    m_shownWidth = width;
    m_shownMode = m_elideMode;
    setText(m_shownText);
}

void ZEVCustomLabel::paintEvent(QPaintEvent* event)
{
    {
        QStyleOption opt;
        opt.initFrom(this);
        QPainter p(this);
        cDrawFrame(&p, rect(), cItemStatus(&opt));
        if (cDrawContent(&p, &opt))
            return;
    }
    QLabel::paintEvent(event);
}

void ZEVCustomLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateElided();
}

void ZEVCustomLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateElided();
}
