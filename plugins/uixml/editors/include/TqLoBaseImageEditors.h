#pragma once
// Editors around a module's base image: buttons asking the host for a new
// base image (current, stored or PC picture), the fixture tip, and the model
// thumbnail, fitted into the row's width and at most 300 pixels high, never
// enlarged.
#include <QImage>
#include <QWidget>

#include "TqLoOneParamWidget.h"

class ZEVCustomLabel;
class ZEVCustomPushButton;

class TqLoBaseIamgeWidget : public TqLoOneParamWidget
{
public:
    TqLoBaseIamgeWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;
    void RetranslateUi() override;

    ZEVCustomPushButton* CurrentButton() const { return pCurrentButton; }
    ZEVCustomPushButton* HistoryButton() const { return pHistoryButton; }
    ZEVCustomPushButton* PcButton() const { return pPcButton; }

private:
    void OnImageSourceClicked(ZEVCustomPushButton* button);

    ZEVCustomPushButton* pCurrentButton = nullptr;
    ZEVCustomPushButton* pHistoryButton = nullptr;
    ZEVCustomPushButton* pPcButton = nullptr;
    TqLoParseUIXml::Node* pCurrentNode = nullptr;
    TqLoParseUIXml::Node* pHistoryNode = nullptr;
    TqLoParseUIXml::Node* pPcNode = nullptr;
};

class TqLoBaseImageFutureTip : public TqLoOneParamWidget
{
public:
    using TqLoOneParamWidget::TqLoOneParamWidget;
    bool HasNameLabel() override { return false; }
    int CreateExtraControls(QBoxLayout* column) override;
    void RetranslateUi() override;

private:
    ZEVCustomLabel* pTextLabel = nullptr;
    ZEVCustomLabel* pPictureLabel = nullptr;
};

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
