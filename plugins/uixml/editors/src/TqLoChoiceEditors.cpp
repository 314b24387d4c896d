#include "TqLoChoiceEditors.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QCursor>

#include "SubscribeMenu.h"
#include "TqLoDeviceValues.h"
#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

// --- Sub-source --------------------------------------------------------------------------

TqLoSubSourceParamWidget::TqLoSubSourceParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent),
      strMenuStyle(QStringLiteral("LO_Menu_DarkBlack")),
      pMenu(new ZEVCustomMenu(this))
{
    connect(pMenu, &QMenu::triggered, this, [this](QAction* a) { OnSourceChosen(a); });
}

int TqLoSubSourceParamWidget::CreateValueControl(QBoxLayout* row)
{
    pLineEdit = new ZEVCustomLineEdit(this, bDarkStyle ? 1 : 2);
    pLineEdit->setFixedSize(160, 30);
    pLineEdit->setReadOnly(true);
    pLineEdit->cSetEnableSearchButton(true);
    pLineEdit->cSetEnableIntoSelected(false);
    row->addStretch();
    row->addWidget(pLineEdit);
    connect(pLineEdit, &ZEVCustomLineEdit::cSigSearchClicked, this, [this] { ShowSourceMenu(); });
    return RowHeight();
}

void TqLoSubSourceParamWidget::ShowSourceMenu()
{
    pMenu->exec(QCursor::pos());
}

void TqLoSubSourceParamWidget::OnSourceChosen(QAction* action)
{
    if (!action || !pNode->pValue)
        return;
    const ACTION_DATA data = action->data().value<ACTION_DATA>();
    pNode->pValue->setValue(data.refName);
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

QString TqLoSubSourceParamWidget::DisplayText(const QString& t, bool bChinese)
{
    if (!bChinese)
        return t;
    const int blank = t.indexOf(QLatin1Char(' '));
    const QString prefix = blank < 0 ? QString() : t.left(blank + 1);
    const QString rest = blank < 0 ? t : t.mid(blank + 1);
    const QStringList translated = LookupFeatureTexts(rest.split(QLatin1Char('.')));
    return translated.isEmpty() ? t : prefix + translated.join(QLatin1Char('.'));
}

void TqLoSubSourceParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pLineEdit)
        return;
    if (auto* v = pNode->valueAs<SubSourceParamValue>(); v && !v->jsonSources.isEmpty())
        FillModuleSubscribeMenu(strMenuStyle, v->jsonSources, pMenu, FeatureTranslateMap(),
                                TQRInterface::language(false) == QLatin1String("ENG"), false, false);
    pLineEdit->setText(DisplayText(pNode->value().toString(), IsChinese()));
}

// --- Combo button ------------------------------------------------------------------------

TqLoComboButtonParamWidget::TqLoComboButtonParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pEnumValue(pNode->valueAs<EnumParamValue>())
{
}

int TqLoComboButtonParamWidget::CreateValueControl(QBoxLayout* row)
{
    pList = new ZEVCustomComboBox(this, bDarkStyle ? 1 : 2);
    pList->setFixedSize(160, 30);
    row->addStretch();
    row->addWidget(pList);
    Connect(true);
    return RowHeight();
}

void TqLoComboButtonParamWidget::Connect(bool bConnect)
{
    if (!bConnect) {
        disconnect(pList, nullptr, this, nullptr);
        return;
    }
    connect(pList, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) { OnIndexChosen(i); });
    connect(pList, &ZEVCustomComboBox::sigButtonClicked, this,
            [this] { emit sigAction(PARAM_ACTION_COMBO_BUTTON_CLICKED, pNode); });
}

void TqLoComboButtonParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pList || !pEnumValue)
        return;
    Connect(false);
    pList->clear();
    pList->addItems(pEnumValue->DisplayNames(IsChinese()));
    pList->cAddButtonItem(QCoreApplication::translate("TqLoComboButtonParamWidget", "IO Setting"));
    pList->setCurrentIndex(pEnumValue->CurrentIndex());
    Connect(true);
}

void TqLoComboButtonParamWidget::OnIndexChosen(int index)
{
    if (pEnumValue && pEnumValue->setValue(pEnumValue->ValueAt(index)))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

void TqLoComboButtonParamWidget::showEvent(QShowEvent* event)
{
    // The IO settings may have changed the entries: read the node afresh.
    emit sigAction(PARAM_ACTION_RELOAD_NODE, pNode);
    TqLoOneParamWidget::showEvent(event);
}

// --- Range addless -----------------------------------------------------------------------

TqLoRangeAddlessParamWidget::TqLoRangeAddlessParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    for (int i = 0; i < 3; ++i)
        pSubNodes[i] = pNode->listChildren.value(i);
}

int TqLoRangeAddlessParamWidget::CreateValueControl(QBoxLayout* row)
{
    const char* const pictures[3][2] = {{"Button/Shibie_minus", "minus"},
                                        {"Button/Shibie_add", "plus"},
                                        {"ParameterWidget/tool_delete", "delete"}};
    row->addStretch();
    for (int i = 0; i < 3; ++i) {
        auto* b = new ZEVCustomPushButton(this, 0);
        const QString base = QStringLiteral(":/Client/%1").arg(QLatin1String(pictures[i][0]));
        b->cSetBackgroundImage(base + QStringLiteral(".png"), 0);
        b->cSetBackgroundImage(base + QStringLiteral("_sel.png"), 1);
        b->cSetBackgroundImage(base + QStringLiteral("_dis.png"), 3);
        b->setFixedSize(30, 30);
        b->setProperty("userData", i);
        b->cSetControlClickEvent(true);
        // A missing sub-node leaves its button with nothing to trigger.
        b->setEnabled(pSubNodes[i] != nullptr);
        if (i > 0)
            row->addSpacing(13);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { OnRangeButtonClicked(b); });
    }
    return RowHeight();
}

void TqLoRangeAddlessParamWidget::OnRangeButtonClicked(ZEVCustomPushButton* button)
{
    const int which = button->property("userData").toInt();
    Node* sub = pSubNodes[which == 1 || which == 2 ? which : 0];
    if (sub)
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, sub);
}

// --- Histogram toggle --------------------------------------------------------------------

namespace {
int g_histogramEditors = 0; // GUI thread only
} // namespace

int TqLoHistEditParamWidget::AcquireHistogramIndex()
{
    return g_histogramEditors++;
}

void TqLoHistEditParamWidget::ReleaseHistogramIndex()
{
    --g_histogramEditors;
}

int TqLoHistEditParamWidget::HistogramEditorCount()
{
    return g_histogramEditors;
}

TqLoHistEditParamWidget::TqLoHistEditParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pHistValue(pNode->valueAs<HistDataParamValue>())
{
    if (!pHistValue)
        return;
    const QStringList setNames =
        pNode->mapAttributes.value(QStringLiteral("ui_histogram_set_name")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (setNames.size() > 0)
        pHistValue->strFirstSetNode = setNames.at(0);
    if (setNames.size() > 1)
        pHistValue->strSecondSetNode = setNames.at(1);
    pHistValue->strThresholdNode = pNode->mapAttributes.value(QStringLiteral("ui_threshold_get_name")).trimmed();
    pHistValue->nIndex = AcquireHistogramIndex();
}

TqLoHistEditParamWidget::~TqLoHistEditParamWidget()
{
    if (pHistValue)
        ReleaseHistogramIndex();
}

int TqLoHistEditParamWidget::CreateValueControl(QBoxLayout* row)
{
    pButton = new ZEVCustomPushButton(this, 0);
    pButton->setFixedHeight(28);
    ShowState();
    RetranslateUi();
    pButton->setFixedWidth(pButton->sizeHint().width() + 20);
    row->addStretch();
    row->addWidget(pButton);
    connect(pButton, &QPushButton::clicked, this, [this] { OnToggleHistogram(); });
    return RowHeight();
}

void TqLoHistEditParamWidget::ShowState()
{
    if (!pButton)
        return;
    pButton->cSetStyleSelector(bShown ? QStringLiteral("LO_Btn_Orangle_Main") : QStringLiteral("LO_Btn_Gray_Main"));
    pButton->update();
}

void TqLoHistEditParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    const QString key = IsChinese() ? QStringLiteral("ui_param_button_cn_name") : QStringLiteral("ui_param_button_name");
    if (pButton && pNode->mapAttributes.contains(key))
        pButton->setText(pNode->mapAttributes.value(key));
}

void TqLoHistEditParamWidget::OnToggleHistogram()
{
    bShown = !bShown;
    ShowState();
    emit sigAction(bShown ? PARAM_ACTION_HISTOGRAM_SHOW : PARAM_ACTION_HISTOGRAM_HIDE, pNode);
}

void TqLoHistEditParamWidget::OnNodeRead()
{
    if (!pHistValue)
        return;
    bShown = pHistValue->bShownByHost;
    ShowState();
}

void TqLoHistEditParamWidget::showEvent(QShowEvent* event)
{
    if (pHistValue)
        pHistValue->bEditorVisible = true;
    if (bShown)
        emit sigAction(PARAM_ACTION_HISTOGRAM_SHOW, pNode);
    TqLoOneParamWidget::showEvent(event);
}

void TqLoHistEditParamWidget::OnHidden()
{
    if (pHistValue)
        pHistValue->bEditorVisible = false;
    emit sigAction(PARAM_ACTION_HISTOGRAM_HIDE, pNode);
}
