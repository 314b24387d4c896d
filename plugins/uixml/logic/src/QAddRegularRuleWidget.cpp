#include "QAddRegularRuleWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QRegExp>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

#include "RegularRuleSteps.h"
#include "ZEVCustom.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomTitleBar.h"

namespace {

const int kRuleBuilderMaxLength = 256;
const int kRuleBuilderCaptionCount = 9;
// The dialog's and the boxes' widths at the least; both wider by as much as
// a hint needs.
const QSize kRuleBuilderSize(425, 455);
const int kRuleBuilderEditWidth = 245;

QHBoxLayout* RuleBuilderRow(QVBoxLayout* column, QWidget* parent, QWidget* caption)
{
    auto* rowWidget = new QWidget(parent);
    rowWidget->setFixedHeight(40);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption);
    row->addSpacing(20);
    column->addWidget(rowWidget);
    return row;
}

} // namespace

QAddRegularRuleWidget::QAddRegularRuleWidget(const QList<RegularRuleData>& existing, QWidget* pParent)
    : ZEVCustomMainWindow(pParent), listExisting(existing)
{
    if (!InitWidget())
        throw std::bad_alloc();
    RegularRuleSteps::SetUpDialogFrame(this, kRuleBuilderSize);
    FitEditsToPlaceholders();
}

QString QAddRegularRuleWidget::DefaultRuleName(const QList<RegularRuleData>& existing)
{
    static const QRegularExpression pattern(QStringLiteral("^Rule(\\d+)$"));
    QList<qlonglong> numbers;
    for (const RegularRuleData& rule : existing) {
        const QRegularExpressionMatch match = pattern.match(rule.strRuleName);
        bool ok = false;
        const qlonglong number = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
        if (ok)
            numbers.append(number);
    }
    std::sort(numbers.begin(), numbers.end());
    for (int k = 1; k <= numbers.size(); ++k)
        if (numbers.at(k - 1) != k)
            return QStringLiteral("Rule%1").arg(k);
    return QStringLiteral("Rule%1").arg(numbers.size() + 1);
}

bool QAddRegularRuleWidget::InitWidget()
{
    using RegularRuleSteps::Step;
    if (!RegularRuleSteps::Run("QAddRegularRuleWidget::InitWidget", RegularRuleSteps::Log::OxaLog,
                               {Step{"InitCtrl", [this] { return InitCtrl(); }},
                                Step{"InitLayout", [this] { return InitLayout(); }}}))
        return false;
    RetranslateUi();
    return true;
}

bool QAddRegularRuleWidget::InitCtrl()
{
    auto* central = new QWidget(this);
    cSetCentralWidget(central);
    for (int i = 0; i < kRuleBuilderCaptionCount; ++i) {
        pCaptions[i] = new ZEVCustomLabel(central);
        pCaptions[i]->setFixedSize(i == kRuleBuilderCaptionCount - 1 ? 130 : 125, 30);
        pCaptions[i]->cSetFontSize(14, ZEVCustom::Normal);
        pCaptions[i]->cSetFontColor(QStringLiteral("#333333"), ZEVCustom::Normal); // on the light background
    }
    auto lineEdit = [central](const char* name) {
        auto* edit = new ZEVCustomLineEdit(central, 2);
        edit->setObjectName(QLatin1String(name));
        edit->setFixedSize(kRuleBuilderEditWidth, 32);
        return edit;
    };
    pNameEdit = lineEdit("ruleName");
    pNameEdit->setReadOnly(true);
    pNameEdit->setText(DefaultRuleName(listExisting));
    pStartWith = lineEdit("startWith");
    pEndWith = lineEdit("endWith");
    pNotStartWith = lineEdit("notStartWith");
    pNotEndWith = lineEdit("notEndWith");
    pInclude = lineEdit("include");
    pExclude = lineEdit("exclude");
    auto spinBox = [central](const char* name, int value) {
        auto* spin = new ZEVCustomSpinBox(central, ZEVCustom::CommonStyle1);
        spin->setObjectName(QLatin1String(name));
        spin->setFixedSize(67, 32);
        spin->setRange(1, kRuleBuilderMaxLength);
        spin->setValue(value);
        return spin;
    };
    pMinLength = spinBox("minLength", 1);
    pMaxLength = spinBox("maxLength", kRuleBuilderMaxLength);
    pLengthLine = new ZEVCustomLineWidget(central, ZEVCustomLineWidget::HorizontalLine);
    pLengthLine->setFixedSize(10, 2);
    pLengthLine->cSetBackgroundColor(QStringLiteral("#CECCCB"));
    auto checkBox = [central](const char* name) {
        auto* box = new ZEVCustomCheckBox(central, 1);
        box->setObjectName(QLatin1String(name));
        box->setFixedSize(86, 16);
        box->cSetFontSize(12, ZEVCustom::Normal);
        box->cSetFontColor(QStringLiteral("#333333"), ZEVCustom::Normal);
        box->setChecked(false);
        return box;
    };
    pLetter = checkBox("letter");
    pDigit = checkBox("digit");
    return true;
}

bool QAddRegularRuleWidget::InitLayout()
{
    QWidget* central = cCentralWidget();
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(18, 16, 0, 16);
    RuleBuilderRow(column, central, pCaptions[0])->addWidget(pNameEdit);
    QHBoxLayout* length = RuleBuilderRow(column, central, pCaptions[1]);
    length->addWidget(pMinLength);
    length->addSpacing(8);
    length->addWidget(pLengthLine);
    length->addSpacing(8);
    length->addWidget(pMaxLength);
    ZEVCustomLineEdit* texts[] = {pStartWith, pEndWith, pNotStartWith, pNotEndWith, pInclude, pExclude};
    for (int i = 0; i < 6; ++i)
        RuleBuilderRow(column, central, pCaptions[2 + i])->addWidget(texts[i]);
    QHBoxLayout* conditions = RuleBuilderRow(column, central, pCaptions[8]);
    conditions->addWidget(pLetter);
    conditions->addSpacing(8);
    conditions->addWidget(pDigit);
    for (int i = 0; i < column->count(); ++i)
        if (auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(i)->widget()->layout()))
            row->addStretch();
    column->addStretch();
    return true;
}

void QAddRegularRuleWidget::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Regular Expression Filter Rules"));
    const QString captions[kRuleBuilderCaptionCount] = {tr("Rule Name"), tr("Length Limit"), tr("Start With"),
                                             tr("End With"),  tr("Not Start With"), tr("Not End With"),
                                             tr("Include"),   tr("Exclude"),        tr("All Conditions")};
    for (int i = 0; i < kRuleBuilderCaptionCount; ++i)
        pCaptions[i]->setText(captions[i]);
    pLetter->setText(tr("Letter"));
    pDigit->setText(tr("Digit"));
    // The rules split at ";" alone: a blank after it would be part of the next string.
    const QString alternatives = tr("Use \";\" to separate multiple character strings. \";\" here represents \"or\". ");
    for (ZEVCustomLineEdit* edit : {pStartWith, pEndWith, pNotStartWith, pNotEndWith}) {
        edit->setPlaceholderText(alternatives);
        edit->setToolTip(alternatives);
    }
    const QString all = tr("Use \";\" to separate multiple character strings. \";\" here represents \"and\". ");
    for (ZEVCustomLineEdit* edit : {pInclude, pExclude}) {
        edit->setPlaceholderText(all);
        edit->setToolTip(all);
    }
    FitEditsToPlaceholders();
}

void QAddRegularRuleWidget::FitEditsToPlaceholders()
{
    // The boxes widen to show their hint whole, each as wide as the widest.
    const QList<ZEVCustomLineEdit*> edits{pNameEdit, pStartWith, pEndWith, pNotStartWith, pNotEndWith, pInclude, pExclude};
    int width = kRuleBuilderEditWidth;
    for (ZEVCustomLineEdit* edit : edits) {
        // The hint as drawn, its closing blank too: the box cuts it whole.
        const int text = edit->fontMetrics().horizontalAdvance(edit->placeholderText());
        width = qMax(width, text + edit->width() - ZEVCustom::lineEditTextRoom(edit) + 1);
    }
    for (ZEVCustomLineEdit* edit : edits)
        edit->setFixedWidth(width);
    setFixedWidth(kRuleBuilderSize.width() + width - kRuleBuilderEditWidth);
}

void QAddRegularRuleWidget::showEvent(QShowEvent* event)
{
    ZEVCustomMainWindow::showEvent(event);
    ZEVCustom::centerOver(this, parentWidget());
}

void QAddRegularRuleWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && pDigit)
        RetranslateUi();
}

QString QAddRegularRuleWidget::ComposeRule()
{
    // Typed text goes in as it stands: the operator writes expression pieces.
    const QStringList excluded = pExclude->text().split(QLatin1Char(';'));
    const QStringList included = pInclude->text().split(QLatin1Char(';'));
    if (!pExclude->text().isEmpty() && !pInclude->text().isEmpty()) {
        for (const QString& item : excluded) {
            if (included.contains(item)) {
                ZEVCustomMessageBox::information(
                    this, tr("It is not allowed to include and exclude the same character."), tr("Prompt"));
                return QString();
            }
        }
    }
    QString body;
    if (pLetter->isChecked() && pDigit->isChecked())
        body += QStringLiteral("(?=[0-9a-zA-Z]+$)");
    else if (pLetter->isChecked())
        body += QStringLiteral("(?=[a-zA-Z]+$)");
    else if (pDigit->isChecked())
        body += QStringLiteral("(?=[0-9]+$)");
    if (!pExclude->text().isEmpty())
        for (const QString& item : excluded)
            body += QStringLiteral("^(?!.*%1)").arg(item);
    if (!pInclude->text().isEmpty())
        for (const QString& item : included)
            body += QStringLiteral("(?=.*%1)").arg(item);
    auto alternatives = [](const ZEVCustomLineEdit* edit) {
        return edit->text().replace(QLatin1Char(';'), QLatin1Char('|'));
    };
    if (!pStartWith->text().isEmpty())
        body += QStringLiteral("(?=(^%1).*)").arg(alternatives(pStartWith));
    if (!pEndWith->text().isEmpty())
        body += QStringLiteral("(?=.*(%1)$)").arg(alternatives(pEndWith));
    if (!pNotStartWith->text().isEmpty())
        body += QStringLiteral("(?!(^%1).*)").arg(alternatives(pNotStartWith));
    if (!pNotEndWith->text().isEmpty())
        body += QStringLiteral("(?!.*(%1)$)").arg(alternatives(pNotEndWith));
    body += QStringLiteral("(.{%1,%2})").arg(pMinLength->text(), pMaxLength->text());
    const QString rule = QStringLiteral("^(%1)$").arg(body);
    if (!QRegExp(rule, Qt::CaseSensitive, QRegExp::RegExp).isValid()) {
        ZEVCustomMessageBox::information(this, tr("Invalid regular expression."), tr("Prompt"));
        return QString();
    }
    return rule;
}

void QAddRegularRuleWidget::cOnOKClicked()
{
    const QString rule = ComposeRule();
    if (rule.isEmpty())
        return;
    emit SigAddRule(pNameEdit->text(), rule);
    accept();
}
