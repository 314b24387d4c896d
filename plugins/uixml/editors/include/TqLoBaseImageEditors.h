#pragma once
// Editors around a module's base image: the model thumbnail, fitted into the
// row's width and at most 300 pixels high, never enlarged.
#include <QImage>
#include <QWidget>

#include "TqLoOneParamWidget.h"

class CInterThumbnailImage : public QWidget
{
public:
    explicit CInterThumbnailImage(QWidget* parent);

    void SetMaximum(int nWidth, int nHeight);
    // Keeps the image and takes the size that fits it into the maximum.
    void SetImage(const QImage& image);
    // The fitted size of an image of w x h in W x H (0 x 0 when any is not positive).
    static QSize FitSize(int w, int h, int W, int H);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage imgShown;
    int nMaxWidth = 1;
    int nMaxHeight = 1;
};

class TqLoThumbnailParamWidget : public TqLoOneParamWidget
{
public:
    TqLoThumbnailParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;

    CInterThumbnailImage* View() const { return pView; }

private:
    CInterThumbnailImage* pView = nullptr;
};
