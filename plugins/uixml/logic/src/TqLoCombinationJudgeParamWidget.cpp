#include "TqLoCombinationJudgeParamWidget.h"

#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include <cmath>

#include "TqLoCombinationEditDlg.h"
#include "TqLoLogicValues.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTableWidget.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

namespace {
constexpr int kCombinationExtraHeight = 85;
constexpr int kConditionWidth = 270;
constexpr int kResultWidth = 142;
constexpr int kConditionTextWidth = 260;
constexpr int kResultTextWidth = 132;
constexpr int kOneLineHeight = 29;
constexpr int kResultPadding = 15;
constexpr int kLineDistance = 7;
} // namespace

QStringList CombinationJudgeLine(const QList<SubSourceItem>& conditions, const RangeAndResult& entry)
{
    const bool english = TQRInterface::language(false) == QLatin1String("ENG");
    QStringList lines;
    const int pairs = std::min(conditions.size(), entry.ranges.size());
    for (int k = 0; k < pairs; ++k) {
        const SubSourceItem& c = conditions.at(k);
        const RangeCondition& r = entry.ranges.at(k);
        // Blanks after the number and after the name: a reference starts with
        // its module's id and ends in a name, and run together with the number
        // or the range they read as one number ("1.3 Blob").
        lines << QString::number(k + 1) + QStringLiteral(". ") + (english ? c.showValueEn : c.showValueCn) +
                     QLatin1Char(' ') + r.lowRange + QLatin1Char('-') + r.highRange;
    }
    return lines;
}

TqLoCombinationJudgeParamWidget::TqLoCombinationJudgeParamWidget(const QMap<QString, QStringList>* translationMap,
                                                                 Node* pNode, int bDarkStyle, QWidget* pParent)
    : TqLoOneParamWidget(pNode, bDarkStyle, pParent), translationMap(translationMap)
{
}

int TqLoCombinationJudgeParamWidget::CreateExtraControls(QBoxLayout* column)
{
    editButton = new ZEVCustomPushButton(this);
    editButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    editButton->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_Main"));
    editButton->setFixedSize(78, 28);
    editButton->cSetFontSize(14);
    editButton->cSetFontColor(QStringLiteral("#FFFFFF"), 0);
    editButton->cSetFontColor(QStringLiteral("#F76900"), 1);
    editButton->cSetFontColor(QStringLiteral("#F76900"), 2);
    editButton->cSetFontColor(QStringLiteral("#BABABA"), 3);
    editButton->setText(tr("Edit"));
    editButton->setIconSize(QSize(24, 24));
    editButton->cSetIcon(QStringLiteral(":/Client/TqSmartCamClient/icon_popup_edit_black_normal.png"), 0);
    editButton->cSetIcon(QStringLiteral(":/Client/TqSmartCamClient/icon_popup_edit_black_click.png"), 1);
    editButton->cSetIcon(QStringLiteral(":/Client/TqSmartCamClient/icon_popup_edit_black_click.png"), 2);
    editButton->cSetIcon(QStringLiteral(":/Client/TqSmartCamClient/icon_popup_edit_black_disable.png"), 3);
    if (!connect(editButton, &QPushButton::clicked, this, &TqLoCombinationJudgeParamWidget::OnEditBtnClicked))
        return RowHeight();

    judgeTable = new ZEVCustomTableWidget(this);
    judgeTable->setFixedSize(kConditionWidth + kResultWidth, kHeaderHeight);
    judgeTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    judgeTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    judgeTable->setShowGrid(true);
    judgeTable->setWordWrap(false);
    judgeTable->setColumnCount(2);
    judgeTable->setColumnWidth(0, kConditionWidth);
    judgeTable->setColumnWidth(1, kResultWidth);
    judgeTable->cSetStyleSelector(QStringLiteral("CCMForm"));
    judgeTable->verticalHeader()->hide();
    QHeaderView* header = judgeTable->horizontalHeader();
    QFile headerStyle(QStringLiteral(":/Client/QSS/HorHeaderView_LO.qss"));
    QString sheet = headerStyle.open(QIODevice::ReadOnly) ? QString::fromUtf8(headerStyle.readAll()) : QString();
    header->setStyleSheet(sheet + QStringLiteral("QHeaderView{ font-weight:normal; }"));
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setFixedHeight(kHeaderHeight);
    judgeTable->setHorizontalHeaderLabels({tr("Condition"), tr("Output Result")});
    judgeTable->setSortingEnabled(false);

    column->addWidget(editButton, 0, Qt::AlignLeft);
    column->addSpacing(13);
    column->addWidget(judgeTable);
    column->addStretch();
    return kCombinationExtraHeight;
}

void TqLoCombinationJudgeParamWidget::changeEvent(QEvent* event)
{
    TqLoOneParamWidget::changeEvent(event);
}

void TqLoCombinationJudgeParamWidget::RetranslateUi()
{
    if (editButton) {
        editButton->setText(tr("Edit"));
        if (judgeTable) {
            judgeTable->setHorizontalHeaderLabels({tr("Condition"), tr("Output Result")});
            ReloadFromValue();
        }
    }
    TqLoOneParamWidget::RetranslateUi();
}

bool TqLoCombinationJudgeParamWidget::ReloadFromValue()
{
    auto* value = pNode->valueAs<CombinationJudgeParamValue>();
    QJsonObject judge;
    if (value)
        value->view([&] { judge = value->jsonJudge; });
    if (!value || !data.FromJson(judge) || data.subSources.isEmpty())
        return false;
    ClearTable();
    FillTable();
    return true;
}

void TqLoCombinationJudgeParamWidget::ClearTable()
{
    if (!judgeTable)
        return;
    for (int row = judgeTable->rowCount() - 1; row >= 0; --row) {
        for (int column = 0; column < 2; ++column)
            if (QWidget* cell = judgeTable->cellWidget(row, column)) {
                judgeTable->removeCellWidget(row, column);
                delete cell;
            }
        judgeTable->removeRow(row);
    }
    judgeTable->clearContents();
    judgeTable->setFixedHeight(kHeaderHeight);
}

void TqLoCombinationJudgeParamWidget::FillTable()
{
    if (!judgeTable)
        return;
    int rows = 0;
    for (int i = 0; i < data.rangeAndResults.size(); ++i) {
        const RangeAndResult& entry = data.rangeAndResults.at(i);
        rows += InsertTableRow(i, CombinationJudgeLine(data.subSources, entry), entry.result);
    }
    judgeTable->setFixedHeight(rows + kHeaderHeight);
    setFixedHeight(editButton->height() + judgeTable->height() + 45);
    adjustSize();
}

int TqLoCombinationJudgeParamWidget::InsertTableRow(int row, const QStringList& lines, const QString& result)
{
    if (!judgeTable)
        return 0;
    judgeTable->insertRow(row);
    int conditionHeight = 0;
    QTextBrowser* conditions = CreateCellBrowser(kConditionTextWidth, lines, &conditionHeight);
    if (!conditions)
        return 0;
    conditions->verticalScrollBar()->setValue(conditions->verticalScrollBar()->minimum());
    conditionHeight = std::max(conditionHeight, 0);
    int resultHeight = 0;
    QTextBrowser* resultCell = CreateCellBrowser(kResultTextWidth, {result}, &resultHeight);
    if (!resultCell)
        return conditionHeight;
    resultCell->setFixedHeight(resultHeight + kResultPadding);
    const int rowHeight = std::max(conditionHeight, resultHeight + kResultPadding);
    auto* wrapper = new QWidget(this);
    auto* centre = new QVBoxLayout(wrapper);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    centre->addStretch();
    centre->addWidget(resultCell);
    centre->addStretch();
    judgeTable->setCellWidget(row, 0, conditions);
    judgeTable->setCellWidget(row, 1, wrapper);
    judgeTable->setRowHeight(row, rowHeight);
    return rowHeight;
}

QTextBrowser* TqLoCombinationJudgeParamWidget::CreateCellBrowser(int widthLimit, const QStringList& lines, int* height)
{
    auto* browser = new QTextBrowser(this);
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->setContextMenuPolicy(Qt::NoContextMenu);
    QFont font = cFont(0);
    font.setPixelSize(14);
    browser->setFont(font);
    browser->setTextColor(QColor(QStringLiteral("#E0E0E0")));
    // No padding: the house style pads text boxes, which would narrow the
    // cell's text below its width limit.
    browser->setStyleSheet(QStringLiteral("background:transparent;border:none;padding:0px;"));
    QTextBlockFormat block = browser->textCursor().blockFormat();
    block.setLineHeight(kLineDistance, QTextBlockFormat::LineDistanceHeight);
    block.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    browser->textCursor().setBlockFormat(block);
    for (const QString& line : lines)
        browser->append(line);
    QTextCursor all(browser->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(block);
    // The cursor at the top: left at the end, the browser would scroll to
    // keep it in view once laid out, cutting the first line's top.
    browser->moveCursor(QTextCursor::Start);
    // The document keeps a margin on either side: a line as wide as the
    // limit less those wraps, and its second line would be cut.
    const int room = widthLimit - 2 * int(std::ceil(browser->document()->documentMargin()));
    const bool oneLine = lines.size() == 1 && browser->fontMetrics().horizontalAdvance(lines.first()) < room;
    int h = kOneLineHeight;
    if (!oneLine) {
        // The whole text's height at the cell's width (the browser is laid
        // out only once shown; its document now).
        browser->document()->setTextWidth(widthLimit);
        h = int(std::ceil(browser->document()->size().height()));
    }
    browser->setFixedHeight(h);
    if (height)
        *height = h;
    return browser;
}

void TqLoCombinationJudgeParamWidget::OnEditBtnClicked()
{
    auto* value = pNode->valueAs<CombinationJudgeParamValue>();
    if (!value)
        return;
    // The panel (and with it this editor and the node) may be destroyed
    // while the dialog runs: the dialog works on copies and dies with the
    // editor, and nothing is written then.
    QJsonObject sources;
    value->view([&] { sources = value->jsonSources; });
    const QPointer<TqLoCombinationJudgeParamWidget> self(this);
    QPointer<TqLoCombinationEditDlg> dialog = new TqLoCombinationEditDlg(&sources, translationMap, this);
    dialog->SetData(data);
    const int result = dialog->exec();
    if (!self || !dialog)
        return;
    if (result == 1) {
        data = dialog->GetData();
        ClearTable();
        FillTable();
        WriteToValue();
    }
    delete dialog.data();
}

void TqLoCombinationJudgeParamWidget::WriteToValue()
{
    auto* value = pNode->valueAs<CombinationJudgeParamValue>();
    if (!value)
        return;
    const QJsonObject judge = data.ToJson();
    value->edit([&] {
        value->jsonJudge = judge;
        return true; // written even when unchanged, as confirmed
    });
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}
