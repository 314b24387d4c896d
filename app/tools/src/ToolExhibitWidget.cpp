#include "ToolExhibitWidget.h"

#include <algorithm>

#include <cmath>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <new>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "ModuleStatusText.h"
#include "OxaLog.h"
#include "QHistogramGraphic.h"
#include "ToolListSupport.h"
#include "TqLoControlInterface.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTrapezoidLabel.h"
#include "ZevTools.h"
#include "ZevToolsImages.h"

namespace {

constexpr int kValueArea = 191;    // the bottom row's width for value and range
constexpr int kSubValueArea = 179; // the same on a sub-card
constexpr int kNarrowRange = 50;

} // namespace

ToolExhibitWidget::ToolExhibitWidget(TqLoToolBox::BaseToolInfo info, QWidget* parent, bool subCard)
    : ToolExhibitBaseWidget(std::move(info), parent), bSubCard(subCard)
{
    if (!Init())
        throw std::bad_alloc();
    m_editButton->installEventFilter(this);
    for (QWidget* watched : std::initializer_list<QWidget*>{m_histogram, m_counterBox, m_rangeLabel, m_valueLabel})
        watched->installEventFilter(this);
    cSetBorderRadius(3, 4);
}

bool ToolExhibitWidget::InitUi()
{
    m_background =
        TQRInterface::loadedPixmap(QStringLiteral(":Client/ToolBox/popup_ic_%1_bg.png").arg(toolInfo.strModuleName));
    m_mainLayout = new QVBoxLayout(this);
    m_headerRow = new QHBoxLayout;
    m_bottomRow = new QHBoxLayout;
    m_counterBox = new ZEVCustomWidget(this);
    m_counterLayout = new QVBoxLayout(m_counterBox);
    m_nameLabel = new ZEVCustomLabel(this);
    m_rangeLabel = new ZEVCustomLabel(this);
    m_valueLabel = new ZEVCustomLabel(this);
    m_counter = new ZEVCustomTrapezoidLabel(m_counterBox);
    m_editButton = new ZEVCustomPushButton(this);
    m_histogram = new QHistogramGraphic(this);

    for (ZEVCustomLabel* label : {m_nameLabel, m_rangeLabel, m_valueLabel})
        label->cSetBackgroundColor(QStringLiteral("transparent"));
    m_nameLabel->setFixedSize(154, 24);
    m_nameLabel->cSetFont(ToolCardFont(18, 50));
    m_nameLabel->cSetFontColor(QStringLiteral("#FFFFFF"));
    m_rangeLabel->cSetFont(ToolCardFont(13, 50));
    m_rangeLabel->cSetFontColor(QStringLiteral("#D2D5E6"));
    m_valueLabel->cSetFont(ToolCardFont(20, 75));
    m_valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_editButton->setFixedSize(24, 24);
    m_editButton->cSetBorderWidth(0);
    const QString button = QStringLiteral(":/Client/TqSmartCamClient/ic_toolsettings_small_");
    for (int status = 0; status <= 3; ++status)
        m_editButton->cSetBackgroundColor(QStringLiteral("transparent"), status);
    m_editButton->cSetBackgroundImage(button + QStringLiteral("normal.png"), 0);
    m_editButton->cSetBackgroundImage(button + QStringLiteral("click.png"), 1);
    m_editButton->cSetBackgroundImage(button + QStringLiteral("click.png"), 2);
    m_editButton->cSetBackgroundImage(button + QStringLiteral("disable.png"), 3);

    m_counterBox->cSetBackgroundColor(QStringLiteral("#43464F"));
    m_counterBox->cSetBorderRadius(3, 4);
    m_histogram->SetQuickStyle(QHistogramGraphic::HISTOGRAM_STYLE_FULL);
    if (bSubCard) {
        setFixedSize(206, 187);
        m_counterBox->setFixedSize(189, 99);
        m_histogram->setFixedSize(189, 99);
    } else {
        setFixedSize(220, 202);
        m_counterBox->setFixedSize(201, 99);
        m_histogram->setFixedSize(201, 99);
    }
    return true;
}

bool ToolExhibitWidget::InitLayout()
{
    m_headerRow->setContentsMargins(6, 0, 6, 0);
    m_headerRow->addWidget(m_nameLabel);
    m_headerRow->addStretch();
    m_headerRow->addWidget(m_editButton);
    m_bottomRow->setContentsMargins(0, 0, 0, 0);
    m_bottomRow->addWidget(m_rangeLabel);
    m_bottomRow->addSpacing(10);
    m_bottomRow->addWidget(m_valueLabel);
    m_counterLayout->setContentsMargins(0, 0, 0, 0);
    m_counterLayout->addWidget(m_counter, 0, Qt::AlignCenter);
    m_mainLayout->setContentsMargins(8, 12, 8, 8);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addLayout(m_headerRow);
    m_mainLayout->addSpacing(10);
    m_mainLayout->addWidget(m_counterBox);
    m_mainLayout->addWidget(m_histogram);
    m_mainLayout->addSpacing(10);
    m_mainLayout->addLayout(m_bottomRow);
    m_counterBox->hide();
    m_histogram->hide();
    return true;
}

bool ToolExhibitWidget::InitConnect()
{
    return connect(m_editButton, &QPushButton::clicked, this, &ToolExhibitWidget::OnBtnEditClicked) &&
           connect(this, &ToolExhibitBaseWidget::SigUpdate, this, &ToolExhibitWidget::OnUpdate) &&
           connect(this, &ToolExhibitBaseWidget::SigSetTestResult, this, &ToolExhibitWidget::OnSigSetTestResult) &&
           connect(m_histogram, &QHistogramGraphic::SigValidRangeChanging, this,
                   &ToolExhibitWidget::OnSigValidRangeChanging) &&
           connect(m_histogram, &QHistogramGraphic::SigValidRangeChanged, this,
                   &ToolExhibitWidget::OnSigValidRangeChanged);
}

bool ToolExhibitWidget::ShowsMeasureRange() const
{
    static const QStringList shown = {QStringLiteral("linetool"), QStringLiteral("anglemeasure"),
                                      QStringLiteral("intensitymeasure")};
    return shown.contains(toolInfo.strModuleName);
}

void ToolExhibitWidget::UpdateView()
{
    if (!m_nameLabel || !m_rangeLabel || !m_valueLabel || !m_editButton)
        return;
    const QString title = TitleText();
    ShowElided(m_nameLabel, title);

    const int area = bSubCard ? kSubValueArea : kValueArea;
    int rangeWidth = 0;
    int valueWidth = kValueArea;
    if (nStatisticType != STATISTIC_MEASURE || ShowsMeasureRange()) {
        const int w = QFontMetrics(m_valueLabel->cFont()).horizontalAdvance(strValueText);
        const int rest = area - w;
        if (rest > kNarrowRange) {
            valueWidth = w;
            rangeWidth = rest;
        } else {
            rangeWidth = kNarrowRange;
            valueWidth = area - kNarrowRange;
        }
    }
    m_valueLabel->setFixedWidth(valueWidth);
    ShowElided(m_valueLabel, strValueText);
    m_rangeLabel->setFixedWidth(rangeWidth);
    ShowElided(m_rangeLabel, strRangeText);
    const HeightKey valueKey = HeightKeyOf(m_valueLabel->text());
    const HeightKey rangeKey = HeightKeyOf(m_rangeLabel->text());
    if (valueKey != m_valueHeightKey || rangeKey != m_rangeHeightKey) {
        m_valueHeightKey = valueKey;
        m_rangeHeightKey = rangeKey;
        ReleaseBottomRow();
    }
}

ToolExhibitWidget::HeightKey ToolExhibitWidget::HeightKeyOf(const QString& text)
{
    HeightKey key;
    key.lines = text.isEmpty() ? -1 : int(text.count(QLatin1Char('\n')));
    for (const QChar c : text) {
        if (c.unicode() > 0xff) {
            key.text = text;
            break;
        }
    }
    return key;
}

void ToolExhibitWidget::ReleaseBottomRow()
{
    if (!m_rowHeld)
        return;
    m_rowHeld = false;
    for (ZEVCustomLabel* label : {m_valueLabel, m_rangeLabel}) {
        label->setMinimumHeight(0);
        label->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void ToolExhibitWidget::HoldBottomRow()
{
    if (m_rowHeld || !m_valueLabel || !m_rangeLabel)
        return;
    m_rowHeld = true;
    for (ZEVCustomLabel* label : {m_valueLabel, m_rangeLabel})
        label->setFixedHeight(label->height());
}

void ToolExhibitWidget::SetRunResult(const MODULE_RESULT& record, int nModuleID)
{
    if (nModuleID != toolInfo.nModuleID)
        return;
    if (record.nSingleStatus == 2) {
        Reset();
        return;
    }
    lastResult = record;
    QString value = strValueText;
    QString range = strRangeText;
    const MODULE_RESULT_DATA& data = record.resultData;
    const bool typeChanged = data.nModuleType != nStatisticType;
    if (typeChanged) {
        nStatisticType = data.nModuleType;
        m_histogram->SetForbidAdjust(nStatisticType == STATISTIC_MEASURE);
        histValues.clear();
        m_histogram->SetValues(histValues);
        bRangeChanging = false;
    }
    const bool notRun = record.nSingleStatus == 0;
    const QString none = QStringLiteral("--");
    switch (nStatisticType) {
    case STATISTIC_EXIST:
        value = notRun ? none : record.nResultStatus ? QStringLiteral("OK") : QStringLiteral("NG");
        nOkNum = data.nOkNum;
        nNgNum = data.nNgNum;
        emit SigSetTestResult();
        range = ModuleStatusText(data);
        if (range.isEmpty())
            range = data.nRevert ? tr("Not Exist = OK") : tr("Exist = OK");
        break;
    case STATISTIC_NUMBER:
        value = notRun ? none : data.nCountNum <= 9999 ? QString::number(data.nCountNum) : QStringLiteral("9999");
        TakeLimits(record, typeChanged, &range);
        break;
    case STATISTIC_SIMILARITY:
        strSimilarityValueType = data.strSimilarityValueType;
        if (notRun)
            value = none;
        else if (strSimilarityValueType == QLatin1String("FLOAT"))
            value = QStringLiteral("%1%").arg(QString::number(data.fSimilarity, 'f', 2));
        else
            value = data.nSimilarity <= 999 ? QStringLiteral("%1%").arg(data.nSimilarity) : QStringLiteral("999...%");
        TakeLimits(record, typeChanged, &range);
        break;
    case STATISTIC_MEASURE:
        value = notRun ? none : QString::number(data.fMeasure, 'f', 2);
        TakeLimits(record, typeChanged, &range);
        m_rangeLabel->setVisible(ShowsMeasureRange());
        break;
    default:
        break;
    }
    strValueText = value;
    strRangeText = range;
    nResultState = record.nResultStatus;
    emit SigUpdate();
}

void ToolExhibitWidget::OnUpdate()
{
    // Shown but scrolled out of the list's view: the labels and the chart
    // wait until the card is seen again (most of a long list's frame).
    if (CardOutOfView(this)) {
        m_viewPending = true;
        return;
    }
    m_viewPending = false;
    const bool exist = nStatisticType == STATISTIC_EXIST;
    const bool histogram = nStatisticType >= STATISTIC_NUMBER && nStatisticType <= STATISTIC_MEASURE;
    m_histogram->setVisible(histogram);
    m_counterBox->setVisible(exist);
    // Restyling the label costs more than a frame's texts: only on a change.
    if ((nResultState == 1 || nResultState == 0) && nResultState != m_valueColourState) {
        m_valueLabel->cSetFontColor(nResultState == 1 ? QStringLiteral("#2CC637") : QStringLiteral("#FF0020"));
        m_valueColourState = nResultState;
    }
    m_histogram->SetDisplayRange(nDisplayMin, nDisplayMax);
    OXA_LOG_Format(oxalog::Debug, oxalog::kModule, "OnUpdate SetDisplayRange:%d, %d", nDisplayMin, nDisplayMax);
    if (!bRangeChanging) {
        if (nStatisticType == STATISTIC_MEASURE)
            m_histogram->SetValidRange(int(std::floor(fLimitLow + 0.5f)), int(std::floor(fLimitHigh + 0.5f)));
        else
            m_histogram->SetValidRange(nLimitLow, nLimitHigh);
    }
    m_histogram->SetValues(histValues);
    UpdateView();
}

void ToolExhibitWidget::ShowPendingResult()
{
    if (m_viewPending)
        OnUpdate();
}

void ToolExhibitWidget::OnSigSetTestResult()
{
    m_counter->SetCounts(nOkNum, nNgNum);
}

void ToolExhibitWidget::Reset()
{
    lastResult = MODULE_RESULT();
    strValueText.clear();
    strRangeText.clear();
    nOkNum = nNgNum = 0;
    nStatisticType = STATISTIC_NONE;
    nResultState = 0;
    nDisplayMin = nDisplayMax = 0;
    m_histogram->SetForbidAdjust(false);
    strSimilarityValueType = QStringLiteral("int");
    if (m_counterBox->isVisible()) {
        OnSigSetTestResult();
    } else {
        histValues.clear();
        m_histogram->SetValues(histValues);
    }
    m_histogram->hide();
    m_counterBox->hide();
    emit SigUpdate();
}

void ToolExhibitWidget::OnBtnEditClicked()
{
    if (!PrepareRunPageEdit(
            this, tr("Before editing the project or the tools, the running of the project will stop. Continue?")))
        return;
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox)
        return;
    QWidget* host = ToolDialogHost(this);
    SetCurrentModuleId(toolInfo.nModuleID);
    if (TqLoControlInterface* control = CurrentToolControl())
        control->GetModuleXml(toolInfo.strModuleName);
    SetPreviewToolsState(2);
    toolBox->OpenToolEditDialog(qint16(toolInfo.nModuleID), true, false, host);
    bool again = true;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
    emit SigEditTool(toolInfo.nModuleID);
}

bool ToolExhibitWidget::event(QEvent* event)
{
    const bool done = ToolExhibitBaseWidget::event(event);
    // The layout has just been activated (it sees the request first), but
    // only on a card shown: a hidden card's labels keep what they had.
    if (event->type() == QEvent::LayoutRequest && isVisible())
        HoldBottomRow();
    return done;
}

void ToolExhibitWidget::resizeEvent(QResizeEvent* event)
{
    ReleaseBottomRow();
    ToolExhibitBaseWidget::resizeEvent(event);
}

bool ToolExhibitWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A chart or label shown or hidden changes the room the row's height is
    // shared from; a label's font, style or margins its natural height.
    const QEvent::Type type = event->type();
    if (type == QEvent::ShowToParent || type == QEvent::HideToParent ||
        ((type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::ContentsRectChange) &&
         (watched == m_valueLabel || watched == m_rangeLabel)))
        ReleaseBottomRow();
    if (watched == m_editButton && event->type() == QEvent::MouseButtonPress) {
        emit SigClicked(toolInfo.nModuleID);
        mousePressEvent(static_cast<QMouseEvent*>(event));
        OnBtnEditClicked();
        return true;
    }
    return ToolExhibitBaseWidget::eventFilter(watched, event);
}

void ToolExhibitWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_rangeKey.reset();
    ToolExhibitBaseWidget::changeEvent(event);
}

void ToolExhibitWidget::mousePressEvent(QMouseEvent* event)
{
    emit SigClicked(toolInfo.nModuleID);
    ToolExhibitBaseWidget::mousePressEvent(event);
}

QRect ToolExhibitWidget::BackgroundArea() const
{
    const QRect full(85, 0, 114, 68);
    int room = full.height();
    for (const QWidget* chart : std::initializer_list<const QWidget*>{m_histogram, m_counterBox}) {
        if (chart && chart->isVisibleTo(this))
            room = std::min(room, chart->y());
    }
    if (room >= full.height())
        return full;
    // Scaled down to the room above the chart, its right edge kept.
    const int width = std::max(room, 0) * full.width() / full.height();
    return QRect(full.right() + 1 - width, 0, width, std::max(room, 0));
}

void ToolExhibitWidget::paintEvent(QPaintEvent* event)
{
    ShowPendingResult(); // a way into view that the list did not see
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        static const QColor selected(QStringLiteral("#919DB7"));
        static const QColor plain(QStringLiteral("#4D535E"));
        painter.setBrush(bSelected ? selected : plain);
        painter.drawRoundedRect(rect(), 3, 3);
        if (!m_background.isNull()) {
            // Scaled once per size, not smoothly resampled with every frame.
            const QRect area = BackgroundArea();
            if (m_scaledBackground.size() != area.size())
                m_scaledBackground =
                    TQRInterface::smoothlyScaledPixmap(m_background, area.size(), Qt::IgnoreAspectRatio);
            painter.drawPixmap(area.topLeft(), m_scaledBackground);
        }
    }
    ToolExhibitBaseWidget::paintEvent(event);
}
