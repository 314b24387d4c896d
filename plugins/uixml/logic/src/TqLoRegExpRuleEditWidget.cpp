#include "TqLoRegExpRuleEditWidget.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>

#include "RegularExpressionRulesWidget.h"
#include "TqLoLogicValues.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTableWidget.h"
#include "ZevTools.h"

using TqLoParseUIXml::Node;
using TqLoParseUIXml::RegExpRuleEditParamValue;

namespace {

const int kRuleEditorMaxRules = 10;
const int kRuleEditorTableRowHeight = 35;
const int kRuleEditorEmptyHeight = 80;
const int kRuleEditorExpressionWidth = 300;
const int kRuleEditorExtraHeight = 108;
const int kRuleEditorTableGap = 28;

} // namespace

TqLoRegExpRuleEditWidget::TqLoRegExpRuleEditWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
}

QString TqLoRegExpRuleEditWidget::ButtonText() const
{
    const bool english = TQRInterface::language(false) == QLatin1String("ENG");
    return pNode->mapAttributes.value(english ? QStringLiteral("ui_param_button_name")
                                              : QStringLiteral("ui_param_button_cn_name"));
}

int TqLoRegExpRuleEditWidget::CreateValueControl(QBoxLayout* row)
{
    editButton = new ZEVCustomPushButton(this);
    editButton->setObjectName(QStringLiteral("ruleEdit"));
    editButton->setText(ButtonText());
    editButton->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_Main"));
    editButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    editButton->setFixedSize(68, 30);
    editButton->cSetFontSize(14);
    editButton->setIconSize(QSize(24, 24));
    editButton->cSetFontColor(QStringLiteral("#FFFFFF"), ZEVCustom::Normal);
    editButton->cSetFontColor(QStringLiteral("#F76900"), ZEVCustom::Hover);
    editButton->cSetFontColor(QStringLiteral("#F76900"), ZEVCustom::Pressed);
    editButton->cSetFontColor(QStringLiteral("#BABABA"), ZEVCustom::Disabled);
    if (connect(editButton, &QPushButton::clicked, this, &TqLoRegExpRuleEditWidget::OnEditBtnClicked)) {
        row->addStretch();
        row->addWidget(editButton);
    }
    return RowHeight();
}

int TqLoRegExpRuleEditWidget::CreateExtraControls(QBoxLayout* column)
{
    emptyLabel = new ZEVCustomLabel(this);
    emptyLabel->setObjectName(QStringLiteral("ruleEmpty"));
    emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    emptyLabel->setFixedHeight(kRuleEditorEmptyHeight);
    emptyLabel->cSetFontSize(14);
    // Readable on the dark panel; the frame stays as quiet as it was.
    emptyLabel->cSetFontColor(QStringLiteral("#A8AEB8"));
    emptyLabel->cSetBorderWidth(1, ZEVCustom::EdgeAll, ZEVCustom::Normal);
    emptyLabel->cSetBorderColor(QStringLiteral("#4C535E"), ZEVCustom::EdgeAll, ZEVCustom::Normal);
    emptyLabel->setText(tr("No rules! Please add."));

    ruleTable = new ZEVCustomTableWidget(this);
    ruleTable->setFixedWidth(412);
    ruleTable->setFixedHeight(kRuleEditorTableRowHeight);
    ruleTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ruleTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ruleTable->setShowGrid(true);
    ruleTable->setWordWrap(false);
    ruleTable->setColumnCount(2);
    ruleTable->setColumnWidth(0, 102);
    ruleTable->setColumnWidth(1, 310);
    ruleTable->cSetStyleSelector(QStringLiteral("CCMForm"));
    ruleTable->setSortingEnabled(false);
    ruleTable->verticalHeader()->hide();
    QHeaderView* header = ruleTable->horizontalHeader();
    header->setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/HorHeaderView_LO.qss"))
                          + QStringLiteral("QHeaderView{ font-weight:normal; }"));
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignCenter);
    ruleTable->setHorizontalHeaderLabels({tr("Index"), tr("Data")});
    header->setFixedHeight(kRuleEditorTableRowHeight);
    ruleTable->hide();

    column->addSpacing(13);
    column->addWidget(emptyLabel);
    column->addWidget(ruleTable);
    return RowHeight() + kRuleEditorExtraHeight;
}

void TqLoRegExpRuleEditWidget::RetranslateUi()
{
    if (!editButton)
        return;
    editButton->setText(ButtonText());
    if (emptyLabel)
        emptyLabel->setText(tr("No rules! Please add."));
    if (ruleTable)
        ruleTable->setHorizontalHeaderLabels({tr("Index"), tr("Data")});
    LoadRules();
    AdjustHeight();
    TqLoOneParamWidget::RetranslateUi();
}

bool TqLoRegExpRuleEditWidget::LoadRules()
{
    auto* value = pNode->valueAs<RegExpRuleEditParamValue>();
    QString xml;
    if (value)
        value->view([&] { xml = value->strRulesXml; });
    if (xml.isEmpty())
        return false;
    if (!ParseRulesXml(xml)) {
        ZEVCustomMessageBox::error(this, tr("Parse data failed."), QString(), 1);
        return false;
    }
    ruleTable->setVisible(!rules.isEmpty());
    emptyLabel->setVisible(rules.isEmpty());
    ClearTable();
    FillTable();
    return true;
}

bool TqLoRegExpRuleEditWidget::ParseRulesXml(const QString& xml)
{
    QList<RegularRuleData> parsed;
    if (!RegularRuleXml::ParseNodeValue(xml, &parsed))
        return false;
    rules = parsed;
    return true;
}

bool TqLoRegExpRuleEditWidget::BuildRulesXml(const QList<RegularRuleData>& list)
{
    auto* value = pNode->valueAs<RegExpRuleEditParamValue>();
    if (!value)
        return false;
    const QString xml = RegularRuleXml::BuildNodeValue(list);
    value->edit([&] {
        value->strRulesXml = xml;
        return true; // written even when unchanged, as confirmed
    });
    return true;
}

void TqLoRegExpRuleEditWidget::ClearTable()
{
    for (int row = ruleTable->rowCount() - 1; row >= 0; --row) {
        for (int col = 0; col < ruleTable->columnCount(); ++col) {
            QWidget* cell = ruleTable->cellWidget(row, col);
            ruleTable->removeCellWidget(row, col);
            delete cell;
        }
        ruleTable->removeRow(row);
    }
    ruleTable->clearContents();
    ruleTable->setFixedHeight(kRuleEditorTableRowHeight);
}

void TqLoRegExpRuleEditWidget::FillTable()
{
    for (int i = 0; i < rules.size(); ++i)
        AddTableRow(i, rules.at(i).strRuleName, rules.at(i).strRule);
    ruleTable->setFixedHeight(kRuleEditorTableRowHeight * (rules.size() + 1));
}

void TqLoRegExpRuleEditWidget::AddTableRow(int row, const QString& name, const QString& expression)
{
    Q_UNUSED(name) // the table shows the index in its place
    ruleTable->insertRow(row);
    ruleTable->setRowHeight(row, kRuleEditorTableRowHeight);
    auto* index = new ZEVCustomLabel(ruleTable);
    index->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    index->cSetFontColor(QStringLiteral("#FFFFFF"));
    index->cSetFontSize(14);
    index->setAlignment(Qt::AlignCenter);
    index->setText(QString::number(row));
    ruleTable->setCellWidget(row, 0, index);
    auto* text = new ZEVCustomLabel(ruleTable);
    text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    text->cSetFontColor(QStringLiteral("#FFFFFF"));
    text->cSetFontSize(14);
    text->setText(QFontMetrics(text->font()).elidedText(expression, Qt::ElideRight, kRuleEditorExpressionWidth));
    text->setToolTip(expression);
    ruleTable->setCellWidget(row, 1, text);
}

void TqLoRegExpRuleEditWidget::AdjustHeight()
{
    if (!editButton || !ruleTable)
        return;
    const int tableHeight = rules.isEmpty() ? kRuleEditorEmptyHeight : ruleTable->height();
    setFixedHeight(RowHeight() + kRuleEditorTableGap + tableHeight);
    adjustSize();
}

void TqLoRegExpRuleEditWidget::OnEditBtnClicked()
{
    // A logout may destroy the panel, and with it the dialog, while it runs.
    QPointer<RegularExpressionRulesWidget> dialog = new RegularExpressionRulesWidget(this);
    dialog->SetRules(rules, kRuleEditorMaxRules);
    dialog->exec();
    if (!dialog)
        return;
    const bool accepted = dialog->IsAccepted();
    const QList<RegularRuleData> confirmed = dialog->GetRules();
    dialog->deleteLater();
    if (!accepted)
        return;
    if (BuildRulesXml(confirmed))
        emit sigAction(TqLoParseUIXml::PARAM_ACTION_VALUE_CHANGED, pNode);
    else
        ZEVCustomMessageBox::error(this, tr("Convert data failed."), QString(), 1);
}
