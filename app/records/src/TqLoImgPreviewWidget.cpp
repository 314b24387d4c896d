#include "TqLoImgPreviewWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

TqLoImgPreviewWidget::TqLoImgPreviewWidget(QWidget* parent) : QWidget(parent), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("TqLoImgPreviewWidget"));
    setFixedSize(kWidth, kHeight);
    m_label->setFixedSize(kWidth, kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label, 4);
}

void TqLoImgPreviewWidget::SetPixmap(const QPixmap& pixmap)
{
    m_originalSize = pixmap.size();
    m_shown = pixmap.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_label->setPixmap(m_shown);
}

void TqLoImgPreviewWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressOffset = event->globalPos() - pos();
}

void TqLoImgPreviewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton)
        move(event->globalPos() - m_pressOffset);
}

void TqLoImgPreviewWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    hide();
}
