#include "RegularExpressionRulesWidget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QRegExp>
#include <QRegExpValidator>
#include <QVBoxLayout>

#include <new>

#include "QAddRegularRuleWidget.h"
#include "QRegularRuleListWidget.h"
#include "RegularRuleSteps.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSaveDoneHintDlg.h"
#include "ZEVCustomTitleBar.h"
#include "ZevToolsDialogs.h"

namespace {

// Longest rule file path, in UTF-8 bytes.
const int kRulesDialogMaxPathBytes = 256;
const char kRulesDialogRuleFileFilter[] = "File (*.xml)";

void SetRuleToolButtonStyle(ZEVCustomPushButton* button)
{
    button->cSetStyleSelector(1);
    button->cSetBackgroundColor(QStringLiteral("#f3f3f3"), ZEVCustom::Normal);
    button->cSetBackgroundColor(QStringLiteral("#f76900"), ZEVCustom::Hover);
    button->cSetBackgroundColor(QStringLiteral("#f76900"), ZEVCustom::Pressed);
    button->cSetBackgroundColor(QStringLiteral("#cccccc"), ZEVCustom::Disabled);
    button->cSetBorderColor(QStringLiteral("#f76900"), ZEVCustom::EdgeBottom, ZEVCustom::Normal);
    // Readable on the light dialog in every state.
    button->cSetFontColor(QStringLiteral("#333333"), ZEVCustom::Normal);
    button->cSetFontColor(QStringLiteral("#FFFFFF"), ZEVCustom::Hover);
    button->cSetFontColor(QStringLiteral("#FFFFFF"), ZEVCustom::Pressed);
    button->cSetFontColor(QStringLiteral("#888888"), ZEVCustom::Disabled);
}

} // namespace

RegularExpressionRulesWidget::RegularExpressionRulesWidget(QWidget* pParent) : ZEVCustomMainWindow(pParent)
{
    if (!InitWidget())
        throw std::bad_alloc();
    RegularRuleSteps::SetUpDialogFrame(this, QSize(670, 420));
}

RegularExpressionRulesWidget::~RegularExpressionRulesWidget() = default;

bool RegularExpressionRulesWidget::InitWidget()
{
    using RegularRuleSteps::Step;
    return RegularRuleSteps::Run("RegularExpressionRulesWidget::InitWidget", RegularRuleSteps::Log::QtCritical,
                                 {Step{"InitCtrl", [this] { return InitCtrl(); }},
                                  Step{"InitLayout", [this] { return InitLayout(); }},
                                  Step{"InitSignals", [this] { return InitSignals(); }}});
}

bool RegularExpressionRulesWidget::InitCtrl()
{
    auto* central = new QWidget(this);
    cSetCentralWidget(central);
    pAddButton = new ZEVCustomPushButton(central);
    pAddButton->setObjectName(QStringLiteral("addRule"));
    pAddButton->setFixedSize(86, 22);
    const QString add = QStringLiteral(":/Client/ParameterWidget/RegularExpressTool/add_");
    pAddButton->cSetIcon(add + QStringLiteral("normal.png"), ZEVCustom::Normal);
    pAddButton->cSetIcon(add + QStringLiteral("click.png"), ZEVCustom::Hover);
    pAddButton->cSetIcon(add + QStringLiteral("click.png"), ZEVCustom::Pressed);
    pAddButton->cSetIcon(add + QStringLiteral("disable.png"), ZEVCustom::Disabled);
    pAddButton->setIconSize(QSize(14, 14));
    pImportButton = new ZEVCustomPushButton(central);
    pImportButton->setFixedSize(72, 22);
    pExportButton = new ZEVCustomPushButton(central);
    pExportButton->setFixedSize(72, 22);
    for (ZEVCustomPushButton* button : {pAddButton, pImportButton, pExportButton})
        SetRuleToolButtonStyle(button);

    pRuleList = new QRegularRuleListWidget(central);
    pEmptyPanel = new QWidget(central);
    pEmptyImage = new ZEVCustomLabel(pEmptyPanel);
    pEmptyImage->setFixedSize(88, 86);
    pEmptyImage->cSetBackgroundImage(QStringLiteral(":/Client/ParameterWidget/RegularExpressTool/empty_rule.png"));
    pEmptyText = new ZEVCustomLabel(pEmptyPanel);

    // Offered by the dialog but kept hidden: the list shows the validity.
    pCheckRow = new QWidget(central);
    pCheckRow->setObjectName(QStringLiteral("codeCheck"));
    pCheckCaption = new ZEVCustomLabel(pCheckRow);
    pCodeInput = new ZEVCustomLineEdit(pCheckRow);
    pCodeInput->setFixedSize(450, 30);
    pResultCaption = new ZEVCustomLabel(pCheckRow);
    pResultLabel = new ZEVCustomLabel(pCheckRow);
    pResultLabel->setObjectName(QStringLiteral("codeCheckResult"));
    RetranslateUi();
    return true;
}

bool RegularExpressionRulesWidget::InitLayout()
{
    auto* column = new QVBoxLayout(cCentralWidget());
    column->setContentsMargins(18, 0, 18, 20);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* buttonRow = new QWidget(cCentralWidget());
    buttonRow->setFixedHeight(54);
    buttonRow->setLayout(buttons);
    buttons->addWidget(pAddButton);
    buttons->addStretch();
    buttons->addWidget(pImportButton);
    buttons->addWidget(pExportButton);
    column->addWidget(buttonRow);

    auto* empty = new QVBoxLayout(pEmptyPanel);
    empty->setContentsMargins(0, 0, 0, 0);
    empty->addStretch(110);
    empty->addWidget(pEmptyImage, 0, Qt::AlignHCenter);
    empty->addWidget(pEmptyText, 0, Qt::AlignHCenter);
    empty->addStretch();
    column->addWidget(pEmptyPanel);

    column->addWidget(pRuleList);

    pCheckRow->setFixedHeight(80);
    auto* check = new QVBoxLayout(pCheckRow);
    check->setContentsMargins(0, 16, 0, 0);
    check->addWidget(pCheckCaption);
    auto* input = new QHBoxLayout;
    input->addWidget(pCodeInput);
    input->addWidget(pResultCaption);
    input->addWidget(pResultLabel);
    input->addStretch();
    check->addLayout(input);
    pCheckRow->hide();
    column->addWidget(pCheckRow);
    column->addStretch();
    return true;
}

bool RegularExpressionRulesWidget::InitSignals()
{
    return connect(pAddButton, &QPushButton::clicked, this, &RegularExpressionRulesWidget::OnAddRegularFilterRule)
        && connect(pImportButton, &QPushButton::clicked, this, &RegularExpressionRulesWidget::OnImportRules)
        && connect(pExportButton, &QPushButton::clicked, this, &RegularExpressionRulesWidget::OnExportRules)
        && connect(pCodeInput, &QLineEdit::textChanged, this, &RegularExpressionRulesWidget::OnCodeInput_TextChanged)
        && connect(pRuleList, &QRegularRuleListWidget::SigShowRuleCheckWidget, this,
                   &RegularExpressionRulesWidget::ShowRuleCheckWidget);
}

void RegularExpressionRulesWidget::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Regular Expression Filter Settings"));
    if (!pResultLabel)
        return;
    pCheckCaption->setText(tr("Code Check"));
    QFont caption(ZEVCustom::globalFontFamily());
    caption.setPixelSize(16);
    caption.setWeight(75);
    pCheckCaption->setFont(caption);
    pResultCaption->setText(tr("Result:"));
    pAddButton->setText(tr("Add"));
    pImportButton->setText(tr("Import"));
    pExportButton->setText(tr("Export"));
    pEmptyText->setText(tr("No rule exists. Add rule(s) first."));
    pEmptyText->cSetFontSize(12, ZEVCustom::Normal);
    pEmptyText->cSetFontFamily(QStringLiteral("Microsoft Yahei"), ZEVCustom::Normal);
    pEmptyText->cSetFontColor(QStringLiteral("#666666"), ZEVCustom::Normal);
}

void RegularExpressionRulesWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    ZEVCustomMainWindow::changeEvent(event);
}

void RegularExpressionRulesWidget::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
}

void RegularExpressionRulesWidget::SetRules(const QList<RegularRuleData>& rules, int nMaxRuleCount)
{
    pRuleList->SetRules(rules);
    this->nMaxRuleCount = nMaxRuleCount;
}

QList<RegularRuleData> RegularExpressionRulesWidget::GetRules() const
{
    return pRuleList->GetRules();
}

void RegularExpressionRulesWidget::ShowRuleCheckWidget(bool bShow)
{
    pCheckRow->hide();
    pEmptyPanel->setVisible(!bShow);
}

void RegularExpressionRulesWidget::AddRuleToList(QString strRuleName, QString strRule)
{
    pRuleList->AddRule(strRuleName, strRule);
}

void RegularExpressionRulesWidget::OnAddRegularFilterRule()
{
    const QList<RegularRuleData> rules = GetRules();
    if (rules.size() == nMaxRuleCount) {
        ZEVCustomMessageBox::information(this, tr("Adding rule failed. Maximum rules reached."), tr("Prompt"));
        return;
    }
    pBuilder.reset();
    pBuilder = std::make_unique<QAddRegularRuleWidget>(rules, this);
    if (connect(pBuilder.get(), &QAddRegularRuleWidget::SigAddRule, this,
                &RegularExpressionRulesWidget::AddRuleToList))
        pBuilder->exec();
}

bool RegularExpressionRulesWidget::IsPathTooLong(const QString& path)
{
    if (path.toUtf8().size() <= kRulesDialogMaxPathBytes)
        return false;
    qCritical("The file path is too long.");
    ZEVCustomMessageBox::simple(this, tr("The file path is too long."), QString(), tr("Prompt"),
                                ZEVCustomMessageBox::WarningHint);
    return true;
}

void RegularExpressionRulesWidget::OnImportRules()
{
    const QString path = TQRInterface::getOpenFileName(this, tr("Import Rule XML"), QStringLiteral("./"),
                                                       QLatin1String(kRulesDialogRuleFileFilter));
    if (IsPathTooLong(path) || path.isEmpty())
        return;
    if (ImportRuleFile(path))
        ZEVCustomMessageBox::simple(this, tr("File imported."), QString(), tr("Prompt"),
                                    ZEVCustomMessageBox::InformationHint);
    else
        ZEVCustomMessageBox::simple(this, tr("Failed to import the file."), QString(), tr("Prompt"),
                                    ZEVCustomMessageBox::WarningHint);
}

bool RegularExpressionRulesWidget::ImportRuleFile(const QString& path)
{
    QList<RegularRuleData> rules;
    if (!RegularRuleXml::ReadRuleFile(path, &rules) || rules.isEmpty())
        return false;
    if (rules.size() > nMaxRuleCount) {
        ZEVCustomMessageBox::information(this, tr("Import rules failed. Maximum rules reached."), tr("Prompt"));
        return false;
    }
    pRuleList->SetRules(rules);
    return true;
}

void RegularExpressionRulesWidget::OnExportRules()
{
    const QList<RegularRuleData> rules = GetRules();
    if (rules.isEmpty()) {
        ZEVCustomMessageBox::simple(this, tr("There is no rule, please add rule first"), QString(), tr("Prompt"),
                                    ZEVCustomMessageBox::WarningHint);
        return;
    }
    const QString path = TQRInterface::getSaveFileName(this, tr("Export Rule XML"), QStringLiteral("./"),
                                                       QStringLiteral("RegularRule.xml"),
                                                       QLatin1String(kRulesDialogRuleFileFilter));
    if (IsPathTooLong(path) || path.isEmpty())
        return;
    if (!ExportRuleFile(rules, path)) {
        ZEVCustomMessageBox::simple(this, tr("Exporting file failed."), QString(), tr("Prompt"),
                                    ZEVCustomMessageBox::WarningHint);
        return;
    }
    QString shown = path;
    shown.replace(QLatin1Char('/'), QLatin1Char('\\'));
    ZEVCustomSaveDoneHintDlg hint(this, tr("File exported."), QStringLiteral("/select,%1").arg(shown));
    hint.exec();
}

bool RegularExpressionRulesWidget::ExportRuleFile(const QList<RegularRuleData>& rules, const QString& path)
{
    return RegularRuleXml::WriteRuleFile(rules, path);
}

void RegularExpressionRulesWidget::OnCodeInput_TextChanged(const QString& text)
{
    CheckCode(text);
}

void RegularExpressionRulesWidget::CheckCode(const QString& code)
{
    if (code.isEmpty()) {
        pResultLabel->clear();
        return;
    }
    bool matched = false;
    for (const RegularRuleData& rule : GetRules()) {
        QRegExpValidator validator(QRegExp(rule.strRule, Qt::CaseSensitive, QRegExp::RegExp));
        QString input = code;
        int pos = 0;
        if (validator.validate(input, pos) == QValidator::Acceptable) {
            matched = true;
            break;
        }
    }
    pResultLabel->setText(matched ? tr("Valid") : tr("Invalid"));
    pResultLabel->cSetFontColor(matched ? QStringLiteral("#00B909") : QStringLiteral("#FC2F2F"), ZEVCustom::Normal);
}

void RegularExpressionRulesWidget::cOnOKClicked()
{
    if (!pRuleList)
        return;
    if (!pRuleList->IsAllRulesValid()) {
        ZEVCustomMessageBox::information(this, tr("There is at least one invalid rule."), tr("Prompt"));
        return;
    }
    bAccepted = true;
    accept();
}
