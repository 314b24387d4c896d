#include "TqLoIOSettingWidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "TableView.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustomSpinBox.h"

namespace {

constexpr int kPageWidth = 695;
const QString kFontFamily = QStringLiteral("Microsoft YaHei");

QFont PageFont(int pixelSize, int weight)
{
    QFont font(kFontFamily);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

qint64 SyncTimeNumber(const QStringList& texts, int index)
{
    return index < texts.size() ? texts[index].toLongLong() : 0;
}

} // namespace

TqLoIOSettingWidget::TqLoIOSettingWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    cSetBackgroundColor(QStringLiteral("#FFFFFF"), 0);
    InitCtrl();
    InitLayout();
    if (InitSignals())
        RetranslateUi();
    setFixedWidth(kPageWidth);
    cSetFontColor(QStringLiteral("#FFFFFF"), 0);
}

void TqLoIOSettingWidget::InitCtrl()
{
    basicTitleLabel = new ZEVCustomLabel(this);
    outputTypeLabel = new ZEVCustomLabel(this);
    syncTimeLabel = new ZEVCustomLabel(this);
    ioControlTitleLabel = new ZEVCustomLabel(this);
    outputTypeCombo = new ZEVCustomComboBox(this, 2);
    outputTypeCombo->setEditable(false);
    syncTimeSlider = new ZEVCustomSliderSpinBox(this, 1);
    lineTable = new TableView(this);
    saveButton = new ZEVCustomPushButton(this, 1);

    outputTypeCombo->setFixedSize(220, 32);
    syncTimeSlider->setFixedSize(366, 32);
    syncTimeSlider->getSpinBox()->setFixedWidth(100);
    syncTimeSlider->cSetBackgroundColor(QStringLiteral("#ffffff"), 0);
    for (ZEVCustomLabel* title : {basicTitleLabel, ioControlTitleLabel}) {
        title->cSetFont(PageFont(18, 75), 0);
        title->cSetFontColor(QStringLiteral("#464B57"), 0);
        title->setFixedWidth(300);
    }
    for (ZEVCustomLabel* name : {outputTypeLabel, syncTimeLabel}) {
        name->cSetFont(PageFont(14, 50), 0);
        name->cSetFontColor(QStringLiteral("#666666"), 0);
        name->setFixedWidth(160);
    }
    lineTable->setFixedHeight(338);
    saveButton->setFixedSize(88, 32);
    saveButton->cSetStyleSelector(QStringLiteral("LO_Btn_Orangle_Main"));
}

void TqLoIOSettingWidget::InitLayout()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 374, 12);
    grid->setSpacing(12);
    grid->addWidget(outputTypeLabel, 0, 0);
    grid->addWidget(outputTypeCombo, 0, 1);
    grid->addWidget(syncTimeLabel, 1, 0);
    grid->addWidget(syncTimeSlider, 1, 1);

    auto* box = new QVBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(basicTitleLabel);
    box->addLayout(grid);
    box->addSpacing(32);
    box->addWidget(ioControlTitleLabel);
    box->addSpacing(17);
    box->addWidget(lineTable);
    box->addSpacing(17);
    box->addSpacing(20);
    box->addWidget(saveButton, 0, Qt::AlignLeft);
    cSetBackgroundColor(QStringLiteral("#FFFFFF"), 0);
    setLayout(box);
}

bool TqLoIOSettingWidget::InitSignals()
{
    using IndexChanged = void (QComboBox::*)(int);
    return connect(outputTypeCombo, static_cast<IndexChanged>(&QComboBox::currentIndexChanged), this,
                   &TqLoIOSettingWidget::OnIOPolarityComboChange)
           && connect(syncTimeSlider, &ZEVCustomSliderSpinBox::sigReleaseValueChanged, this,
                      &TqLoIOSettingWidget::OnIOSyncTimeChange)
           && connect(lineTable, &TableView::SigSendNodeValue, this, &TqLoIOSettingWidget::SigSendNodeValue)
           && connect(saveButton, &QPushButton::clicked, this, [this] {
                  emit SigSendNodeValue(PARAM_TYPE_COMMAND, QStringLiteral("CommandTriConfirm"), 0);
              });
}

void TqLoIOSettingWidget::RetranslateUi()
{
    if (!basicTitleLabel || !ioControlTitleLabel || !outputTypeLabel || !syncTimeLabel || !saveButton)
        return;
    basicTitleLabel->setText(tr("Basic Setting"));
    ioControlTitleLabel->setText(tr("IO Control"));
    outputTypeLabel->setText(tr("IO Output Type"));
    syncTimeLabel->setText(tr("IO SyncTime(us)"));
    saveButton->setText(tr("Save"));
}

void TqLoIOSettingWidget::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void TqLoIOSettingWidget::SetLineInfoList(QList<IOLineInfo> lines)
{
    if (lineTable)
        lineTable->SetLineInfoList(std::move(lines));
}

void TqLoIOSettingWidget::SetOutputTypeItems(const QStringList& items, const QString& current)
{
    if (!outputTypeCombo || !outputTypeLabel || !lineTable)
        return;
    if (items.isEmpty()) {
        outputTypeLabel->hide();
        outputTypeCombo->hide();
        lineTable->hideColumn(TableView::ColumnPolar);
        return;
    }
    lineTable->showColumn(TableView::ColumnPolar);
    outputTypeLabel->show();
    outputTypeCombo->show();
    filling = true;
    outputTypeCombo->clear();
    outputTypeCombo->addItems(items);
    const int index = outputTypeCombo->findText(current);
    if (index >= 0)
        outputTypeCombo->setCurrentIndex(index);
    filling = false;
}

int TqLoIOSettingWidget::GetOutputTypeIndex() const
{
    return outputTypeCombo ? outputTypeCombo->currentIndex() : 0;
}

void TqLoIOSettingWidget::SetSyncTimeInfo(QStringList range, QString value)
{
    if (!syncTimeSlider)
        return;
    syncTimeSlider->cSetRange(SyncTimeNumber(range, 0), SyncTimeNumber(range, 1));
    syncTimeSlider->cSetInc(SyncTimeNumber(range, 2));
    syncTimeSlider->cSetValue(value.toLongLong());
}

void TqLoIOSettingWidget::SetLineCount(int nLines)
{
    if (lineTable)
        lineTable->SetLineCount(nLines);
}

void TqLoIOSettingWidget::EmitCancelTrigger()
{
    emit SigSendNodeValue(PARAM_TYPE_COMMAND, QStringLiteral("CommandTriCancel"), 0);
}

void TqLoIOSettingWidget::OnIOPolarityComboChange(int nIndex)
{
    if (filling)
        return;
    emit SigSendNodeValue(PARAM_TYPE_ENUM, QStringLiteral("IOPolarity"), nIndex);
}

void TqLoIOSettingWidget::OnIOSyncTimeChange()
{
    emit SigSendNodeValue(PARAM_TYPE_INT, QStringLiteral("LineBackTime"), int(syncTimeSlider->cGetValue()));
}
