#include "TableView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include "ZEVCustom.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomSpinBox.h"

namespace {

constexpr int kRowHeight = 38;
constexpr int kHeaderHeight = 34;
constexpr int kTableWidth = 610;
constexpr int kItemViewStyle = 9;
const int kColumnWidths[TableView::ColumnCount] = {115, 150, 136, 125, 80};
const char* const kHeaders[TableView::ColumnCount] = {
    QT_TRANSLATE_NOOP("TqLoIOControlWidget", "IO"),
    QT_TRANSLATE_NOOP("TqLoIOControlWidget", "IO Type"),
    QT_TRANSLATE_NOOP("TqLoIOControlWidget", "Trigger Type"),
    QT_TRANSLATE_NOOP("TqLoIOControlWidget", "Filter Time(us)"),
    QT_TRANSLATE_NOOP("TqLoIOControlWidget", "Polar"),
};
const QString kNone = QStringLiteral("--");
const char* const kLineText = "#464B57";
// Set on the list's frame, which holds the list.
const char* const kLineListSheet =
    "QFrame{background:#FFFFFF;border:1px solid #D5D8DD;}"
    "QAbstractItemView{background:#FFFFFF;color:#464B57;border:none;"
    "selection-background-color:#FDEBDC;selection-color:#464B57;outline:none;}";

// Numbers the host sends as text; anything else reads as 0.
int DebouncerNumber(const QStringList& texts, int index)
{
    return index < texts.size() ? texts[index].toInt() : 0;
}

} // namespace

TableView::TableView(QWidget* parent) : ZEVCustomTableWidget(parent)
{
    setStyleSheet(ZEVCustom::styleSheet(kItemViewStyle)
                  + ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/LogViewALtColorAppend.qss")));
    const QString scrollBar = ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_GrayWhite_LO.qss"));
    verticalScrollBar()->setStyleSheet(scrollBar);
    horizontalScrollBar()->setStyleSheet(scrollBar);
    QHeaderView* header = horizontalHeader();
    header->setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/LogHeaderAppend.qss"))
                          + QStringLiteral("QHeaderView::section{padding-left:15px;}"));
    header->setFixedHeight(32);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setObjectName(QStringLiteral("TqLoIOControlHeaderView"));
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->hide();
    setAlternatingRowColors(true);
    setColumnCount(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        setColumnWidth(column, kColumnWidths[column]);
    setFixedWidth(kTableWidth);
    RetranslateUi();
}

void TableView::RetranslateUi()
{
    QStringList labels;
    for (const char* header : kHeaders)
        labels << QCoreApplication::translate("TqLoIOControlWidget", header);
    setHorizontalHeaderLabels(labels);
}

void TableView::SetLineCount(int nLines)
{
    setRowCount(nLines);
    setFixedHeight(nLines * kRowHeight + kHeaderHeight);
}

void TableView::SetLineInfoList(QList<IOLineInfo> newLines)
{
    filling = true;
    for (int row = 0; row < rowCount() && row < newLines.size(); ++row)
        for (int column = 0; column < ColumnCount; ++column)
            FillCell(row, column, newLines[row]);
    filling = false;
    lines = std::move(newLines);
}

void TableView::FillCell(int row, int column, const IOLineInfo& line)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    switch (column) {
    case ColumnName:
        cell->setText(line.strLineName);
        break;
    case ColumnMode:
        FillList(row, column, line.mapLineModeEntries, line.strLineMode, true);
        break;
    case ColumnTrigger:
        if (line.strTriggerActivation.isEmpty()) {
            DropEditor(row, column, cell);
        } else {
            cell->setText(QString());
            FillList(row, column, line.mapTriggerActivationEntries, line.strTriggerActivation, false);
        }
        break;
    case ColumnDebouncer:
        if (line.strDebouncerTime.isEmpty()) {
            DropEditor(row, column, cell);
        } else {
            cell->setText(QString());
            FillSpinBox(row, column, line);
        }
        break;
    case ColumnPolar:
        cell->setText(line.strLineExtra.isEmpty() ? kNone : line.strLineExtra);
        break;
    default:
        break;
    }
}

void TableView::FillList(int row, int column, const QMap<int, QString>& entries, const QString& current,
                         bool zeroMargins)
{
    auto* list = qobject_cast<ZEVCustomComboBox*>(cellWidget(row, column));
    if (!list) {
        list = new ZEVCustomComboBox(this, 2);
        list->setEditable(false);
        if (zeroMargins)
            list->setContentsMargins(0, 0, 0, 0);
        list->cSetBackgroundColor(QStringLiteral("#00ffffff"), 0);
        list->cSetBorderWidth(0, ZEVCustom::EdgeAll, 0);
        // The box is clear over the light row in every state (the row's own
        // hover colour shows through it), and its list is light like the
        // table: the list style's light texts are for dark pages.
        for (int state : {0, 1, 2})
            list->cSetFontColor(QString::fromLatin1(kLineText), state);
        list->view()->parentWidget()->setStyleSheet(QString::fromLatin1(kLineListSheet));
        setCellWidget(row, column, list);
        updateGeometries();
    }
    list->clear();
    list->cSetUserData(row * ColumnCount + column);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        list->addItem(it.value(), it.key());
    const int index = list->findText(current);
    if (index >= 0)
        list->setCurrentIndex(index);
    disconnect(list, &QComboBox::currentTextChanged, this, &TableView::OnComboBoxValueChanged);
    connect(list, &QComboBox::currentTextChanged, this, &TableView::OnComboBoxValueChanged);
}

void TableView::FillSpinBox(int row, int column, const IOLineInfo& line)
{
    auto* spin = qobject_cast<ZEVCustomDoubleSpinBox*>(cellWidget(row, column));
    if (!spin) {
        spin = new ZEVCustomDoubleSpinBox(this, 1);
        spin->cSetStyleSelector(QStringLiteral("NoBorderGrayWhite"));
        setCellWidget(row, column, spin);
        updateGeometries();
    }
    spin->cSetUserData(row * ColumnCount + column);
    spin->setMinimum(DebouncerNumber(line.listDebouncerRange, 0));
    spin->setMaximum(DebouncerNumber(line.listDebouncerRange, 1));
    spin->setSingleStep(DebouncerNumber(line.listDebouncerRange, 2));
    spin->setValue(line.strDebouncerTime.toInt());
    using Changed = void (QDoubleSpinBox::*)(double);
    disconnect(spin, static_cast<Changed>(&QDoubleSpinBox::valueChanged), this, &TableView::OnSpinBoxValueChanged);
    connect(spin, static_cast<Changed>(&QDoubleSpinBox::valueChanged), this, &TableView::OnSpinBoxValueChanged);
}

void TableView::DropEditor(int row, int column, QTableWidgetItem* cell)
{
    // The view deletes it later (the fill may run inside a signal of this
    // very row's editors); until then it must neither show nor be edited,
    // nor report: a fill run before a modal dialog's loop keeps it there
    // for as long as the dialog is open.
    if (QWidget* editor = cellWidget(row, column)) {
        editor->hide();
        editor->disconnect(this);
        removeCellWidget(row, column);
    }
    cell->setText(kNone);
}

void TableView::OnComboBoxValueChanged(QString strValue)
{
    if (filling)
        return;
    qDebug("OnComboBoxValueChanged");
    auto* list = qobject_cast<ZEVCustomComboBox*>(sender());
    if (!list)
        return;
    const int index = list->cUserData().toInt();
    const int row = index / ColumnCount;
    if (row < 0 || row >= lines.size())
        return; // the last fill gave this row no record
    switch (index % ColumnCount) {
    case ColumnMode: {
        const QMap<int, QString>& entries = lines[row].mapLineModeEntries;
        const int value = entries.key(strValue, 0); // the lowest key with that text
        emit SigSendNodeValue(PARAM_TYPE_ENUM, QStringLiteral("Line%1Mode").arg(row), value);
        break;
    }
    case ColumnTrigger:
        emit SigSendNodeValue(PARAM_TYPE_ENUM, QStringLiteral("Line%1TriggerActivation").arg(row),
                              list->currentIndex());
        break;
    default:
        break;
    }
}

void TableView::OnSpinBoxValueChanged(double dValue)
{
    if (filling)
        return;
    auto* spin = qobject_cast<ZEVCustomDoubleSpinBox*>(sender());
    if (!spin)
        return;
    const int row = spin->cUserData().toInt() / ColumnCount;
    if (row < 0 || row >= lines.size())
        return;
    emit SigSendNodeValue(PARAM_TYPE_INT, QStringLiteral("Line%1DebouncerTime").arg(row), int(dValue));
}

void TableView::doItemsLayout()
{
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() > 0 && bar->value() == bar->maximum();
    ZEVCustomTableWidget::doItemsLayout();
    if (atEnd)
        bar->setValue(bar->maximum());
}

void TableView::changeEvent(QEvent* event)
{
    ZEVCustomTableWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
