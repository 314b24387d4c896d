#include "TqLoColorEditors.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QHeaderView>
#include <QIntValidator>

#include "QHistogramGraphic.h"
#include "TqLoDeviceValues.h"
#include "TqLoParamAction.h"
#include "TqLoParamValue.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"

using namespace TqLoParseUIXml;

namespace {

constexpr int kAwbMax = 4095;
constexpr double kCcmLimit = 15.99;
constexpr int kCellHeight = 30;
const char* const kChannels[3] = {QT_TRANSLATE_NOOP("TqLoColorFeatureParamWidget", "Hue"),
                                  QT_TRANSLATE_NOOP("TqLoColorFeatureParamWidget", "Saturation"),
                                  QT_TRANSLATE_NOOP("TqLoColorFeatureParamWidget", "Brightness")};

// A line edit finishes (Enter, leaving it) only on acceptable text, after a
// fixup. The fixup brings what the validators let through but do not accept
// (a number beyond the range, an emptied cell, a lone sign) to the number the
// cell then shows, so that it is written rather than shown alone.
class CellDoubleValidator : public QDoubleValidator
{
public:
    using QDoubleValidator::QDoubleValidator;
    void fixup(QString& input) const override
    {
        input = QString::number(qBound(bottom(), input.toDouble(), top()), 'f', decimals());
    }
};

class CellIntValidator : public QIntValidator
{
public:
    using QIntValidator::QIntValidator;
    void fixup(QString& input) const override
    {
        input = QString::number(qBound<qint64>(bottom(), input.toLongLong(), top()));
    }
};

} // namespace

// --- Colour feature -------------------------------------------------------------------------

TqLoColorFeatureParamWidget::TqLoColorFeatureParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pFeature(pNode->valueAs<ColorFeatureParamValue>())
{
}

int TqLoColorFeatureParamWidget::CreateExtraControls(QBoxLayout* column)
{
    auto* graphs = new QHBoxLayout;
    auto* captions = new QHBoxLayout;
    for (auto* row : {graphs, captions}) {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
    }
    for (int i = 0; i < 3; ++i) {
        pHistograms[i] = new QHistogramGraphic(this);
        pHistograms[i]->SetQuickStyle(QHistogramGraphic::HISTOGRAM_STYLE_SIMPLE);
        pHistograms[i]->setFixedSize(134, 93);
        pHistograms[i]->SetDisplayRange(0, i < 2 ? 256 : 8);
        graphs->addWidget(pHistograms[i]);
        pCaptions[i] = new ZEVCustomLabel(this);
        pCaptions[i]->setFixedSize(134, 16);
        pCaptions[i]->setAlignment(Qt::AlignCenter);
        QFont font = pCaptions[i]->cFont(0);
        font.setFamily(ZEVCustom::globalFontFamily());
        font.setPixelSize(12);
        pCaptions[i]->cSetFont(font, 0);
        pCaptions[i]->cSetFontColor(QStringLiteral("#E0E0E0"), 0);
        captions->addWidget(pCaptions[i]);
    }
    column->addSpacing(12);
    column->addLayout(graphs);
    column->addLayout(captions);
    return 148;
}

void TqLoColorFeatureParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    for (int i = 0; i < 3; ++i)
        if (pCaptions[i])
            pCaptions[i]->setText(QCoreApplication::translate("TqLoColorFeatureParamWidget", kChannels[i]));
}

void TqLoColorFeatureParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pFeature || !pHistograms[0])
        return;
    const QMap<int, int>* maps[3] = {&pFeature->mapChannelH, &pFeature->mapChannelS, &pFeature->mapChannelI};
    for (int i = 0; i < 3; ++i) {
        pHistograms[i]->SetDisplayRange(0, maps[i]->size());
        pHistograms[i]->SetValues(*maps[i]);
    }
}

// --- Form cells -----------------------------------------------------------------------------

ParseUIXmlFormValueWidget::ParseUIXmlFormValueWidget(QWidget* parent, int nIndex) : QWidget(parent)
{
    pLineEdit = new ZEVCustomLineEdit(this, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 6, 2);
    layout->addWidget(pLineEdit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pLineEdit->setProperty("userData", nIndex);
}

ParseUIXmlFormValueWidget::~ParseUIXmlFormValueWidget() = default;

void ParseUIXmlFormValueWidget::SetRange(bool decimal, double min, double max)
{
    bDecimal = decimal;
    if (decimal) {
        pFloat = std::make_unique<FloatParamValue>();
        pFloat->dMin = min;
        pFloat->dMax = max;
        pLineEdit->setValidator(new CellDoubleValidator(min, max, 2, pLineEdit));
        pLineEdit->setToolTip(pFloat->rangeText());
    } else {
        pInteger = std::make_unique<IntegerParamValue>();
        pInteger->nMin = qint64(min);
        pInteger->nMax = qint64(max);
        pInteger->nIncrement = 1;
        pLineEdit->setValidator(new CellIntValidator(int(min), int(max), pLineEdit));
        pLineEdit->setToolTip(pInteger->rangeText());
    }
}

QString ParseUIXmlFormValueWidget::GetText()
{
    if (pLineEdit->text().isEmpty())
        return QStringLiteral("0");
    if (bDecimal && pFloat) {
        pFloat->assign(pLineEdit->text().toDouble());
        pLineEdit->setText(QString::number(pFloat->dValue, 'f', 2));
    } else if (pInteger) {
        pInteger->assign(pLineEdit->text().toLongLong());
        pLineEdit->setText(QString::number(pInteger->nValue));
    }
    return pLineEdit->text();
}

// --- Form table -----------------------------------------------------------------------------

ParseUIXmlFormWidget::ParseUIXmlFormWidget(TqLoFormParamWidget* editor) : ZEVCustomTableWidget(editor), pEditor(editor)
{
    cSetStyleSelector(QStringLiteral("CCMForm"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // The library's resize hand-over fights the stretched sections (the
    // header fills the width by itself), so it stays off.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setFixedHeight(28);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setFixedWidth(56);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ParseUIXmlFormWidget::InitCells(int rows, int columns)
{
    setRowCount(rows);
    setColumnCount(columns);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int i = 0; i < rows; ++i) {
        setRowHeight(i, kCellHeight);
        for (int j = 0; j < columns; ++j) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignVCenter);
            setItem(i, j, item);
        }
    }
}

ParseUIXmlFormValueWidget* ParseUIXmlFormWidget::CellEditor(int row, int column) const
{
    return dynamic_cast<ParseUIXmlFormValueWidget*>(cellWidget(row, column));
}

void ParseUIXmlFormWidget::ToggleEditMode()
{
    bEditMode = !bEditMode;
    const bool decimal = pEditor && pEditor->IsDecimal();
    for (int i = 0; i < rowCount(); ++i)
        for (int j = 0; j < columnCount(); ++j) {
            ParseUIXmlFormValueWidget* cell = CellEditor(i, j);
            if (!cell) {
                cell = new ParseUIXmlFormValueWidget(this, i * rowCount() + j);
                cell->SetRange(decimal, decimal ? -kCcmLimit : 0, decimal ? kCcmLimit : kAwbMax);
                setCellWidget(i, j, cell);
                if (pEditor)
                    connect(cell->LineEdit(), &QLineEdit::editingFinished, pEditor, [e = pEditor] { e->CommitForm(); });
            }
            cell->LineEdit()->setVisible(bEditMode);
            QTableWidgetItem* cellItem = item(i, j);
            if (!cellItem)
                return;
            if (bEditMode) {
                cell->LineEdit()->setText(cellItem->text());
                cellItem->setText(QString());
            } else {
                cellItem->setText(cell->GetText());
            }
        }
}

QString ParseUIXmlFormWidget::FormToString()
{
    QString text;
    for (int i = 0; i < rowCount(); ++i)
        for (int j = 0; j < columnCount(); ++j) {
            if (!item(i, j))
                return QString();
            if (ParseUIXmlFormValueWidget* cell = CellEditor(i, j))
                text += cell->GetText();
            text += QLatin1Char(',');
        }
    return text;
}

void ParseUIXmlFormWidget::StringToForm(const QString& text)
{
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() < rowCount() * columnCount() || rowCount() < 1)
        return;
    for (int i = 0; i < rowCount(); ++i)
        for (int j = 0; j < columnCount(); ++j) {
            QTableWidgetItem* cellItem = item(i, j);
            if (!cellItem)
                return;
            const QString& p = parts.at(i * rowCount() + j);
            if (ParseUIXmlFormValueWidget* cell = CellEditor(i, j))
                cell->LineEdit()->setText(p);
            if (!bEditMode)
                cellItem->setText(p);
        }
}

void ParseUIXmlFormWidget::showEvent(QShowEvent* event)
{
    // The sheets wait for the first show: the form's sizes are fixed, so
    // only its drawing needs them, and a panel built hidden (most are) does
    // not restyle the table and both headers for nothing.
    if (!bStyled) {
        bStyled = true;
        setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomTableView_LO.qss")));
        horizontalHeader()->setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/HorHeaderView_LO.qss")));
        verticalHeader()->setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/VerHeaderView_LO.qss")));
    }
    ZEVCustomTableWidget::showEvent(event);
    for (int i = 0; i < rowCount(); ++i)
        for (int j = 0; j < columnCount(); ++j)
            if (ParseUIXmlFormValueWidget* cell = CellEditor(i, j))
                cell->LineEdit()->setVisible(bEditMode);
}

// --- Form editors ---------------------------------------------------------------------------

int TqLoFormParamWidget::CreateValueControl(QBoxLayout* row)
{
    pEditButton = new ZEVCustomPushButton(this, 0);
    pEditButton->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_Main"));
    pEditButton->setFixedSize(65, 28);
    row->addStretch(1);
    row->addWidget(pEditButton);
    connect(pEditButton, &QPushButton::clicked, this, [this] { ToggleEdit(); });
    return RowHeight();
}

void TqLoFormParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (pEditButton)
        pEditButton->setText(QCoreApplication::translate("TqLoAwbFormParamWidget", "Edit"));
}

void TqLoFormParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (pForm)
        pForm->StringToForm(pNode->value().toString());
}

void TqLoFormParamWidget::ToggleEdit()
{
    if (!pForm || !pEditButton)
        return;
    pForm->ToggleEditMode();
    pEditButton->cSetStyleSelector(pForm->IsEditMode() ? QStringLiteral("LO_Btn_Orangle_Main")
                                                       : QStringLiteral("LO_Btn_Gray_Main"));
    pEditButton->update();
}

void TqLoFormParamWidget::CommitForm()
{
    if (pForm && pNode->pValue && pNode->pValue->setValue(pForm->FormToString()))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

TqLoAwbFormParamWidget::TqLoAwbFormParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoFormParamWidget(pNode, bDarkStyle, parent)
{
}

int TqLoAwbFormParamWidget::CreateExtraControls(QBoxLayout* column)
{
    pForm = new ParseUIXmlFormWidget(this);
    pForm->InitCells(1, 3);
    pForm->verticalHeader()->hide();
    pForm->setHorizontalHeaderLabels({QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")});
    pForm->setFixedHeight(28 + kCellHeight);
    column->addSpacing(12);
    column->addWidget(pForm);
    return 70;
}

TqLoCcmFormParamWidget::TqLoCcmFormParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoFormParamWidget(pNode, bDarkStyle, parent)
{
}

int TqLoCcmFormParamWidget::CreateExtraControls(QBoxLayout* column)
{
    pForm = new ParseUIXmlFormWidget(this);
    pForm->InitCells(3, 3);
    const QStringList rgb = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    pForm->setHorizontalHeaderLabels(rgb);
    pForm->setVerticalHeaderLabels(rgb);
    pForm->setFixedHeight(119);
    column->addSpacing(12);
    column->addWidget(pForm);
    return pForm->height() + 12;
}
