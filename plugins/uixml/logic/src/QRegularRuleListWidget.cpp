#include "QRegularRuleListWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QRegExp>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <new>

#include "RegularRuleSteps.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTextEdit.h"

namespace {

const int kRuleListRowWidth = 634;
const int kRuleListRowHeight = 108;
const int kRuleListRowSpacing = 16;
// A row adds itself and the spacing to the container...
const int kRuleListRowStep = kRuleListRowHeight + kRuleListRowSpacing;
// ...and, for the first two rows, this much to the visible part.
const int kRuleListVisibleRowStep = 125;
const int kRuleListVisibleRows = 2;

const char kRuleListScrollSheet[] =
    "QScrollBar:vertical{margin: 1px 0px 1px 0px;border: 0px; width:10px;}"
    "QScrollBar::handle:vertical{background:#D1CFCF;min-height:15px;}"
    "QScrollBar::handle:vertical:hover{background:#d0d0d0;}QScrollBar::add-line:vertical{height:0px;}"
    "QScrollBar::sub-line:vertical{height:0px;}QScrollBar::add-page:vertical{background:transparent;}"
    "QScrollBar::sub-page:vertical{background:transparent;}"
    "QScrollArea{background-color:transparent;border:0px;}"
    // The space between and below the rows shows the dialog, not a dark band.
    "QScrollArea>QWidget#qt_scrollarea_viewport,QWidget#ruleListRows{background-color:transparent;}";

bool IsValidRuleExpression(const QString& text)
{
    return QRegExp(text, Qt::CaseSensitive, QRegExp::RegExp).isValid();
}

} // namespace

QRegularRuleWidget::QRegularRuleWidget(QWidget* pParent, QString strRuleName)
    : QWidget(pParent), strRuleName(std::move(strRuleName))
{
    if (!InitWidget())
        throw std::bad_alloc();
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white, Qt::SolidPattern));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(kRuleListRowWidth, kRuleListRowHeight);
}

bool QRegularRuleWidget::InitWidget()
{
    using RegularRuleSteps::Step;
    if (!RegularRuleSteps::Run("QRegularRuleWidget::InitWidget", RegularRuleSteps::Log::OxaLog,
                               {Step{"InitCtrl", [this] { return InitCtrl(); }},
                                Step{"InitLayout", [this] { return InitLayout(); }},
                                Step{"InitSignals", [this] { return InitSignals(); }}}))
        return false;
    RetranslateUi();
    return true;
}

bool QRegularRuleWidget::InitCtrl()
{
    pTopBar = new QWidget(this);
    pTextBar = new QWidget(this);
    pNameLabel = new ZEVCustomLabel(pTopBar);
    pValidityLabel = new ZEVCustomLabel(pTopBar);
    pValidityLabel->setObjectName(QStringLiteral("ruleValidity"));
    pDeleteButton = new ZEVCustomPushButton(pTopBar, 0);
    pDeleteButton->setObjectName(QStringLiteral("ruleDelete"));
    pDeleteButton->setFixedSize(28, 28);
    const QString picture = QStringLiteral(":/Client/ParameterWidget/RegularExpressTool/clear");
    pDeleteButton->cSetBackgroundImage(picture + QStringLiteral(".png"), ZEVCustom::Normal);
    pDeleteButton->cSetBackgroundImage(picture + QStringLiteral("_sel.png"), ZEVCustom::Hover);
    pDeleteButton->cSetBackgroundImage(picture + QStringLiteral("_sel.png"), ZEVCustom::Pressed);
    pDeleteButton->cSetBackgroundImage(picture + QStringLiteral("_dis.png"), ZEVCustom::Disabled);
    pRuleEdit = new ZEVCustomTextEdit(pTextBar);
    pRuleEdit->setObjectName(QStringLiteral("ruleText"));
    pRuleEdit->setAcceptRichText(false);
    return true;
}

bool QRegularRuleWidget::InitLayout()
{
    auto* top = new QHBoxLayout(pTopBar);
    top->setContentsMargins(12, 0, 12, 0);
    top->addWidget(pNameLabel);
    top->addWidget(pValidityLabel);
    top->addStretch();
    top->addWidget(pDeleteButton);
    pTopBar->setMaximumHeight(34);
    auto* text = new QHBoxLayout(pTextBar);
    text->setContentsMargins(12, 0, 12, 0);
    text->addWidget(pRuleEdit);
    pTextBar->setFixedHeight(60);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pTopBar);
    column->addWidget(pTextBar);
    column->addStretch();
    return true;
}

bool QRegularRuleWidget::InitSignals()
{
    return connect(pDeleteButton, &QPushButton::clicked, this, &QRegularRuleWidget::OnDelRule)
        && connect(pRuleEdit, &QTextEdit::textChanged, this, &QRegularRuleWidget::OnRule_TextChanged);
}

void QRegularRuleWidget::RetranslateUi()
{
    pNameLabel->setText(strRuleName);
    pNameLabel->cSetFontSize(13, ZEVCustom::Normal);
    pNameLabel->cSetFontColor(QStringLiteral("#666666"), ZEVCustom::Normal);
    OnRule_TextChanged();
}

void QRegularRuleWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && pNameLabel)
        RetranslateUi();
}

QString QRegularRuleWidget::GetRule() const
{
    return pRuleEdit ? pRuleEdit->toPlainText() : QString();
}

void QRegularRuleWidget::SetRule(const QString& strRule)
{
    pRuleEdit->setPlainText(strRule);
    // setPlainText does not always report a text it already had.
    OnRule_TextChanged();
}

void QRegularRuleWidget::OnDelRule()
{
    emit SigDelRule(strRuleName);
}

void QRegularRuleWidget::OnRule_TextChanged()
{
    const QString text = GetRule();
    if (text.isEmpty()) {
        // An emptied field keeps the row's last validity.
        pValidityLabel->clear();
        return;
    }
    bValid = IsValidRuleExpression(text);
    pValidityLabel->setText(bValid ? tr("(Valid)") : tr("(Invalid)"));
    pValidityLabel->cSetFontColor(bValid ? QStringLiteral("#00B909") : QStringLiteral("#FC2F2F"), ZEVCustom::Normal);
}

QRegularRuleListWidget::QRegularRuleListWidget(QWidget* pParent) : QWidget(pParent)
{
    if (!InitWidget())
        throw std::bad_alloc();
    setFixedSize(kRuleListRowWidth, 1);
}

bool QRegularRuleListWidget::InitWidget()
{
    using RegularRuleSteps::Step;
    return RegularRuleSteps::Run("QRegularRuleListWidget::InitWidget", RegularRuleSteps::Log::OxaLog,
                                 {Step{"InitCtrl", [this] { return InitCtrl(); }},
                                  Step{"InitLayout", [this] { return InitLayout(); }}});
}

bool QRegularRuleListWidget::InitCtrl()
{
    pScrollArea = new QScrollArea(this);
    pScrollArea->setFrameShape(QFrame::NoFrame);
    pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pScrollArea->setStyleSheet(QLatin1String(kRuleListScrollSheet));
    pContainer = new QWidget(pScrollArea);
    pContainer->setObjectName(QStringLiteral("ruleListRows"));
    pContainer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    pContainerLayout = new QVBoxLayout(pContainer);
    pContainerLayout->setContentsMargins(0, 0, 0, 0);
    pContainerLayout->setSpacing(kRuleListRowSpacing);
    // The rows go above this one stretch.
    pContainerLayout->addStretch();
    pScrollArea->setWidget(pContainer);
    pScrollArea->setWidgetResizable(true);
    pScrollArea->setFixedHeight(0);
    return true;
}

bool QRegularRuleListWidget::InitLayout()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pScrollArea);
    return true;
}

void QRegularRuleListWidget::AddRule(QString strRuleName, QString strRule)
{
    auto* row = new QRegularRuleWidget(pContainer, strRuleName);
    row->SetRule(strRule);
    row->setMinimumSize(row->size());
    listRows.append(row);
    pContainer->setFixedHeight(pContainer->height() + kRuleListRowStep);
    if (listRows.size() <= kRuleListVisibleRows) {
        pScrollArea->setFixedHeight(pScrollArea->height() + kRuleListVisibleRowStep);
        pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFixedHeight(height() + kRuleListVisibleRowStep);
    } else {
        pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    emit SigShowRuleCheckWidget(true);
    pContainerLayout->insertWidget(listRows.size() - 1, row);
    connect(row, &QRegularRuleWidget::SigDelRule, this, &QRegularRuleListWidget::RemoveRuleWidget);
}

void QRegularRuleListWidget::RemoveRuleWidget(QString strRuleName)
{
    int index = listRows.indexOf(qobject_cast<QRegularRuleWidget*>(sender()));
    for (int i = 0; index < 0 && i < listRows.size(); ++i)
        if (listRows.at(i)->GetRuleName() == strRuleName)
            index = i;
    if (index >= 0)
        RemoveRow(index);
    if (listRows.isEmpty())
        emit SigShowRuleCheckWidget(false);
}

void QRegularRuleListWidget::RemoveRow(int index)
{
    const bool visibleRow = listRows.size() <= kRuleListVisibleRows;
    QRegularRuleWidget* row = listRows.takeAt(index);
    disconnect(row, &QRegularRuleWidget::SigDelRule, this, &QRegularRuleListWidget::RemoveRuleWidget);
    // The delete button's click is still on the stack.
    row->hide();
    row->deleteLater();
    pContainer->setFixedHeight(pContainer->height() - kRuleListRowStep);
    if (visibleRow) {
        // Gives back what adding the row gave.
        pScrollArea->setFixedHeight(pScrollArea->height() - kRuleListVisibleRowStep);
        setFixedHeight(height() - kRuleListVisibleRowStep);
        pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

void QRegularRuleListWidget::ClearRules()
{
    for (QRegularRuleWidget* row : listRows) {
        disconnect(row, &QRegularRuleWidget::SigDelRule, this, &QRegularRuleListWidget::RemoveRuleWidget);
        row->hide();
        row->deleteLater();
    }
    listRows.clear();
    pContainer->setFixedHeight(0);
    pScrollArea->setFixedHeight(1);
    setFixedHeight(1);
    emit SigShowRuleCheckWidget(false);
}

void QRegularRuleListWidget::SetRules(const QList<RegularRuleData>& rules)
{
    ClearRules();
    for (const RegularRuleData& rule : rules)
        AddRule(rule.strRuleName, rule.strRule);
}

QList<RegularRuleData> QRegularRuleListWidget::GetRules() const
{
    QList<RegularRuleData> rules;
    for (const QRegularRuleWidget* row : listRows)
        rules.append({row->GetRuleName(), row->GetRule()});
    return rules;
}

bool QRegularRuleListWidget::IsAllRulesValid() const
{
    for (const QRegularRuleWidget* row : listRows)
        if (!row->IsValid())
            return false;
    return true;
}
