#include <QBoxLayout>
#include <QPainter>

#include "TqLoBaseImageEditors.h"
#include "TqLoDeviceValues.h"
#include "TqLoParseUIXmlNode.h"

using namespace TqLoParseUIXml;

namespace {
constexpr int kMaxThumbnailHeight = 300;
constexpr int kSpacing = 12;
} // namespace

CInterThumbnailImage::CInterThumbnailImage(QWidget* parent) : QWidget(parent) {}

void CInterThumbnailImage::SetMaximum(int nWidth, int nHeight)
{
    nMaxWidth = nWidth;
    nMaxHeight = nHeight;
}

QSize CInterThumbnailImage::FitSize(int w, int h, int W, int H)
{
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
        return QSize(0, 0);
    int width = qMin(w, W);
    int height = h * width / w;
    if (height > H) {
        width = w * H / h;
        height = H;
    }
    return QSize(width, height);
}

void CInterThumbnailImage::SetImage(const QImage& image)
{
    imgShown = image;
    setFixedSize(FitSize(image.width(), image.height(), nMaxWidth, nMaxHeight));
    update();
}

void CInterThumbnailImage::paintEvent(QPaintEvent*)
{
    if (imgShown.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), imgShown);
}

TqLoThumbnailParamWidget::TqLoThumbnailParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
}

int TqLoThumbnailParamWidget::CreateExtraControls(QBoxLayout* column)
{
    pView = new CInterThumbnailImage(this);
    column->addSpacing(kSpacing);
    column->addWidget(pView);
    column->addStretch();
    return 0;
}

void TqLoThumbnailParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    auto* thumbnail = pNode->valueAs<ThumbnailParamValue>();
    if (!pView || !thumbnail)
        return;
    pView->SetMaximum(width(), kMaxThumbnailHeight);
    pView->SetImage(thumbnail->imgModel);
    const int h = pView->height();
    setFixedHeight(RowHeight() + kSpacing + (h > 0 ? h + kSpacing : 0));
}
