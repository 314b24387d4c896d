#include "TqLoEditCalibPointDlg.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <QTextStream>
#include <QVBoxLayout>

#include "TqLoCalibPointText.h"
#include "TqLoEditingValues.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTableWidget.h"
#include "ZevToolsDialogs.h"

using namespace TqLoParseUIXml;

namespace {

constexpr int kRowHeight = 40;
constexpr int kHeaderHeight = 36;
constexpr int kMaxTableHeight = 240;
// The value columns give up a little of their width so that the vertical
// scroll bar never pushes the operation column out of sight.
const int kColumnWidths[] = {80, 80, 88, 88, 88, 88, 88, 70};
const QLatin1String kDeleteName("Delete");
const QLatin1String kUpload("MatchCalibUploadCoord");
const QLatin1String kClear("MatchCalibClearCoord");

QString FixedValue(double value)
{
    return QString::number(value, 'f', 6);
}

} // namespace

TqLoEditCalibPointDlg::TqLoEditCalibPointDlg(Node* pNode, QWidget* parent)
    : ZEVCustomMainWindow(parent), m_node(pNode), m_lineTemplate(DefaultCalibPointLine())
{
    setFixedSize(730, 360);
    cSetBorderWidth(0);
    setFocusPolicy(Qt::StrongFocus);
    cSetEnableButtonBar(false);
    ZEVCustomTitleBar* title = cTitleBar();
    title->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    title->cSetBackgroundColor(QStringLiteral("#4A4F5C"));
    title->cSetAttributeValue(QStringLiteral("LeftIconMargin"), QStringLiteral("20"));
    title->cSetAttributeValue(QStringLiteral("RightIconMargin"), QStringLiteral("20"));
    title->cSetTitleHeight(40);
    title->cSetTitleFontSize(14);
    CreateWidgets();
    RetranslateUi();
    connect(m_exportButton, &QPushButton::clicked, this, &TqLoEditCalibPointDlg::OnExportBtnClicked);
    connect(m_importButton, &QPushButton::clicked, this, &TqLoEditCalibPointDlg::OnImportBtnClicked);
    connect(m_clearButton, &QPushButton::clicked, this, &TqLoEditCalibPointDlg::OnClearBtnClicked);

    auto* value = pNode ? pNode->valueAs<EditCalibPointParamValue>() : nullptr;
    if (!value)
        return;
    const QList<QStringList> rows = ParseCalibPointText(value->strCalibPoints);
    if (!ValidateCalibPoints(value->translateInfo, value->rotateInfo, rows))
        return;
    RemoveAllRows();
    for (int i = 0; i < m_rows.size(); ++i)
        AddRow(i, m_rows.at(i));
    FitTableHeight();
}

void TqLoEditCalibPointDlg::CreateWidgets()
{
    auto* central = new ZEVCustomWidget(this);
    central->cSetBackgroundColor(QStringLiteral("#2B2F36"));
    central->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const auto toolButton = [central] {
        auto* button = new ZEVCustomPushButton(central, 3);
        button->cSetStyleSelector(QStringLiteral("LO_Btn_Black_Sub"));
        button->cSetFontSize(14);
        // Light text: a grey #666666 on this dark panel reads as a disabled button.
        button->cSetFontColor(QStringLiteral("#D5D8DD"));
        button->setFixedSize(90, 32);
        return button;
    };
    m_importButton = toolButton();
    m_exportButton = toolButton();
    m_clearButton = toolButton();

    m_table = new ZEVCustomTableWidget(central);
    m_table->setFixedWidth(690);
    m_table->setFixedHeight(kHeaderHeight);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setShowGrid(true);
    m_table->setWordWrap(false);
    m_table->setColumnCount(ColumnCount);
    m_table->cSetStyleSelector(QStringLiteral("CCMForm"));
    m_table->setStyleSheet(m_table->styleSheet() +
                           ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_DarkBlack_LO.qss")) +
                           QStringLiteral("QTableWidget[StyleSelector = \"CCMForm\"]::item{padding-left:0px;}"));
    m_table->verticalHeader()->hide();
    QHeaderView* header = m_table->horizontalHeader();
    header->setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/HorHeaderView_LO.qss")) +
                          QStringLiteral("QHeaderView{ font-weight:normal; }QHeaderView::section{ padding-left:0px; }"));
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setFixedHeight(kHeaderHeight);
    m_table->setSortingEnabled(false);
    for (int c = 0; c < ColumnCount; ++c)
        m_table->setColumnWidth(c, kColumnWidths[c]);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(15);
    buttons->addWidget(m_importButton);
    buttons->addWidget(m_exportButton);
    buttons->addWidget(m_clearButton);
    buttons->addStretch();
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(25, 15, 0, 0);
    column->setSpacing(10);
    column->addLayout(buttons);
    column->addWidget(m_table);
    column->addStretch();
    cSetCentralWidget(central);
}

void TqLoEditCalibPointDlg::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Edit Calibration Point"));
    m_importButton->setText(tr("Import"));
    m_exportButton->setText(tr("Export"));
    m_clearButton->setText(tr("Clear"));
    m_table->setHorizontalHeaderLabels({tr("ID"), tr("Type"), tr("Image-X"), tr("Image-Y"), tr("Physical X"),
                                        tr("Physical Y"), tr("Angle"), tr("Operation")});
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (auto* type = qobject_cast<ZEVCustomLabel*>(m_table->cellWidget(r, ColumnType)))
            type->setText(TypeText(r));
    for (ZEVCustomPushButton* button : m_table->findChildren<ZEVCustomPushButton*>(kDeleteName))
        button->setToolTip(tr("Delete"));
}

void TqLoEditCalibPointDlg::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

QList<QStringList> TqLoEditCalibPointDlg::ParseCalibPointText(const QString& text)
{
    return ParseCalibPointRows(text, &m_lineTemplate);
}

void TqLoEditCalibPointDlg::ShowError(const QString& text)
{
    ZEVCustomMessageBox::error(this, text, tr("Prompt"), 1);
}

void TqLoEditCalibPointDlg::ShowWarning(const QString& text)
{
    ZEVCustomMessageBox::warning(this, text, tr("Alarm"), 3);
}

bool TqLoEditCalibPointDlg::CountsInRange() const
{
    const auto inRange = [](const OXA_STRUCT_INTVALUE& v) { return v.nCurValue >= v.nMin && v.nCurValue <= v.nMax; };
    return inRange(m_translate) && inRange(m_rotate);
}

bool TqLoEditCalibPointDlg::ValidateCalibPoints(const OXA_STRUCT_INTVALUE& translate, const OXA_STRUCT_INTVALUE& rotate,
                                                const QList<QStringList>& rows)
{
    m_translate = translate;
    m_rotate = rotate;
    m_rows = rows;
    if (!CountsInRange()) {
        ShowError(tr("The data is out of range."));
        return false;
    }
    if (translate.nCurValue < 0 || rotate.nCurValue < 0 || translate.nCurValue + rotate.nCurValue != rows.size()) {
        ShowError(tr("Data inconsistency."));
        return false;
    }
    return true;
}

void TqLoEditCalibPointDlg::SetCalibPoints(const OXA_STRUCT_INTVALUE& translate, const OXA_STRUCT_INTVALUE& rotate,
                                           const QList<QStringList>& rows)
{
    m_cameraAnswered = true;
    if (!ValidateCalibPoints(translate, rotate, rows))
        return;
    for (int r = 0; r < m_table->rowCount() && r < m_rows.size(); ++r) {
        // A row that holds another number of values is built anew.
        int editors = 0;
        for (int c = ColumnFirstValue; c <= ColumnLastValue; ++c)
            editors += m_table->cellWidget(r, c) ? 1 : 0;
        if (editors != qMin(int(m_rows.at(r).size()), ColumnLastValue - ColumnFirstValue + 1)) {
            RemoveRow(r);
            AddRow(r, m_rows.at(r));
        }
    }
    while (m_table->rowCount() < m_rows.size())
        AddRow(m_table->rowCount(), m_rows.at(m_table->rowCount()));
    while (m_table->rowCount() > m_rows.size())
        RemoveRow(m_table->rowCount() - 1);
    for (int i = 0; i < m_rows.size(); ++i)
        UpdateRow(i, m_rows.at(i));
    FitTableHeight();
}

QString TqLoEditCalibPointDlg::TypeText(int index) const
{
    return index < m_translate.nCurValue ? tr("Translate") : tr("Rotate");
}

void TqLoEditCalibPointDlg::AddRow(int index, const QStringList& values)
{
    m_table->insertRow(index);
    m_table->setRowHeight(index, kRowHeight);
    const auto label = [this](const QString& text) {
        auto* l = new ZEVCustomLabel(text, m_table);
        l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        l->setAlignment(Qt::AlignCenter);
        l->setContentsMargins(5, 0, 5, 0);
        l->setWordWrap(true);
        l->cSetFontSize(14);
        l->cSetFontColor(QStringLiteral("#E0E0E0"));
        return l;
    };
    for (int c = 0; c < ColumnCount; ++c)
        m_table->setItem(index, c, new QTableWidgetItem);
    m_table->setCellWidget(index, ColumnId, label(QString::number(index)));
    m_table->setCellWidget(index, ColumnType, label(TypeText(index)));
    for (int c = ColumnFirstValue; c <= ColumnLastValue && c - ColumnFirstValue < values.size(); ++c) {
        const QString& v = values.at(c - ColumnFirstValue);
        auto* edit = new ZEVCustomLineEdit(m_table, 1);
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        edit->setText(v);
        edit->setToolTip(v);
        edit->setCursorPosition(0);
        auto* validator = new QDoubleValidator(edit);
        validator->setDecimals(6);
        edit->setValidator(validator);
        connect(edit, &QLineEdit::editingFinished, this, &TqLoEditCalibPointDlg::OnCommitData);
        m_table->setCellWidget(index, c, edit);
    }
    auto* cell = new QWidget(m_table);
    cell->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* box = new QVBoxLayout(cell);
    box->setContentsMargins(0, 0, 0, 0);
    auto* remove = new ZEVCustomPushButton(cell);
    remove->setObjectName(kDeleteName);
    remove->setFixedSize(30, 30);
    remove->setToolTip(tr("Delete"));
    remove->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_normal.png"), 0);
    remove->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_click.png"), 1);
    remove->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_click.png"), 2);
    remove->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_disable.png"), 3);
    connect(remove, &QPushButton::clicked, this, &TqLoEditCalibPointDlg::OnDeleteBtnClicked);
    box->addWidget(remove, 0, Qt::AlignCenter);
    m_table->setCellWidget(index, ColumnOperation, cell);
}

void TqLoEditCalibPointDlg::UpdateRow(int index, const QStringList& values)
{
    if (auto* id = qobject_cast<ZEVCustomLabel*>(m_table->cellWidget(index, ColumnId)))
        id->setText(QString::number(index));
    if (auto* type = qobject_cast<ZEVCustomLabel*>(m_table->cellWidget(index, ColumnType)))
        type->setText(TypeText(index));
    for (int c = ColumnFirstValue; c <= ColumnLastValue && c - ColumnFirstValue < values.size(); ++c)
        if (auto* edit = qobject_cast<ZEVCustomLineEdit*>(m_table->cellWidget(index, c))) {
            const QSignalBlocker quiet(edit);
            edit->setText(values.at(c - ColumnFirstValue));
            edit->setToolTip(values.at(c - ColumnFirstValue));
            edit->setCursorPosition(0);
        }
}

void TqLoEditCalibPointDlg::RemoveRow(int index)
{
    // The view lets go of the cell widgets later: one of them may be the
    // sender of the signal that led here.
    m_table->removeRow(index);
    FitTableHeight();
}

void TqLoEditCalibPointDlg::RemoveAllRows()
{
    for (int r = m_table->rowCount() - 1; r >= 0; --r)
        m_table->removeRow(r);
    m_table->clearContents();
    FitTableHeight();
}

void TqLoEditCalibPointDlg::FitTableHeight()
{
    m_table->setFixedHeight(qMin(m_table->rowCount() * kRowHeight + kHeaderHeight, kMaxTableHeight));
}

int TqLoEditCalibPointDlg::RowOfCellWidget(QWidget* widget, int* column) const
{
    if (!widget)
        return -1;
    for (int r = 0; r < m_table->rowCount(); ++r)
        for (int c = 0; c < ColumnCount; ++c) {
            QWidget* cell = m_table->cellWidget(r, c);
            if (cell && (cell == widget || cell->isAncestorOf(widget))) {
                if (column)
                    *column = c;
                return r;
            }
        }
    return -1;
}

QString TqLoEditCalibPointDlg::BuildCalibPointText() const
{
    return TqLoParseUIXml::BuildCalibPointText(m_rows, m_lineTemplate);
}

void TqLoEditCalibPointDlg::NotifyDataChanged(int mode)
{
    if (!m_node)
        return;
    if (!CountsInRange()) {
        ShowError(tr("The data is out of range."));
        return;
    }
    emit SigNotifyCalibPointDataChanged(m_node, int(m_translate.nCurValue), int(m_rotate.nCurValue),
                                        BuildCalibPointText(), mode == 0 ? kUpload : kClear);
}

void TqLoEditCalibPointDlg::OnCommitData()
{
    auto* edit = qobject_cast<ZEVCustomLineEdit*>(sender());
    int column = -1;
    const int row = RowOfCellWidget(edit, &column);
    if (row < 0 || row >= m_rows.size() || column < ColumnFirstValue || column > ColumnLastValue ||
        column - ColumnFirstValue >= m_rows.at(row).size())
        return;
    const QString value = FixedValue(edit->text().toDouble());
    m_rows[row][column - ColumnFirstValue] = value;
    {
        // Losing the focus would report the edit a second time.
        const QSignalBlocker quiet(edit);
        edit->setText(value);
        edit->setToolTip(value);
        edit->clearFocus();
    }
    NotifyDataChanged(0);
}

void TqLoEditCalibPointDlg::OnDeleteBtnClicked()
{
    const int row = RowOfCellWidget(qobject_cast<QWidget*>(sender()));
    if (row < 0 || row >= m_rows.size())
        return;
    if (!CountsInRange()) {
        ShowError(tr("The data is out of range."));
        return;
    }
    OXA_STRUCT_INTVALUE& count = row < m_translate.nCurValue ? m_translate : m_rotate;
    if (count.nCurValue - 1 < count.nMin) {
        ShowError(tr("Minimum value reached."));
        return;
    }
    --count.nCurValue;
    m_rows.removeAt(row);
    RemoveRow(row);
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (auto* id = qobject_cast<ZEVCustomLabel*>(m_table->cellWidget(r, ColumnId)))
            id->setText(QString::number(r));
    NotifyDataChanged(0);
}

void TqLoEditCalibPointDlg::OnClearBtnClicked()
{
    QList<QStringList> rows = m_rows;
    for (QStringList& row : rows)
        for (QString& value : row)
            value = FixedValue(0);
    SetCalibPoints(m_translate, m_rotate, rows);
    NotifyDataChanged(1);
}

bool TqLoEditCalibPointDlg::CheckFileName(const QString& path)
{
    if (IsPlainFileName(path))
        return true;
    ShowError(tr("The file name can only contain a combination of uppercase letters, lowercase letters, numbers "
                 "and underscores."));
    return false;
}

void TqLoEditCalibPointDlg::OnExportBtnClicked()
{
    const QString path = ZEVCustom::getSaveFileName(this, tr("Export Calibration Point"), QString(),
                                                    QStringLiteral("CalibratePoint.txt"),
                                                    tr("File") + QStringLiteral("(*.txt)"), QStringLiteral("txt"),
                                                    QStringList(), nullptr);
    if (path.isEmpty() || !CheckFileName(path))
        return;
    // An earlier file under the chosen name is replaced only by a whole one.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (written) {
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << BuildCalibPointText();
        out.flush();
        // A full disk shows only here, not at open.
        written = out.status() == QTextStream::Ok && file.flush() && file.commit();
    }
    if (!written)
        ShowWarning(tr("Failed to export calibration points."));
}

void TqLoEditCalibPointDlg::OnImportBtnClicked()
{
    const QString path = TQRInterface::getOpenFileName(this, tr("Import Calibration Point"), QString(),
                                                       tr("File") + QStringLiteral("(*.txt)"));
    auto* value = m_node ? m_node->valueAs<EditCalibPointParamValue>() : nullptr;
    if (path.isEmpty() || !CheckFileName(path) || !value)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    const QList<QStringList> rows = ParseCalibPointText(text);
    if (value->nTranslateTimes + value->nRotateTimes != rows.size()) {
        ShowError(tr("Data inconsistency."));
        return;
    }
    // The panel hands the camera's points back only when the camera took
    // the file; without that the table still shows the old points.
    m_cameraAnswered = false;
    emit SigNotifyCalibPointDataChanged(m_node, value->nTranslateTimes, value->nRotateTimes, text, kUpload);
    if (!m_cameraAnswered)
        ShowWarning(tr("The camera did not accept the imported calibration points."));
}

void TqLoEditCalibPointDlg::done(int result)
{
    if (result == QDialog::Accepted)
        NotifyDataChanged(0);
    ZEVCustomMainWindow::done(result);
}
