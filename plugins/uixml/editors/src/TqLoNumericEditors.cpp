#include "TqLoNumericEditors.h"

#include <QBoxLayout>
#include <QSignalBlocker>

#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "UiXmlKeywords.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSlider.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustomSpinBox.h"

using namespace TqLoParseUIXml;

namespace {

constexpr int kSpinBoxWidth = 160;
constexpr int kControlHeight = 30;

// The write rule of every numeric editor: a whole number through the value,
// reported only when it changed.
bool Commit(IntegerParamValue* value, double typed)
{
    return value && value->setValue(QVariant::fromValue<qint64>(qRound64(typed)));
}

void ShowRange(ZEVCustomDoubleSpinBox* box, const IntegerParamValue& v)
{
    const QSignalBlocker silent(box);
    box->setRange(double(v.nMin), double(v.nMax));
    box->setSingleStep(double(v.nIncrement));
    box->setValue(double(v.nValue));
}

bool Visible(const Node* n)
{
    return n->pValue && n->pValue->bVisible;
}

ZEVCustomPushButton* StepButton(QWidget* parent, const char* stem)
{
    auto* button = new ZEVCustomPushButton(parent, 0);
    const QString base = QStringLiteral(":/Client/ParameterWidget/ic_slider_%1").arg(QLatin1String(stem));
    button->cSetBackgroundImage(base + QStringLiteral(".png"), 0);
    button->cSetBackgroundImage(base + QStringLiteral("_hov.png"), 1);
    button->cSetBackgroundImage(base + QStringLiteral("_sel.png"), 2);
    button->cSetBackgroundImage(base + QStringLiteral("_dis.png"), 3);
    return button;
}

} // namespace

// --- Spin box --------------------------------------------------------------------

TqLoSpinBoxParamWidget::TqLoSpinBoxParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pValue(pNode->valueAs<IntegerParamValue>())
{
}

int TqLoSpinBoxParamWidget::CreateValueControl(QBoxLayout* row)
{
    pSpinBox = new ZEVCustomDoubleSpinBox(this, bDarkStyle ? 2 : 1);
    pSpinBox->setFixedSize(kSpinBoxWidth, kControlHeight);
    row->addStretch();
    row->addWidget(pSpinBox);
    connect(pSpinBox, &ZEVCustomDoubleSpinBox::SigSaveParam, this, [this] { OnValueEdited(); });
    connect(pSpinBox, &QAbstractSpinBox::editingFinished, this, [this] { OnValueEdited(); });
    return RowHeight();
}

void TqLoSpinBoxParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (pSpinBox && pValue)
        ShowRange(pSpinBox, *pValue);
}

void TqLoSpinBoxParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (pSpinBox && pValue)
        pSpinBox->setToolTip(pValue->rangeText());
}

void TqLoSpinBoxParamWidget::OnValueEdited()
{
    if (!pValue)
        return;
    if (Commit(pValue, pSpinBox->value()))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
    UpdateWidget();
}

// --- Slider with spin box ------------------------------------------------------------

TqLoSliderSpinBoxParamWidget::TqLoSliderSpinBoxParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pValue(pNode->valueAs<IntegerParamValue>())
{
}

int TqLoSliderSpinBoxParamWidget::CreateExtraControls(QBoxLayout* column)
{
    constexpr int kSpacing = 4;
    constexpr int kWithTips = 50;
    pSliderSpinBox = new ZEVCustomSliderSpinBox(this, bDarkStyle ? 2 : 1);
    column->addSpacing(kSpacing);
    column->addWidget(pSliderSpinBox);
    // The tips go under the slider; the English ones decide the room.
    int height = kControlHeight;
    if (!pNode->mapAttributes.value(UiXml::Attr::SliderTip).isEmpty()) {
        pSliderSpinBox->getSpinBox()->setFixedHeight(kControlHeight);
        height = kWithTips;
    }
    pSliderSpinBox->setFixedHeight(height);
    connect(pSliderSpinBox, &ZEVCustomSliderSpinBox::sigReleaseValueChanged, this, [this] { OnValueReleased(); });
    return height + kSpacing;
}

void TqLoSliderSpinBoxParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pSliderSpinBox || !pValue)
        return;
    const QSignalBlocker silent(pSliderSpinBox);
    pSliderSpinBox->cSetRange(pValue->nMin, pValue->nMax);
    pSliderSpinBox->cSetInc(pValue->nIncrement);
    pSliderSpinBox->cSetValue(pValue->nValue);
}

void TqLoSliderSpinBoxParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pSliderSpinBox || !pValue)
        return;
    pSliderSpinBox->setToolTip(pValue->rangeText());
    const QString tips = pNode->mapAttributes.value(IsChinese() ? UiXml::Attr::SliderTipCn : UiXml::Attr::SliderTip);
    if (!tips.isEmpty())
        pSliderSpinBox->getSlider()->cSetShowTextTip(true, tips.split(QLatin1Char(';')), 1);
}

void TqLoSliderSpinBoxParamWidget::OnValueReleased()
{
    if (!pValue)
        return;
    if (Commit(pValue, double(pSliderSpinBox->cGetValue())))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
    UpdateWidget();
}

// --- Range spin boxes --------------------------------------------------------------------

TqLoRangeSpinBoxParamWidget::TqLoRangeSpinBoxParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    if (pNode->listChildren.size() == 2) {
        pLowerNode = pNode->listChildren[0];
        pUpperNode = pNode->listChildren[1];
    }
}

int TqLoRangeSpinBoxParamWidget::CreateExtraControls(QBoxLayout* column)
{
    constexpr int kSpacing = 12;
    const auto makeBox = [this] {
        auto* box = new ZEVCustomDoubleSpinBox(this, bDarkStyle ? 2 : 0);
        box->setFixedHeight(kControlHeight);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(box, &ZEVCustomDoubleSpinBox::SigSaveParam, this, [this, box] { OnBoundEdited(box); });
        connect(box, &QAbstractSpinBox::editingFinished, this, [this, box] { OnBoundEdited(box); });
        return box;
    };
    pLowerBox = makeBox();
    pUpperBox = makeBox();
    auto* separator = new ZEVCustomLineWidget(this);
    separator->cSetLineType(ZEVCustomLineWidget::HorizontalLine);
    separator->cSetBackgroundColor(QStringLiteral("#60626C"), 0);
    separator->setFixedSize(8, 2);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(pLowerBox);
    line->addSpacing(10);
    line->addWidget(separator);
    line->addSpacing(10);
    line->addWidget(pUpperBox);
    column->addSpacing(kSpacing);
    column->addLayout(line);
    return kControlHeight + kSpacing;
}

void TqLoRangeSpinBoxParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pLowerBox || !pUpperBox || !pLowerNode || !pUpperNode)
        return;
    if (!Visible(pLowerNode) || !Visible(pUpperNode))
        hide();
    auto* lower = pLowerNode->valueAs<IntegerParamValue>();
    auto* upper = pUpperNode->valueAs<IntegerParamValue>();
    if (!lower || !upper)
        return;
    // A bound is written at once, without the panel's delay.
    pLowerNode->bDelayedWrite = false;
    pUpperNode->bDelayedWrite = false;
    ShowRange(pLowerBox, *lower);
    ShowRange(pUpperBox, *upper);
}

Node* TqLoRangeSpinBoxParamWidget::FindNode(const QString& strParamName)
{
    if (pUpperNode && pUpperNode->strParamName == strParamName)
        return pUpperNode;
    if (pLowerNode && pLowerNode->strParamName == strParamName)
        return pLowerNode;
    return nullptr;
}

void TqLoRangeSpinBoxParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pLowerBox || !pUpperBox || !pLowerNode || !pUpperNode)
        return;
    auto* lower = pLowerNode->valueAs<IntegerParamValue>();
    auto* upper = pUpperNode->valueAs<IntegerParamValue>();
    if (lower && upper) {
        pLowerBox->setToolTip(lower->rangeText());
        pUpperBox->setToolTip(upper->rangeText());
    }
}

void TqLoRangeSpinBoxParamWidget::OnBoundEdited(ZEVCustomDoubleSpinBox* box)
{
    Node* bound = box == pLowerBox ? pLowerNode : pUpperNode;
    if (!bound)
        return;
    if (Commit(bound->valueAs<IntegerParamValue>(), box->value()))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, bound);
    UpdateWidget();
}

// --- Two-handle slider ------------------------------------------------------------------

TqLoTwoHandleSliderParamWidget::TqLoTwoHandleSliderParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    if (pNode->listChildren.size() >= 2) {
        pLowerNode = pNode->listChildren[0];
        pUpperNode = pNode->listChildren[1];
        // Writing one bound must not make the panel re-read the other.
        pLowerNode->listRelationNames.removeAll(pUpperNode->strParamName);
        pUpperNode->listRelationNames.removeAll(pLowerNode->strParamName);
    }
    if (pNode->listChildren.size() >= 3)
        pChoiceNode = pNode->listChildren[2];
}

int TqLoTwoHandleSliderParamWidget::CreateExtraControls(QBoxLayout* column)
{
    constexpr int kHeight = 90;
    pSlider = new ZEVCustomTwoHandleSlider(this);
    pSlider->setFixedHeight(55);
    pChoiceBox = new ZEVCustomComboBox(this, bDarkStyle ? 1 : 2, ZEVCustomComboBox::SingleChoice);
    pChoiceBox->setFixedSize(66, 28);
    pLeftLabel = new ZEVCustomLabel(this);
    pRightLabel = new ZEVCustomLabel(this);
    for (ZEVCustomLabel* label : {pLeftLabel, pRightLabel}) {
        label->cSetFontSize(12, 0);
        label->cSetFontColor(QStringLiteral("#FFFFFF"), 0);
    }
    pIncreaseButton = StepButton(this, "add");
    pDecreaseButton = StepButton(this, "reduce");

    auto* under = new QHBoxLayout;
    under->addWidget(pLeftLabel);
    under->addStretch();
    under->addWidget(pChoiceBox);
    under->addWidget(pRightLabel);
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(pSlider);
    middle->addLayout(under);
    auto* line = new QHBoxLayout;
    line->addWidget(pDecreaseButton);
    line->addSpacing(16);
    line->addLayout(middle);
    line->addSpacing(16);
    line->addWidget(pIncreaseButton);
    column->addStretch();
    column->addLayout(line);
    column->addStretch();

    connect(pSlider, &ZEVCustomSliderBase::sliderRelease, this, [this] { OnRangeChanged(0); });
    connect(pIncreaseButton, &QPushButton::clicked, this, [this] { OnRangeChanged(1); });
    connect(pDecreaseButton, &QPushButton::clicked, this, [this] { OnRangeChanged(-1); });
    connect(pChoiceBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { OnChoiceChanged(); });
    return kHeight;
}

void TqLoTwoHandleSliderParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pSlider || !pLowerNode || !pUpperNode || !pLeftLabel || !pRightLabel)
        return;
    if (!Visible(pLowerNode) || !Visible(pUpperNode))
        hide();
    pLowerNode->bDelayedWrite = false;
    pUpperNode->bDelayedWrite = false;
    auto* lower = pLowerNode->valueAs<IntegerParamValue>();
    auto* upper = pUpperNode->valueAs<IntegerParamValue>();
    if (!lower || !upper)
        return;
    {
        const QSignalBlocker silent(pSlider);
        pSlider->cSetRange(lower->nMin, upper->nMax);
        pSlider->cInitValue(lower->nValue, upper->nValue);
        pSlider->cSetSignleStep(lower->nIncrement);
        pSlider->cSetReverse(pNode->varLinkedValue.toBool());
    }
    pLeftLabel->setText(QString::number(lower->nMin));
    pRightLabel->setText(QString::number(upper->nMax));
    pRightLabel->setVisible(!pChoiceNode);
    pChoiceBox->setVisible(pChoiceNode != nullptr);
}

Node* TqLoTwoHandleSliderParamWidget::FindNode(const QString& strParamName)
{
    for (Node* n : {pUpperNode, pLowerNode, pChoiceNode})
        if (n && n->strParamName == strParamName)
            return n;
    return nullptr;
}

void TqLoTwoHandleSliderParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    auto* choice = pChoiceNode ? pChoiceNode->valueAs<EnumParamValue>() : nullptr;
    if (!pChoiceBox || !choice)
        return;
    const QSignalBlocker silent(pChoiceBox);
    pChoiceBox->clear();
    pChoiceBox->addItems(choice->DisplayNames(IsChinese()));
    pChoiceBox->setCurrentIndex(choice->CurrentIndex());
}

void TqLoTwoHandleSliderParamWidget::OnRangeChanged(int step)
{
    auto* lower = pLowerNode ? pLowerNode->valueAs<IntegerParamValue>() : nullptr;
    auto* upper = pUpperNode ? pUpperNode->valueAs<IntegerParamValue>() : nullptr;
    if (!lower || !upper)
        return;
    if (step > 0)
        pSlider->cIncreaseCurrentHandle();
    else if (step < 0)
        pSlider->cDecreaseCurrentHandle();
    const qint64 high = qMax(pSlider->cLargeValue(), pSlider->cLittleValue());
    const qint64 low = qMin(pSlider->cLargeValue(), pSlider->cLittleValue());
    // Stored as the slider shows them; local limits keep the bounds ordered
    // until the panel reads them back from the camera. Each bound's limit
    // follows the other bound even when only that one moved; a bound whose
    // value stayed is neither marked nor reported.
    if (upper->edit([&] {
            upper->nMin = low;
            if (high == upper->nValue)
                return false;
            upper->nValue = high;
            upper->nMax = qMax(upper->nMax, high);
            return true;
        }))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pUpperNode);
    if (lower->edit([&] {
            lower->nMax = high;
            if (low == lower->nValue)
                return false;
            lower->nValue = low;
            return true;
        }))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pLowerNode);
}

void TqLoTwoHandleSliderParamWidget::OnChoiceChanged()
{
    auto* choice = pChoiceNode ? pChoiceNode->valueAs<EnumParamValue>() : nullptr;
    if (choice && choice->setValue(QVariant::fromValue<qint64>(choice->ValueAt(pChoiceBox->currentIndex()))))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pChoiceNode);
}
