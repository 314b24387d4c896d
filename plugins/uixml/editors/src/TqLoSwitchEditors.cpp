#include "TqLoSwitchEditors.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QSignalBlocker>

#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "UiXmlKeywords.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

using namespace TqLoParseUIXml;

namespace {

// The parameters whose button asks for an operation instead of executing
// their command.
const QLatin1String kOneKeyAdjust("OneKeyAdjustParams");
const QLatin1String kIoParamOption("IOParamOption");
const QLatin1String kExportMatchCalib("MatchCalibExportIcwal");
const QLatin1String kEditCalibPoint("MatchCalibEditCalibPoint");
const QLatin1String kExportBoardCalib("BoardCalibExportIcwal");

const char* const kPlayIcon = ":/Client/ParameterWidget/btn_play.png";
const char* const kStopIcon = ":/Client/ParameterWidget/btn_stop.png";

} // namespace

// --- Check box ---------------------------------------------------------------------

TqLoSwitchParamWidget::TqLoSwitchParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
}

int TqLoSwitchParamWidget::CreateValueControl(QBoxLayout* row)
{
    pCheckBox = new ZEVCustomCheckBox(this, bDarkStyle ? 4 : 3);
    row->addStretch();
    row->addWidget(pCheckBox);
    connect(pCheckBox, &QCheckBox::stateChanged, this, [this] { OnSwitchToggled(); });
    return RowHeight();
}

void TqLoSwitchParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pCheckBox)
        return;
    const QSignalBlocker silent(pCheckBox);
    pCheckBox->setChecked(pNode->value().toBool());
}

void TqLoSwitchParamWidget::OnSwitchToggled()
{
    if (pNode->pValue && pNode->pValue->setValue(pCheckBox->isChecked() ? 1 : 0))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

// --- Fixture enable with test run ----------------------------------------------------------

TqLoFixtureEnableParamWidget::TqLoFixtureEnableParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
}

int TqLoFixtureEnableParamWidget::CreateValueControl(QBoxLayout* row)
{
    pRunButton = new ZEVCustomPushButton(this, 0);
    pRunButton->setFixedHeight(26);
    pRunButton->cSetStyleSelector(QStringLiteral("LO_Btn_Black_Sub"));
    pRunButton->cSetIconAlign(Qt::AlignLeft);
    pRunButton->cSetFontSize(14, 0);
    pRunButton->cSetBorderWidth(2, ZEVCustom::EdgeAll, 0);
    pRunButton->cSetBorderColor(QStringLiteral("#666D7A"), ZEVCustom::EdgeAll, 0);
    pRunButton->cSetBorderColor(QStringLiteral("#BBC6E6"), ZEVCustom::EdgeAll, 1);
    pCheckBox = new ZEVCustomCheckBox(this, 4);
    row->addSpacing(14);
    row->addWidget(pRunButton);
    row->addStretch();
    row->addWidget(pCheckBox);
    connect(pCheckBox, &QCheckBox::stateChanged, this, [this] { OnFixtureToggled(); });
    connect(pRunButton, &QPushButton::clicked, this, [this] { OnTestRunClicked(); });
    return RowHeight();
}

void TqLoFixtureEnableParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pCheckBox)
        return;
    const QSignalBlocker silent(pCheckBox);
    const bool on = pNode->value().toBool();
    pCheckBox->setChecked(on);
    SetRunControls(on);
}

void TqLoFixtureEnableParamWidget::SetRunControls(bool bShow)
{
    pRunButton->setVisible(bShow);
    if (!bShow)
        bTestRunning = false;
    pRunButton->cSetIcon(QString::fromLatin1(bTestRunning ? kStopIcon : kPlayIcon), 0);
    pRunButton->setIconSize(QSize(16, 16));
    RetranslateUi();
}

void TqLoFixtureEnableParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pRunButton)
        return;
    const QString text = bTestRunning ? QCoreApplication::translate("TqLoOneParamWidget", "Stop Run")
                                      : QCoreApplication::translate("TqLoOneParamWidget", "Test Run");
    pRunButton->setText(text);
    pRunButton->setToolTip(text);
    pRunButton->setFixedWidth(pRunButton->sizeHint().width());
}

void TqLoFixtureEnableParamWidget::OnTestRunClicked()
{
    bTestRunning = !bTestRunning;
    SetRunControls(true);
    emit sigAction(bTestRunning ? PARAM_ACTION_TEST_RUN_START : PARAM_ACTION_TEST_RUN_STOP, pNode);
    pCheckBox->setEnabled(!bTestRunning);
}

void TqLoFixtureEnableParamWidget::OnFixtureToggled()
{
    const bool on = pCheckBox->isChecked();
    if (pNode->pValue && pNode->pValue->setValue(on)) {
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
        SetRunControls(on);
    }
}

void TqLoFixtureEnableParamWidget::OnHidden()
{
    if (bTestRunning)
        OnTestRunClicked();
}

// --- Command button -------------------------------------------------------------------------

TqLoPushButtonParamWidget::TqLoPushButtonParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent),
      bOneKeyAdjust(pNode->strParamName == kOneKeyAdjust),
      bIoParamOption(pNode->strParamName == kIoParamOption),
      bExportMatchCalib(pNode->strParamName == kExportMatchCalib),
      bEditCalibPoint(pNode->strParamName == kEditCalibPoint),
      bExportBoardCalib(pNode->strParamName == kExportBoardCalib)
{
}

int TqLoPushButtonParamWidget::CreateValueControl(QBoxLayout* row)
{
    // The one-key adjustment's button goes below the row.
    if (bOneKeyAdjust)
        return 0;
    pButton = new ZEVCustomPushButton(this, 0);
    pButton->cSetStyleSelector(bDarkStyle ? QStringLiteral("LO_Btn_Gray_Main") : QStringLiteral("LO_Btn_Orangle_Main"));
    pButton->setFixedHeight(28);
    connect(pButton, &QPushButton::clicked, this, [this] { OnCommandClicked(); });
    row->addStretch();
    row->addWidget(pButton);
    return RowHeight();
}

int TqLoPushButtonParamWidget::CreateExtraControls(QBoxLayout* column)
{
    if (!bOneKeyAdjust)
        return 0;
    pButton = new ZEVCustomPushButton(this, 0);
    pButton->cSetStyleSelector(QStringLiteral("LO_Btn_Next_Selector"));
    pButton->setFixedHeight(40);
    connect(pButton, &QPushButton::clicked, this, [this] { OnCommandClicked(); });
    column->addSpacing(5);
    column->addWidget(pButton);
    column->addStretch();
    return 45;
}

void TqLoPushButtonParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    const bool chinese = IsChinese();
    if (bOneKeyAdjust && pNameLabel) {
        // The long English name wraps onto a second line.
        pNameLabel->setWordWrap(!chinese);
        pNameLabel->setFixedHeight(chinese ? 32 : 44);
        pNameLabel->setFixedWidth(width());
        setFixedHeight(pNameLabel->height() + 58);
    }
    const QLatin1String key = chinese ? UiXml::Attr::ButtonNameCn : UiXml::Attr::ButtonName;
    if (!pButton || !pNode->mapAttributes.contains(key))
        return;
    const QString caption = pNode->mapAttributes.value(key);
    pButton->setText(caption);
    pNode->strLoadingText = caption;
    if (!bOneKeyAdjust)
        pButton->setFixedWidth(pButton->sizeHint().width() + 20);
}

void TqLoPushButtonParamWidget::OnCommandClicked()
{
    int action = PARAM_ACTION_VALUE_CHANGED; // the panel executes the command
    if (bOneKeyAdjust)
        action = PARAM_ACTION_ONE_KEY_ADJUST;
    else if (bIoParamOption)
        action = PARAM_ACTION_IO_PARAM_OPTION;
    else if (bExportMatchCalib)
        action = PARAM_ACTION_EXPORT_MATCH_CALIB;
    else if (bEditCalibPoint)
        action = PARAM_ACTION_EDIT_CALIB_POINTS;
    else if (bExportBoardCalib)
        action = PARAM_ACTION_EXPORT_BOARD_CALIB;
    emit sigAction(action, pNode);
}
