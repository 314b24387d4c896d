#include "TqLoTextEditors.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QRegExpValidator>
#include <QSignalBlocker>

#include "TqLoParamAction.h"
#include "TqLoParamEditorFactory.h"
#include "TqLoParseUIXmlNode.h"
#include "UiXmlKeywords.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"

using namespace TqLoParseUIXml;

namespace {

// "一-龥" in the expressions: the CJK range U+4E00 to U+9FA5.
const char kIpv4Expression[] = R"(((2[0-4]\d|25[0-5]|[01]?\d\d?)\.){3}(2[0-4]\d|25[0-5]|[01]?\d\d?))";
const char kNameExpression[] = "^[A-Za-z0-9_.!@#%^\\-_=+,一-龥]*$";
const char kSymbolExpression[] = "[a-zA-Z0-9_.!@#^\\-_=+,]{1,}";
const char kNoCjkExpression[] = "^[^一-龥]+$";

const QLatin1String kPasswordName("FtptransPassword");
const QLatin1String kStartEndTextName("FtptransStartEndText");
const QLatin1String kSeparatorTextName("FtptransSeperatorText");
const QLatin1String kProfinetName("ProfinetDeviceName");

const char kProfinetInstruction[] =
    "Instruction: \n1. Only digits, letters, and special characters (\"-\" and \".\") are allowed.\n"
    "2. No more than 63 characters can be entered.\n"
    "3. Starting and ending with a special character is not allowed.\n"
    "4. Port name like \"port-M, port-M-N (M ranges from 000 to 999, and N ranges from 00000 to 99999)\" cannot be "
    "used as a name.\n"
    "5. Editing Profinet name is not allowed during the communication between camera and a programmable logic "
    "controller.\n"
    "6. The format of IP address cannot be used.";

const char kNoticeStyle[] =
    "QPushButton{border-image: url(:/Client/TqSmartCamClient/icon_notice_normal.png);}\t\t"
    "QPushButton:hover{border-image:url(:/Client/TqSmartCamClient/icon_notice_click.png);}\t\t"
    "QPushButton:hover{border-image:url(:/Client/TqSmartCamClient/icon_notice_click.png);}\t\t"
    "QToolTip {width: 194px;height: 138px;border-image: url(:/Client/TqSmartCamClient/picture_jiaoju.png);"
    "background: #565D6B;}";

// A tool tip of blanks, so that only the style's picture shows (194 x 138).
QString BlankToolTip()
{
    QString blank;
    for (int line = 0; line < 5; ++line)
        blank += QString(51, QLatin1Char(' ')) + QLatin1Char('\n');
    return blank + QString(31, QLatin1Char(' '));
}

} // namespace

// --- Line edit -------------------------------------------------------------------------

TqLoStringParamWidget::TqLoStringParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
}

QString TqLoStringParamWidget::ValidityExpression(int validityCheck)
{
    switch (validityCheck) {
    case 1: return QString::fromUtf8(kIpv4Expression);
    case 2: return QString::fromUtf8(kNameExpression);
    case 3: return QString::fromUtf8(kSymbolExpression);
    default: return QString();
    }
}

QValidator* TqLoStringParamWidget::MakeValidator(const Node& node, QObject* parent)
{
    bool ok = false;
    const int check = node.strValidityCheck.toInt(&ok, 10);
    QString expression = ValidityExpression(ok ? check : 0);
    if (node.strParamName == kStartEndTextName || node.strParamName == kSeparatorTextName)
        expression = QString::fromUtf8(kNoCjkExpression);
    if (expression.isEmpty())
        return nullptr;
    return new QRegExpValidator(QRegExp(expression), parent);
}

int TqLoStringParamWidget::CreateValueControl(QBoxLayout* row)
{
    pLineEdit = new ZEVCustomLineEdit(this, bDarkStyle ? 1 : 2);
    pLineEdit->setFixedSize(160, 30);
    row->addStretch();
    row->addWidget(pLineEdit);
    if (QValidator* validator = MakeValidator(*pNode, pLineEdit))
        pLineEdit->setValidator(validator);
    // A secret is never shown.
    if (pNode->strParamName == kPasswordName)
        pLineEdit->setEchoMode(QLineEdit::Password);
    connect(pLineEdit, &QLineEdit::editingFinished, this, [this] { CommitText(); });
    return RowHeight();
}

bool TqLoStringParamWidget::MayAddRowsBelow()
{
    // Only the Profinet name has its instruction below.
    return pNode->mapAttributes.value(UiXml::Attr::ParamName) == kProfinetName;
}

int TqLoStringParamWidget::CreateExtraControls(QBoxLayout* column)
{
    if (!MayAddRowsBelow())
        return 0;
    constexpr int kHeight = 180;
    constexpr int kSpacing = 12;
    auto* instruction = new ZEVCustomLabel(this);
    instruction->setFixedHeight(kHeight);
    instruction->setWordWrap(true);
    instruction->setText(QCoreApplication::translate("TqLoStringParamWidget", kProfinetInstruction));
    column->addSpacing(kSpacing);
    column->addWidget(instruction);
    return kHeight + kSpacing;
}

void TqLoStringParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pLineEdit)
        return;
    const QSignalBlocker silent(pLineEdit);
    pLineEdit->setText(pNode->value().toString());
    if (pNode->pValue)
        pLineEdit->setToolTip(pNode->pValue->rangeText());
}

void TqLoStringParamWidget::CommitText()
{
    if (pNode->pValue && pNode->pValue->setValue(pLineEdit->text()))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
    UpdateWidget();
}

// --- Label -----------------------------------------------------------------------------------

TqLoLabelParamWidget::TqLoLabelParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
}

int TqLoLabelParamWidget::CreateValueControl(QBoxLayout* row)
{
    pValueLabel = CreateNameLabel(this, bDarkStyle);
    pValueLabel->setFixedWidth(200);
    pValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(pValueLabel);
    return RowHeight();
}

void TqLoLabelParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pValueLabel)
        return;
    const QString text = pNode->value().toString();
    pValueLabel->cDisplayElidedText(text);
    pValueLabel->setToolTip(text);
}

// --- Tip ---------------------------------------------------------------------------------------

TqLoTipsParamWidget::TqLoTipsParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
}

int TqLoTipsParamWidget::CreateValueControl(QBoxLayout* row)
{
    pNoticeButton = new ZEVCustomPushButton(this, 0);
    pNoticeButton->setFixedSize(24, 24);
    pNoticeButton->setStyleSheet(QString::fromLatin1(kNoticeStyle));
    pNoticeButton->setToolTip(BlankToolTip());
    row->addWidget(pNoticeButton);
    row->addStretch();
    return RowHeight();
}

int TqLoTipsParamWidget::CreateExtraControls(QBoxLayout* column)
{
    constexpr int kSpacing = 12;
    pHintLabel = CreateNameLabel(this, bDarkStyle);
    pHintLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addSpacing(kSpacing);
    column->addWidget(pHintLabel);
    return 30;
}

void TqLoTipsParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (pHintLabel)
        pHintLabel->setText(
            QCoreApplication::translate("TqLoTipsParamWidget", "Turn the focus button on camera to the fixed position"));
}
