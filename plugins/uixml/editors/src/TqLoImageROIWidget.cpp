// The image-region editor: the sensor region as the full frame or a custom
// region, between device pixels (width, height, offsets on the device's
// grid) and fractions of the full frame (what the host draws).
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QtMath>

#include "TqLoParamAction.h"
#include "TqLoParamEditorFactory.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiEditors.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomSwitchButton.h"

using namespace TqLoParseUIXml;

namespace {

constexpr int kFullHeight = 44;
constexpr int kCustomHeight = 254;

IntegerParamValue* ChildValue(Node* node, const char* name)
{
    for (Node* child : qAsConst(node->listChildren))
        if (child->strParamName == QLatin1String(name))
            return child->valueAs<IntegerParamValue>();
    return nullptr;
}

} // namespace

qint64 TqLoImageROIWidget::SnapToIncrement(qint64 value, qint64 inc, qint64 min, qint64 max)
{
    // Increments of 0 or less would divide by nothing: the value stays on min's side.
    if (inc <= 0)
        return qMax(min, qMin(value, max));
    const qint64 k = qint64(std::floor(double(value - min) / double(inc) + 0.5));
    qint64 e = min + inc * k;
    if (e > max)
        e = min + inc * (k - 1);
    return e < min ? min : e;
}

qint64 TqLoImageROIWidget::SnapSpinValue(const ZEVCustomDoubleSpinBox* box)
{
    const qint64 v = qint64(box->value());
    const qint64 lo = qint64(box->minimum());
    const qint64 hi = qint64(box->maximum());
    const qint64 step = qint64(box->singleStep());
    if (v <= lo)
        return lo;
    if (v > hi)
        return hi;
    return step > 0 ? v - ((v - lo) % step) : v;
}

TqLoImageROIWidget::TqLoImageROIWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    pWidthValue = ChildValue(pNode, "Width");
    pHeightValue = ChildValue(pNode, "Height");
    pOffsetXValue = ChildValue(pNode, "OffsetX");
    pOffsetYValue = ChildValue(pNode, "OffsetY");
    pImageRoiValue = pNode->valueAs<ImageROIParamValue>();
    for (const char* name : {"Width", "Height", "OffsetX", "OffsetY"})
        pNode->listRelationNames << QLatin1String(name);
    pNode->bWaitForFinish = true;
}

bool TqLoImageROIWidget::HasValues() const
{
    return pWidthValue && pHeightValue && pOffsetXValue && pOffsetYValue && pImageRoiValue;
}

int TqLoImageROIWidget::CreateValueControl(QBoxLayout* row)
{
    pSourceSwitch = new ZEVCustomSwitchButton(this);
    pSourceSwitch->cSetButtonNames({QCoreApplication::translate("TqLoImageROIWidget", "Original"), QCoreApplication::translate("TqLoImageROIWidget", "Custom")});
    pSourceSwitch->setFixedHeight(28);
    row->addStretch();
    row->addWidget(pSourceSwitch);
    connect(pSourceSwitch, &ZEVCustomSwitchButton::checkedChanged, this, [this](int i) { OnSourceChanged(i); });
    return RowHeight();
}

int TqLoImageROIWidget::CreateExtraControls(QBoxLayout* column)
{
    pGeometryPanel = new ZEVCustomWidget(this);
    auto* rows = new QVBoxLayout(pGeometryPanel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    pSizeTitleLabel = CreateNameLabel(pGeometryPanel, bDarkStyle);
    pWidthLabel = CreateNameLabel(pGeometryPanel, bDarkStyle);
    pHeightLabel = CreateNameLabel(pGeometryPanel, bDarkStyle);
    pOffsetXLabel = CreateNameLabel(pGeometryPanel, bDarkStyle);
    pOffsetYLabel = CreateNameLabel(pGeometryPanel, bDarkStyle);
    pEditButton = new ZEVCustomPushButton(pGeometryPanel, 0);
    pEditButton->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_Main"));
    pEditButton->setFixedSize(65, 28);
    pEditButton->installEventFilter(this);
    connect(pEditButton, &QPushButton::clicked, this, [this] { ToggleDrawing(); });
    auto box = [this] {
        auto* b = new ZEVCustomDoubleSpinBox(pGeometryPanel, bDarkStyle ? 2 : 1);
        b->setFixedSize(160, 30);
        return b;
    };
    pWidthBox = box();
    pHeightBox = box();
    pOffsetXBox = box();
    pOffsetYBox = box(); // editable as the offset-X box is
    ConnectBoxes(true);
    const std::pair<ZEVCustomLabel*, QWidget*> lines[] = {{pSizeTitleLabel, pEditButton},
                                                          {pWidthLabel, pWidthBox},
                                                          {pHeightLabel, pHeightBox},
                                                          {pOffsetXLabel, pOffsetXBox},
                                                          {pOffsetYLabel, pOffsetYBox}};
    for (int i = 0; i < 5; ++i) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(lines[i].first);
        line->addStretch();
        line->addWidget(lines[i].second);
        rows->addLayout(line);
        if (i < 4)
            rows->addSpacing(12);
    }
    column->addSpacing(12);
    column->addWidget(pGeometryPanel);
    column->addStretch();
    return 210;
}

void TqLoImageROIWidget::ConnectBoxes(bool bConnect)
{
    for (ZEVCustomDoubleSpinBox* b : {pWidthBox, pHeightBox, pOffsetXBox, pOffsetYBox}) {
        if (!bConnect) {
            disconnect(b, nullptr, this, nullptr);
            continue;
        }
        connect(b, &ZEVCustomDoubleSpinBox::SigSaveParam, this, [this] { OnGeometryEdited(); });
        connect(b, &QAbstractSpinBox::editingFinished, this, [this] { OnGeometryEdited(); });
    }
}

void TqLoImageROIWidget::SetSourceIndex(int index)
{
    if (pSourceSwitch)
        pSourceSwitch->cSetCheckIndex(index);
    if (pGeometryPanel)
        pGeometryPanel->setVisible(index > 0);
    if (index > 0)
        LoadSpinRanges();
    setFixedHeight(index <= 0 ? kFullHeight : kCustomHeight);
}

void TqLoImageROIWidget::OnSourceChanged(int index)
{
    SetSourceIndex(index);
    if (index != 0)
        return;
    CaptureGeometry(true, false);
    if (bDrawing) {
        ToggleDrawing();
        emit sigAction(PARAM_ACTION_AREA_HIDE, pNode);
    }
}

void TqLoImageROIWidget::LoadSpinRanges()
{
    if (!HasValues() || !pWidthBox)
        return;
    ConnectBoxes(false);
    const std::pair<ZEVCustomDoubleSpinBox*, IntegerParamValue*> pairs[] = {
        {pWidthBox, pWidthValue}, {pHeightBox, pHeightValue}, {pOffsetXBox, pOffsetXValue}, {pOffsetYBox, pOffsetYValue}};
    for (const auto& [box, value] : pairs) {
        box->setRange(double(value->nMin), double(value->nMax));
        box->setValue(double(value->nValue));
        box->setSingleStep(double(value->nIncrement));
    }
    ConnectBoxes(true);
    UpdateSpinToolTips();
}

void TqLoImageROIWidget::UpdateSpinToolTips()
{
    for (ZEVCustomDoubleSpinBox* b : {pWidthBox, pHeightBox, pOffsetXBox, pOffsetYBox})
        if (b)
            b->setToolTip(QObject::tr("Min:%1; Max:%2; Step Value:%3")
                              .arg(b->minimum(), 0, 'g')
                              .arg(b->maximum(), 0, 'g')
                              .arg(b->singleStep(), 0, 'g'));
}

void TqLoImageROIWidget::CaptureGeometry(bool bResetToFull, bool bCapture)
{
    if (!HasValues())
        return;
    ImageROIParamValue* v = pImageRoiValue;
    v->nMinWidth = pWidthValue->nMin;
    v->nMinHeight = pHeightValue->nMin;
    const qint64 fullW = pOffsetXValue->nValue + pWidthValue->nMax;
    const qint64 fullH = pOffsetYValue->nValue + pHeightValue->nMax;
    if (fullW < 1 || fullH < 1)
        return;
    if (bCapture) {
        const bool mirrored = v->IsMirroredX();
        const double x = mirrored ? double(pWidthValue->nMax - pWidthValue->nValue) : double(pOffsetXValue->nValue);
        v->dDrawX = x / fullW;
        v->dDrawY = double(pOffsetYValue->nValue) / fullH;
        v->dDrawWidth = double(pWidthValue->nValue) / fullW;
        v->dDrawHeight = double(pHeightValue->nValue) / fullH;
        bMirrorCopy = mirrored;
        v->dEditX = v->dDrawX;
        v->dEditY = v->dDrawY;
        v->dEditWidth = v->dDrawWidth;
        v->dEditHeight = v->dDrawHeight;
        if (pWidthBox) {
            ConnectBoxes(false);
            pWidthBox->setMaximum(double(SnapToIncrement(pWidthValue->nMax, pWidthValue->nIncrement,
                                                         pWidthValue->nMin, pWidthValue->nMax)));
            pHeightBox->setMaximum(double(SnapToIncrement(pHeightValue->nMax, pHeightValue->nIncrement,
                                                          pHeightValue->nMin, pHeightValue->nMax)));
            pWidthBox->setValue(double(pWidthValue->nValue));
            pHeightBox->setValue(double(pHeightValue->nValue));
            pOffsetXBox->setMaximum(double(fullW - pWidthValue->nValue));
            pOffsetXBox->setValue(double(pOffsetXValue->nValue));
            pOffsetYBox->setMaximum(double(fullH - pHeightValue->nValue));
            pOffsetYBox->setValue(double(pOffsetYValue->nValue));
            ConnectBoxes(true);
            UpdateSpinToolTips();
        }
    }
    if (bResetToFull) {
        // Under the values' lock: a write may be copying the region. Marked
        // when it changed, as its write follows.
        const bool changed = v->edit([&] {
            const bool differs = pWidthValue->nValue != fullW || pOffsetXValue->nValue != 0 ||
                                 pHeightValue->nValue != fullH || pOffsetYValue->nValue != 0;
            pWidthValue->nValue = pWidthValue->nMax = fullW;
            pOffsetXValue->nValue = pOffsetXValue->nMax = 0;
            pHeightValue->nValue = pHeightValue->nMax = fullH;
            pOffsetYValue->nValue = pOffsetYValue->nMax = 0;
            v->nWidth = fullW;
            v->nHeight = fullH;
            v->nOffsetX = v->nOffsetY = 0;
            v->nFullWidth = fullW;
            v->nFullHeight = fullH;
            return differs;
        });
        if (changed)
            emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
    }
}

void TqLoImageROIWidget::SyncGeometry(bool bApply)
{
    if (!HasValues())
        return;
    ImageROIParamValue* v = pImageRoiValue;
    v->nMinWidth = pWidthValue->nMin;
    v->nMinHeight = pHeightValue->nMin;
    const qint64 fullW = pWidthValue->nMax + pOffsetXValue->nValue;
    const qint64 fullH = pHeightValue->nMax + pOffsetYValue->nValue;
    const double fx = bApply ? v->dDrawX : v->dEditX;
    const double fy = bApply ? v->dDrawY : v->dEditY;
    const double fw = bApply ? v->dDrawWidth : v->dEditWidth;
    const double fh = bApply ? v->dDrawHeight : v->dEditHeight;
    qint64 x = SnapToIncrement(qint64(fullW * fx), pOffsetXValue->nIncrement, pOffsetXValue->nMin, fullW);
    qint64 y = SnapToIncrement(qint64(fullH * fy), pOffsetYValue->nIncrement, pOffsetYValue->nMin, fullH);
    const qint64 w = SnapToIncrement(qint64(fullW * fw), pWidthValue->nIncrement, pWidthValue->nMin, fullW);
    const qint64 h = SnapToIncrement(qint64(fullH * fh), pHeightValue->nIncrement, pHeightValue->nMin, fullH);
    if (x + w > fullW)
        x = fullW - w;
    if (y + h > fullH)
        y = fullH - h;
    if (v->IsMirroredX())
        x = fullW - w - x;
    if (pWidthBox) {
        ConnectBoxes(false);
        pWidthBox->setMaximum(double(
            SnapToIncrement(fullW - x, pWidthValue->nIncrement, pWidthValue->nMin, fullW - x)));
        pHeightBox->setMaximum(double(
            SnapToIncrement(fullH - y, pHeightValue->nIncrement, pHeightValue->nMin, fullH - y)));
        pWidthBox->setValue(double(w));
        pHeightBox->setValue(double(h));
        pOffsetXBox->setMaximum(double(fullW - w));
        pOffsetXBox->setValue(double(x));
        pOffsetYBox->setMaximum(double(fullH - h));
        pOffsetYBox->setValue(double(y));
        ConnectBoxes(true);
        UpdateSpinToolTips();
    }
    if (bApply) {
        // Under the values' lock, as a write copies the region; its write follows.
        const bool changed = v->edit([&] {
            if (v->nWidth == w && v->nHeight == h && v->nOffsetX == x && v->nOffsetY == y)
                return false;
            v->nWidth = w;
            v->nHeight = h;
            v->nOffsetX = x;
            v->nOffsetY = y;
            v->nFullWidth = fullW;
            v->nFullHeight = fullH;
            return true;
        });
        if (changed)
            emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
        return;
    }
    if (fullW < 1 || fullH < 1)
        return;
    v->dEditX = double(bMirrorCopy ? fullW - w - x : x) / fullW;
    v->dEditY = double(y) / fullH;
    v->dEditWidth = double(w) / fullW;
    v->dEditHeight = double(h) / fullH;
}

void TqLoImageROIWidget::ToggleDrawing()
{
    emit sigAction(bDrawing ? PARAM_ACTION_ENABLE_OTHERS : PARAM_ACTION_DISABLE_OTHERS, pNode);
    bDrawing = !bDrawing;
    if (pEditButton) {
        pEditButton->cSetStyleSelector(bDrawing ? QStringLiteral("LO_Btn_Orangle_Main")
                                                : QStringLiteral("LO_Btn_Gray_Main"));
        pEditButton->update();
    }
    for (ZEVCustomDoubleSpinBox* b : {pWidthBox, pHeightBox, pOffsetXBox, pOffsetYBox})
        if (b)
            b->setEnabled(bDrawing);
    if (!pSourceSwitch || pSourceSwitch->cCheckedIndex() == 0)
        return;
    if (bDrawing)
        CaptureGeometry(true, true);
    else
        SyncGeometry(true);
    emit sigAction(bDrawing ? PARAM_ACTION_IMAGE_ROI_SHOW : PARAM_ACTION_AREA_HIDE, pNode);
}

void TqLoImageROIWidget::OnGeometryEdited()
{
    if (!HasValues() || !pWidthBox)
        return;
    ConnectBoxes(false);
    for (ZEVCustomDoubleSpinBox* b : {pWidthBox, pHeightBox, pOffsetXBox, pOffsetYBox})
        b->setValue(double(SnapSpinValue(b)));
    const qint64 w = qint64(pWidthBox->value());
    const qint64 h = qint64(pHeightBox->value());
    const qint64 x = qint64(pOffsetXBox->value());
    const qint64 y = qint64(pOffsetYBox->value());
    const qint64 fullW = pOffsetXValue->nValue + pWidthValue->nMax;
    const qint64 fullH = pOffsetYValue->nValue + pHeightValue->nMax;
    pWidthBox->setMaximum(double(SnapToIncrement(fullW - x, pWidthValue->nIncrement, pWidthValue->nMin, fullW - x)));
    pHeightBox->setMaximum(
        double(SnapToIncrement(fullH - y, pHeightValue->nIncrement, pHeightValue->nMin, fullH - y)));
    pOffsetXBox->setMaximum(double(fullW - w));
    pOffsetYBox->setMaximum(double(fullH - h));
    UpdateSpinToolTips();
    ImageROIParamValue* v = pImageRoiValue;
    if (v->nFullWidth > 0 && v->nFullHeight > 0) {
        v->dEditX = double(v->IsMirroredX() ? fullW - x - w : x) / v->nFullWidth;
        v->dEditY = double(y) / v->nFullHeight;
        v->dEditWidth = double(w) / v->nFullWidth;
        v->dEditHeight = double(h) / v->nFullHeight;
    }
    ConnectBoxes(true);
    emit sigAction(PARAM_ACTION_FOCUS_AREA_CHANGED, pNode);
}

void TqLoImageROIWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!HasValues())
        return;
    ImageROIParamValue* v = pImageRoiValue;
    const bool mirrored = v->IsMirroredX();
    if (bDrawing && mirrored != bMirrorCopy) {
        bMirrorCopy = mirrored;
        v->dDrawX = double(float(1.0 - v->dDrawX - v->dDrawWidth));
        v->dDrawWidth = double(float(v->dDrawWidth));
        v->dEditX = v->dDrawX;
        v->dEditY = v->dDrawY;
        v->dEditWidth = v->dDrawWidth;
        v->dEditHeight = v->dDrawHeight;
        emit sigAction(PARAM_ACTION_IMAGE_ROI_SHOW, pNode);
    }
    if (!bInitialized && pWidthValue->nValue > 0) {
        bInitialized = true;
        const bool full = pOffsetXValue->nValue == 0 && pWidthValue->nValue == pWidthValue->nMax &&
                          pOffsetYValue->nValue == 0 && pHeightValue->nValue == pHeightValue->nMax;
        SetSourceIndex(full ? 0 : 1);
    }
}

void TqLoImageROIWidget::ReloadGeometry()
{
    SyncGeometry(false);
}

void TqLoImageROIWidget::StopDrawing()
{
    if (bDrawing)
        ToggleDrawing();
}

void TqLoImageROIWidget::OnHidden()
{
    StopDrawing();
}

bool TqLoImageROIWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pEditButton && event->type() == QEvent::EnabledChange && bDrawing && !pEditButton->isEnabled())
        ToggleDrawing();
    return TqLoOneParamWidget::eventFilter(watched, event);
}

void TqLoImageROIWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pEditButton)
        return;
    pEditButton->setText(QCoreApplication::translate("TqLoImageROIWidget", "Edit"));
    pSizeTitleLabel->setText(QCoreApplication::translate("TqLoImageROIWidget", "Image Size Setting"));
    pWidthLabel->setText(QCoreApplication::translate("TqLoImageROIWidget", "Image Width"));
    pHeightLabel->setText(QCoreApplication::translate("TqLoImageROIWidget", "Image Height"));
    pOffsetXLabel->setText(QCoreApplication::translate("TqLoImageROIWidget", "Offset X"));
    pOffsetYLabel->setText(QCoreApplication::translate("TqLoImageROIWidget", "Offset Y"));
    pSourceSwitch->cRenameButtons({QCoreApplication::translate("TqLoImageROIWidget", "Original"), QCoreApplication::translate("TqLoImageROIWidget", "Custom")});
}
