#include "TqLoFocusEditors.h"

#include <QBoxLayout>
#include <QCoreApplication>

#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSlider.h"

using namespace TqLoParseUIXml;

namespace {
constexpr int kSizeGrid = 8;

QString AreaText(qint64 v)
{
    return QStringLiteral("%1x%2").arg(v).arg(v);
}

// Moves the centre inward so that the smallest area fits around it and
// shrinks the size (`shown`, the slider's) to what fits there.
bool FitArea(AreaFocusParamValue* area, qint64 shown)
{
    const qint64 w = area->nImageWidth;
    const qint64 h = area->nImageHeight;
    const qint64 m = area->sizeInfo.nMin;
    if (w <= 0 || h <= 0 || area->dCenterX <= 0 || area->dCenterX >= 1 || area->dCenterY <= 0 ||
        area->dCenterY >= 1 || m > w || m > h)
        return false;
    const qint64 half = m / 2;
    qint64 cx = qint64(w * area->dCenterX);
    qint64 cy = qint64(h * area->dCenterY);
    // The centre moves inward until it lies half the smallest size from the nearer edge.
    auto fit = [half](qint64& p, qint64 length, qint64* distance) {
        const qint64 a = p;
        const qint64 b = length - p;
        if (a < b) {
            *distance = qMax(a, half);
            p = *distance;
        } else {
            *distance = qMax(b, half);
            p = length - *distance;
        }
        return p >= 0 && p <= length && half >= 0;
    };
    qint64 dx = 0;
    qint64 dy = 0;
    if (!fit(cx, w, &dx) || !fit(cy, h, &dy))
        return false;
    area->dCenterX = double(cx) / double(w);
    area->dCenterY = double(cy) / double(h);
    qint64 size = 2 * qMin(dx, dy);
    if (shown <= size)
        size = shown;
    area->nSize = size / kSizeGrid * kSizeGrid;
    return true;
}
} // namespace

// --- Auto focus ---------------------------------------------------------------------------

TqLoAutoFocusParamWidget::TqLoAutoFocusParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    const QList<Node*>& subs = pNode->listChildren;
    if (subs.size() == 2) {
        pCommandNode = subs.at(0);
        pCommandNode2 = subs.at(1);
    } else if (subs.size() >= 3) {
        pCommandNode = subs.at(0);
        pAreaNode = subs.at(1);
        pCommandNode2 = subs.at(2);
        bAreaMode = pAreaNode != nullptr;
    }
}

AreaFocusParamValue* TqLoAutoFocusParamWidget::AreaValue() const
{
    return pAreaNode ? pAreaNode->valueAs<AreaFocusParamValue>() : nullptr;
}

int TqLoAutoFocusParamWidget::CreateExtraControls(QBoxLayout* column)
{
    auto button = [this] {
        auto* b = new ZEVCustomPushButton(this, 0);
        b->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_Main"));
        b->setFixedSize(80, 28);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return b;
    };
    pFocusButton = button();
    pAreaToggle = button();
    pAreaToggle->setCheckable(true);
    pAreaToggle->setVisible(bAreaMode);
    pFocusButton2 = button();
    pAreaPanel = new ZEVCustomWidget(this);
    pAreaPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pAreaPanel->setFixedHeight(72);
    pAreaPanel->hide();
    pAreaLabel = ZEVCustomLabel::cCreate(pAreaPanel, [](ZEVCustomLabel& l) {
        l.cSetFontColor(QStringLiteral("#E0E0E0"), 0);
        l.cSetFontSize(14, 0);
    });
    pAreaLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pAreaLabel->setText(QCoreApplication::translate("TqLoAutoFocusParamWidget", "Area Box Size"));
    pSizeSlider = new ZEVCustomDrawSlider(pAreaPanel);
    pSizeSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pSizeSlider->setFixedHeight(20);
    pSizeSlider->cSetSignleStep(40);
    pSizeLabel = ZEVCustomLabel::cCreate(pAreaPanel, [](ZEVCustomLabel& l) {
        l.cSetFontColor(QStringLiteral("#E6E6E6"), 0);
        l.cSetFontSize(14, 0);
    });
    pSizeLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (ZEVCustomPushButton* b : {pFocusButton, pFocusButton2})
        connect(b, &QPushButton::clicked, this, [this, b] { OnCommandClicked(b); });
    connect(pAreaToggle, &QPushButton::toggled, this, [this](bool on) { OnAreaToggled(on); });
    connect(pSizeSlider, &ZEVCustomSliderBase::valueChanged, this, [this](qint64 v) { OnSizeSliderChanged(v); });
    connect(pSizeSlider, &ZEVCustomSliderBase::sliderRelease, this, [this] { OnSizeSliderReleased(); });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    buttons->addWidget(pFocusButton);
    buttons->addWidget(pAreaToggle);
    buttons->addStretch();
    buttons->addWidget(pFocusButton2);
    auto* area = new QVBoxLayout(pAreaPanel);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(5);
    area->addWidget(pAreaLabel, 0, Qt::AlignLeft);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->setSpacing(24);
    sizeRow->addWidget(pSizeSlider);
    sizeRow->addWidget(pSizeLabel);
    area->addLayout(sizeRow);
    column->addSpacing(8);
    column->addLayout(buttons);
    column->addSpacing(5);
    column->addWidget(pAreaPanel);
    column->addStretch();
    return 44;
}

void TqLoAutoFocusParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pFocusButton || !pFocusButton2 || !pCommandNode || !pCommandNode2)
        return;
    const bool chinese = IsChinese();
    auto caption = [chinese](const Node* n) { return chinese ? n->strDisplayNameCn : n->strDisplayNameEn; };
    for (auto [button, node] : {std::pair{pFocusButton, pCommandNode}, {pFocusButton2, pCommandNode2}}) {
        button->setText(caption(node));
        button->setFixedWidth(button->sizeHint().width() + 10);
    }
    if (bAreaMode && pAreaToggle) {
        pAreaToggle->setText(caption(pAreaNode));
        pAreaToggle->setFixedWidth(pAreaToggle->sizeHint().width() + 10);
        pAreaLabel->setText(QCoreApplication::translate("TqLoAutoFocusParamWidget", "Area Box Size"));
    }
}

void TqLoAutoFocusParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pCommandNode || !pCommandNode->pValue)
        return;
    const bool visible = pCommandNode->pValue->bVisible;
    if (visible == isHidden())
        setVisible(visible);
    AreaFocusParamValue* area = AreaValue();
    if (!bAreaMode || !pSizeSlider || !pSizeLabel || !area)
        return;
    // The area's write stores the size and its result on a worker.
    bool sizeRead = false;
    OXA_STRUCT_INTVALUE size{};
    area->view([&] {
        sizeRead = area->bLastResult && (area->nPendingOp == 1 || area->nPendingOp == 2);
        size = area->sizeInfo;
    });
    if (!sizeRead)
        return;
    pSizeSlider->cSetRange(size.nMin, size.nMax);
    pSizeSlider->cSetSignleStep(size.nInc);
    pSizeSlider->cSetValue(size.nCurValue);
    pSizeLabel->setText(AreaText(size.nCurValue));
}

void TqLoAutoFocusParamWidget::OnCommandClicked(ZEVCustomPushButton* button)
{
    if (button != pFocusButton && button != pFocusButton2)
        return;
    pNode->strLoadingText = button->text();
    emit sigAction(button == pFocusButton ? PARAM_ACTION_FOCUS_COMMAND : PARAM_ACTION_FOCUS_COMMAND_2, pNode);
}

void TqLoAutoFocusParamWidget::OnAreaToggled(bool on)
{
    AreaFocusParamValue* area = AreaValue();
    if (!bAreaMode || !pFocusButton || !pFocusButton2 || !pAreaToggle || !pAreaPanel || !area)
        return;
    // The editor grows by the area controls and shrinks back to its built
    // height: fixed heights of 115 and 50 cut the size slider off under the
    // name row and, closed, the focus buttons.
    if (on == pAreaPanel->isHidden())
        setFixedHeight(height() + (on ? 1 : -1) * pAreaPanel->height());
    pAreaPanel->setVisible(on);
    pAreaToggle->cSetBackgroundColor(on ? QStringLiteral("#F76400") : QStringLiteral("#666D7A"), 0);
    pAreaToggle->update();
    emit sigAction(on ? PARAM_ACTION_DISABLE_OTHERS : PARAM_ACTION_ENABLE_OTHERS, pNode);
    pFocusButton->setEnabled(!on);
    pFocusButton2->setEnabled(!on);
    if (!on) {
        emit sigAction(PARAM_ACTION_AREA_HIDE, pAreaNode);
        return;
    }
    // Unmarked edits, here and below: the report starts the area's write,
    // which copies these fields under the same lock.
    area->edit([area] {
        area->nPendingOp = 1;
        return false;
    });
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pAreaNode);
    area->nCurrentRoiType = ROI_TYPE_POINT_SEARCH;
    emit sigAction(PARAM_ACTION_FOCUS_AREA_SHOW, pAreaNode);
}

void TqLoAutoFocusParamWidget::OnSizeSliderChanged(qint64 v)
{
    AreaFocusParamValue* area = AreaValue();
    if (!bAreaMode || !area)
        return;
    pSizeLabel->setText(AreaText(v));
    area->edit([area, v] {
        area->nSize = v;
        area->dCenterX = area->dCenterY = 0.5;
        return false;
    });
    emit sigAction(PARAM_ACTION_FOCUS_AREA_CHANGED, pAreaNode);
}

void TqLoAutoFocusParamWidget::OnSizeSliderReleased()
{
    AreaFocusParamValue* area = AreaValue();
    if (!bAreaMode || !area || !pSizeSlider)
        return;
    const qint64 s = pSizeSlider->cValue() / kSizeGrid * kSizeGrid;
    bool inside = false;
    area->edit([&] {
        inside = s >= area->sizeInfo.nMin && s <= area->sizeInfo.nMax;
        if (inside) {
            area->nPendingOp = 2;
            area->nSize = s;
        }
        return false;
    });
    if (!inside)
        return;
    pSizeSlider->cSetValue(s);
    emit sigAction(PARAM_ACTION_AREA_HIDE, pAreaNode);
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pAreaNode);
    area->nCurrentRoiType = ROI_TYPE_POINT_SEARCH;
    emit sigAction(PARAM_ACTION_FOCUS_AREA_SHOW, pAreaNode);
}

bool TqLoAutoFocusParamWidget::AdjustArea()
{
    AreaFocusParamValue* area = AreaValue();
    if (!area || !pSizeSlider)
        return false;
    const qint64 shown = pSizeSlider->cValue();
    bool fitted = false;
    area->edit([&] {
        fitted = FitArea(area, shown);
        return false;
    });
    return fitted;
}

void TqLoAutoFocusParamWidget::HandleAreaRequest()
{
    AreaFocusParamValue* area = AreaValue();
    if (!bAreaMode || !pAreaToggle || !area)
        return;
    if (area->nRequest == 1) {
        area->nRequest = 0;
        if (!pAreaToggle->isChecked())
            return;
        if (!AdjustArea()) {
            ZEVCustomMessageBox::error(
                this, QCoreApplication::translate("TqLoAutoFocusParamWidget", "Adjust area focus data failed."),
                QCoreApplication::translate("TqLoOneParamWidget", "Prompt"), 1);
            return;
        }
        emit sigAction(PARAM_ACTION_FOCUS_AREA_CHANGED, pAreaNode);
        area->edit([area] {
            area->nPendingOp = 3;
            return false;
        });
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pAreaNode);
    } else if (area->nRequest == 2) {
        area->nRequest = 0;
        pAreaToggle->setChecked(false);
    }
}

void TqLoAutoFocusParamWidget::OnNodeWritten()
{
    AreaFocusParamValue* area = AreaValue();
    if (!bAreaMode || !area)
        return;
    bool written = false;
    area->edit([&] {
        written = area->bLastResult && area->nPendingOp == 3;
        if (written)
            area->nPendingOp = 0;
        return false;
    });
    if (!written || !pAreaToggle)
        return;
    pNode->strLoadingText = pAreaToggle->text();
    emit sigAction(PARAM_ACTION_FOCUS_COMMAND, pNode);
}

void TqLoAutoFocusParamWidget::OnHidden()
{
    if (pAreaToggle)
        pAreaToggle->setChecked(false);
}

// --- Focus position -----------------------------------------------------------------------

TqLoFocusPositionParamWidget::TqLoFocusPositionParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    if (pNode->listChildren.size() < 2)
        return;
    pPositionNode = pNode->listChildren.at(0);
    pTargetNode = pNode->listChildren.at(1);
    // The focus workers follow the position; the panel need not poll it.
    pPositionNode->bPolling = false;
    SetFocusNodeNames(pPositionNode->strParamName, pTargetNode->strParamName);
    SetFocusStepNodeName(QStringLiteral("FocusStep"));
}

int TqLoFocusPositionParamWidget::CreateExtraControls(QBoxLayout* column)
{
    pPositionSlider = new ZEVCustomProcessSlider(this);
    pPositionSlider->setFixedHeight(55);
    // Each label styled once, with both its values.
    const auto rangeLabel = [this] {
        return ZEVCustomLabel::cCreate(this, [](ZEVCustomLabel& l) {
            l.cSetFontSize(12, 0);
            l.cSetFontColor(QStringLiteral("#FFFFFF"), 0);
        });
    };
    pMinLabel = rangeLabel();
    pMaxLabel = rangeLabel();
    auto stepButton = [this](const char* base) {
        auto* b = new ZEVCustomPushButton(this, 0);
        const QString path = QStringLiteral(":/Client/ParameterWidget/%1").arg(QLatin1String(base));
        const char* const suffix[4] = {".png", "_hov.png", "_sel.png", "_dis.png"};
        for (int status = 0; status < 4; ++status)
            b->cSetBackgroundImage(path + QLatin1String(suffix[status]), status);
        b->setFixedSize(24, 24);
        return b;
    };
    pAddButton = stepButton("ic_slider_add");
    pReduceButton = stepButton("ic_slider_reduce");
    auto* labels = new QHBoxLayout;
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setSpacing(0);
    labels->addWidget(pMinLabel);
    labels->addStretch();
    labels->addWidget(pMaxLabel);
    auto* sliderColumn = new QVBoxLayout;
    sliderColumn->setContentsMargins(0, 0, 0, 0);
    sliderColumn->setSpacing(0);
    sliderColumn->addWidget(pPositionSlider);
    sliderColumn->addLayout(labels);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(pReduceButton);
    row->addSpacing(16);
    row->addLayout(sliderColumn);
    row->addSpacing(16);
    row->addWidget(pAddButton);
    column->addStretch();
    column->addLayout(row);
    column->addStretch();
    connect(pPositionSlider, &ZEVCustomSliderBase::sliderRelease, this, [this] { OnSliderReleased(); });
    connect(pReduceButton, &QPushButton::clicked, this,
            [this] { emit sigAction(PARAM_ACTION_FOCUS_POSITION_REDUCE, pNode); });
    connect(pAddButton, &QPushButton::clicked, this, [this] { emit sigAction(PARAM_ACTION_FOCUS_POSITION_ADD, pNode); });
    return 90;
}

void TqLoFocusPositionParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pPositionSlider || !pMinLabel || !pMaxLabel || !pPositionNode || !pTargetNode || !pPositionNode->pValue ||
        !pTargetNode->pValue)
        return;
    const bool visible = pPositionNode->pValue->bVisible && pTargetNode->pValue->bVisible;
    if (visible == isHidden())
        setVisible(visible);
    auto* position = pPositionNode->valueAs<IntegerParamValue>();
    auto* target = pTargetNode->valueAs<IntegerParamValue>();
    if (!position || !target)
        return;
    pPositionSlider->cSetRange(target->nMin, target->nMax);
    pPositionSlider->cInitValue(position->nValue, target->nValue);
    pPositionSlider->cSetSignleStep(target->nIncrement);
    pMinLabel->setText(QString::number(target->nMin));
    pMaxLabel->setText(QString::number(target->nMax));
}

void TqLoFocusPositionParamWidget::OnSliderReleased()
{
    if (pTargetNode && pTargetNode->pValue && pPositionSlider && pTargetNode->pValue->setValue(pPositionSlider->cValue()))
        emit sigAction(PARAM_ACTION_FOCUS_POSITION_SET, pNode);
}
