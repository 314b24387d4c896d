#include "TqLoEnumerationEditors.h"

#include <QBoxLayout>
#include <QMap>
#include <QSignalBlocker>

#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomSlider.h"
#include "ZEVCustomSwitchButton.h"

using namespace TqLoParseUIXml;

namespace {

constexpr int kComboWidth = 160;
constexpr int kComboHeight = 30;

// What a multi-check box shows: its checked items' texts.
QString ShownText(const ZEVCustomComboBox* box)
{
    return box->cCustomDisplayText().isEmpty() ? box->currentText() : box->cCustomDisplayText();
}

bool Choose(EnumParamValue* value, int position)
{
    return value && value->setValue(QVariant::fromValue<qint64>(value->ValueAt(position)));
}

} // namespace

// --- Drop-down list ---------------------------------------------------------------------

TqLoComboBoxParamWidget::TqLoComboBoxParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pValue(pNode->valueAs<EnumParamValue>())
{
}

int TqLoComboBoxParamWidget::CreateValueControl(QBoxLayout* row)
{
    pComboBox = new ZEVCustomComboBox(this, bDarkStyle ? 1 : 2, ZEVCustomComboBox::SingleChoice);
    // Fixed in size, so no size policy: fitting the box to its contents made
    // its list pop-up at once rather than when first opened.
    pComboBox->setFixedSize(kComboWidth, kComboHeight);
    row->addStretch();
    row->addWidget(pComboBox);
    connect(pComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { OnIndexChanged(); });
    return RowHeight();
}

void TqLoComboBoxParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pComboBox || !pValue)
        return;
    const QSignalBlocker silent(pComboBox);
    // Every refresh passes here: the entries are made again only when they
    // changed (a reset list tells its view and the accessibility records).
    const QStringList names = pValue->DisplayNames(IsChinese());
    bool same = pComboBox->count() == names.size();
    for (int i = 0; same && i < names.size(); ++i)
        same = pComboBox->itemText(i) == names[i];
    if (!same) {
        if (pComboBox->count() > 0)
            pComboBox->clear();
        pComboBox->addItems(names);
    }
    pComboBox->setCurrentIndex(pValue->CurrentIndex());
    pComboBox->setToolTip(pComboBox->currentText());
}

void TqLoComboBoxParamWidget::OnIndexChanged()
{
    pComboBox->setToolTip(pComboBox->currentText());
    if (Choose(pValue, pComboBox->currentIndex()))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

// --- Multi-check list -------------------------------------------------------------------------

TqLoMultiComboBoxParamWidget::TqLoMultiComboBoxParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    if (pNode->listChildren.size() == 2) {
        pMaskNode = pNode->listChildren[0];
        pItemValue = pNode->listChildren[1]->valueAs<EnumParamValue>();
    }
}

int TqLoMultiComboBoxParamWidget::CreateValueControl(QBoxLayout* row)
{
    pComboBox = new ZEVCustomComboBox(this, bDarkStyle ? 1 : 2, ZEVCustomComboBox::MultiCheck);
    pComboBox->setFixedSize(kComboWidth, kComboHeight);
    row->addStretch();
    row->addWidget(pComboBox);
    connect(pComboBox, &ZEVCustomComboBox::sigMultiValueChanged, this, [this] { OnMultiValueChanged(); });
    return RowHeight();
}

void TqLoMultiComboBoxParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pComboBox || !pItemValue || !pMaskNode)
        return;
    const bool chinese = IsChinese();
    QMap<int, QString> items;
    for (const EnumEntryInfo& e : pItemValue->listEntries)
        if (e.bOffered)
            items[int(e.Value)] = chinese && !e.DisplayNameCn.isEmpty() ? e.DisplayNameCn : e.DisplayName;
    // The combo box reports only what the user checks, never these sets.
    pComboBox->cSetMultiCheckItems(items);
    pComboBox->cSetMultiCheckValue(pMaskNode->value().toInt());
    pComboBox->setToolTip(ShownText(pComboBox));
}

void TqLoMultiComboBoxParamWidget::OnMultiValueChanged()
{
    const int mask = pComboBox->cGetMultiCheckValue();
    pComboBox->setToolTip(ShownText(pComboBox));
    if (pMaskNode && pMaskNode->pValue && pMaskNode->pValue->setValue(QVariant::fromValue<qint64>(mask)))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pMaskNode);
}

// --- Switch buttons ----------------------------------------------------------------------------

TqLoTwoEnumParamWidget::TqLoTwoEnumParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pValue(pNode->valueAs<EnumParamValue>())
{
}

int TqLoTwoEnumParamWidget::CreateValueControl(QBoxLayout* row)
{
    constexpr int kLeastWidth = 160;
    constexpr int kPadding = 16;
    if (!pValue)
        return 0;
    pSwitchButton = new ZEVCustomSwitchButton(this);
    pSwitchButton->cSetButtonNames(pValue->DisplayNames(IsChinese()));
    pSwitchButton->setFixedHeight(28);
    pSwitchButton->setFixedWidth(qMax(pSwitchButton->sizeHint().width() + kPadding, kLeastWidth));
    row->addStretch();
    row->addWidget(pSwitchButton, 0, Qt::AlignRight | Qt::AlignHCenter);
    connect(pSwitchButton, &ZEVCustomSwitchButton::checkedChanged, this, [this] { OnCheckedChanged(); });
    return RowHeight();
}

void TqLoTwoEnumParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pSwitchButton || !pValue)
        return;
    const QSignalBlocker silent(pSwitchButton);
    pSwitchButton->cRenameButtons(pValue->DisplayNames(IsChinese()));
    pSwitchButton->cSetCheckIndex(pValue->CurrentIndex());
}

void TqLoTwoEnumParamWidget::OnCheckedChanged()
{
    if (pSwitchButton && Choose(pValue, pSwitchButton->cCheckedIndex()))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

// --- Dot slider ---------------------------------------------------------------------------------

TqLoDotSliderParamWidget::TqLoDotSliderParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pValue(pNode->valueAs<EnumParamValue>())
{
}

int TqLoDotSliderParamWidget::CreateExtraControls(QBoxLayout* column)
{
    constexpr int kHeight = 45;
    pDotSlider = new ZEVCustomDotSlider(this);
    pDotSlider->cSetStyleSelector(bDarkStyle ? 2 : 1);
    pDotSlider->setFixedHeight(kHeight);
    pDotSlider->cSetDotCount(5);
    column->addStretch();
    column->addWidget(pDotSlider);
    connect(pDotSlider, &ZEVCustomSliderBase::sliderRelease, this, [this] { OnSliderReleased(); });
    return kHeight;
}

void TqLoDotSliderParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pValue || !pDotSlider)
        return;
    const int offered = pValue->DisplayNames(false).size();
    const QSignalBlocker silent(pDotSlider);
    pDotSlider->cSetRange(0, offered - 1);
    pDotSlider->cSetDotCount(offered);
    pDotSlider->cSetSignleStep(1);
    pDotSlider->cSetValue(pValue->CurrentIndex());
}

void TqLoDotSliderParamWidget::SetTextTipFontColor(const QString& color)
{
    if (pDotSlider)
        pDotSlider->cSetAttributeValue(QStringLiteral("TextTipFontColor"), color, 0);
}

void TqLoDotSliderParamWidget::OnSliderReleased()
{
    if (pDotSlider && Choose(pValue, int(pDotSlider->cValue())))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}
