#include "TqLoParamGroupBox.h"

#include <QEvent>
#include <QVBoxLayout>

#include "TqLoOneParamWidget.h"
#include "TqLoParamEditorFactory.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoTrainingEditors.h"
#include "ZEVCustomLabel.h"
#include "ZevTools.h"

using TqLoParseUIXml::Node;

namespace {
const QLatin1String kModelSetting("model_setting");
const QLatin1String kResultJudgment("result_judgment");
} // namespace

TqLoParamGroupBox::TqLoParamGroupBox(Node* pGroup, int bDarkStyle, QWidget* parent)
    : ZEVCustomWidget(parent), pGroupNode(pGroup), pLayout(new QVBoxLayout)
{
    pLayout->setSpacing(0);
    if (pGroup && !pGroup->listChildren.isEmpty() && !pGroup->strDisplayName.isEmpty()) {
        pLayout->setContentsMargins(24, 24, 24, 24);
        pTitleLabel = CreateTitleLabel(this, bDarkStyle & 0xff);
        // At the left at its own width, as a row with a stretch after it
        // would place it, without a layout of its own.
        pLayout->addWidget(pTitleLabel, 0, Qt::AlignLeft);
        pLayout->addSpacing(10);
    } else {
        pLayout->setContentsMargins(24, 12, 24, 24);
    }
    setLayout(pLayout);
    RetranslateUi();
}

void TqLoParamGroupBox::AddRow(TqLoOneParamWidget* editor)
{
    // The column places the row as a row layout of its own would: one
    // layout less per row to ask for sizes.
    pLayout->addWidget(editor);
    listRows.append(editor);
}

void TqLoParamGroupBox::SetRowsEnabled(bool bEnable)
{
    for (TqLoOneParamWidget* row : qAsConst(listRows))
        row->SetParamEnabled(bEnable);
}

bool TqLoParamGroupBox::SetTrainButtonsEnabled(bool bEnable)
{
    if (!pGroupNode || pGroupNode->strDisplayName != kModelSetting)
        return false;
    for (TqLoOneParamWidget* row : qAsConst(listRows)) {
        Node* n = row->GetNode();
        if (!n || n->nWidgetKind != TqLoParseUIXml::WIDGET_KIND_TEMPLATE_TRAIN)
            continue;
        auto* training = dynamic_cast<TqLoTemplateTrainParamWidget*>(row);
        if (!training)
            return false;
        training->SetButtonsEnabled(bEnable);
        return true;
    }
    return false;
}

bool TqLoParamGroupBox::IsResultJudgment() const
{
    if (pGroupNode && pGroupNode->strDisplayName == kResultJudgment)
        return true;
    for (TqLoOneParamWidget* row : listRows)
        if (row->GetNode() && row->GetNode()->strDisplayName == kResultJudgment)
            return true;
    return false;
}

bool TqLoParamGroupBox::UpdateVisibility(bool bShowAdvanced)
{
    bool anyRow = false;
    for (TqLoOneParamWidget* row : qAsConst(listRows))
        anyRow = anyRow || !row->isHidden();
    if (!bShowAdvanced && IsAdvanced()) {
        if (!isHidden())
            hide();
    } else if (isHidden() == anyRow) {
        setVisible(anyRow);
    }
    return anyRow;
}

bool TqLoParamGroupBox::IsAdvanced() const
{
    return pGroupNode && pGroupNode->bAdvanced;
}

void TqLoParamGroupBox::RetranslateUi()
{
    if (!pTitleLabel)
        return;
    const bool chinese = TQRInterface::language(false) == QLatin1String("CH");
    pTitleLabel->setText(chinese ? pGroupNode->strDisplayNameCn : pGroupNode->strDisplayNameEn);
}

void TqLoParamGroupBox::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
