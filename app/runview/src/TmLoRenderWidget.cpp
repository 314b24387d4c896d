#include "TmLoRenderWidget.h"

#include <QPainter>

#include "ListenRegistry.h"

TmLoRenderWidget::TmLoRenderWidget(int, QWidget* parent, bool) : QWidget(parent)
{
    ListenRegistry::GetInstance()->Register(this, 0);
}

TmLoRenderWidget::~TmLoRenderWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

void TmLoRenderWidget::UpdateFrame(const QImage& image, const QImage&, const QVariant&)
{
    m_image = image;
    update();
}

void TmLoRenderWidget::ResetDisplay()
{
    m_image = QImage();
    update();
}

TmLoRenderWidget* TmLoRenderWidget::GetSecondaryInstance()
{
    return nullptr;
}

bool TmLoRenderWidget::SaveResultImage(const QString& jpgPath, const QImage& image, const void*)
{
    return image.save(jpgPath, "JPG");
}

void TmLoRenderWidget::notify(int, void*) {}

void TmLoRenderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#1E2026")));
    if (m_image.isNull())
        return;
    const QImage shown = m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown);
}

MaskImageBuilder* MaskImageBuilder::GetInstance()
{
    static MaskImageBuilder instance;
    return &instance;
}

void MaskImageBuilder::RemoveCamera(int cameraId)
{
    m_removed << cameraId;
}
