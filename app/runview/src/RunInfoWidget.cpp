#include "RunInfoWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <new>

#include "AppGlobals.h"
#include "RunViewLook.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {
const QString kOkImage = QStringLiteral(":/Client/TqSmartCamClient/bg_ok.png");
const QString kNgImage = QStringLiteral(":/Client/TqSmartCamClient/bg_ng.png");
} // namespace

RunInfoWidget::RunInfoWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    if (!CreateWidgets() || !LayoutWidgets() || !ConnectSignals())
        throw std::bad_alloc();
    RetranslateUi();
    qRegisterMetaType<DEVICE_RUNTIME_INFO>("DEVICE_RUNTIME_INFO");
}

QString RunInfoWidget::NoResultImage()
{
    return TQRInterface::language() == QLatin1String("CH") ? QStringLiteral(":/Client/TqSmartCamClient/bg_no_type.png")
                                                           : QStringLiteral(":/Client/TqSmartCamClient/bg_no_type_en.png");
}

bool RunInfoWidget::CreateWidgets()
{
    m_mainLayout = new QHBoxLayout();
    m_countsRow = new QHBoxLayout();
    m_rightColumn = new QVBoxLayout();
    m_btnReset = new ZEVCustomPushButton(this, 0);
    m_nameLabel = new ZEVCustomLabel(this);
    m_totalLabel = new ZEVCustomLabel(this);
    m_ngLabel = new ZEVCustomLabel(this);
    m_resultLabel = new ZEVCustomLabel(this);
    if (!m_mainLayout || !m_countsRow || !m_rightColumn || !m_btnReset || !m_nameLabel || !m_totalLabel || !m_ngLabel
        || !m_resultLabel)
        return false;

    cSetBorderRadius(2, ZEVCustom::CornerAll, 0);
    cSetBackgroundColor(runview::DiagonalGradient(QStringLiteral("#60636B"), QStringLiteral("#5A5F6B")), 0);

    m_nameLabel->cSetFont(runview::HouseFont(28, QFont::Bold), 0);
    m_nameLabel->setFixedSize(294, 38);
    m_nameLabel->cSetFontColor(QStringLiteral("#FFFFFF"), 0);

    m_resultLabel->setFixedWidth(140);

    m_btnReset->setFixedHeight(20);
    m_btnReset->cSetIcon(QStringLiteral(":/Client/TqSmartCamClient/ic_reset_normal.png"), 0);
    m_btnReset->cSetIcon(QStringLiteral(":/Client/TqSmartCamClient/ic_reset_disable.png"), 3);
    m_btnReset->cSetFont(runview::HouseFont(11, QFont::Normal), 0);
    m_btnReset->cSetFontColor(QStringLiteral("#FFFFFF"), 0);
    m_btnReset->cSetBackgroundColor(QStringLiteral("#33D8D8D8"), 0);
    m_btnReset->cSetBackgroundColor(QStringLiteral("#ED7A13"), 2);
    m_btnReset->cSetBackgroundColor(QStringLiteral("#ED7A13"), 1);
    m_btnReset->cSetIconAlign(Qt::AlignLeft);

    for (ZEVCustomLabel* count : {m_totalLabel, m_ngLabel}) {
        count->setFixedSize(110, 20);
        count->cSetFont(runview::HouseFont(15, QFont::Normal), 0);
        count->cSetFontColor(QStringLiteral("#D7D8DB"), 0);
    }
    return true;
}

bool RunInfoWidget::LayoutWidgets()
{
    m_countsRow->setContentsMargins(0, 0, 0, 0);
    m_countsRow->addWidget(m_totalLabel);
    m_countsRow->addSpacing(20);
    m_countsRow->addWidget(m_ngLabel);
    m_countsRow->addSpacing(8);
    m_countsRow->addWidget(m_btnReset);

    m_rightColumn->setContentsMargins(0, 0, 0, 0);
    m_rightColumn->addSpacing(20);
    m_rightColumn->addWidget(m_nameLabel);
    m_rightColumn->addSpacing(5);
    m_rightColumn->addLayout(m_countsRow);
    m_rightColumn->addStretch();

    m_mainLayout->setContentsMargins(0, 0, 8, 0);
    m_mainLayout->addWidget(m_resultLabel);
    m_mainLayout->addLayout(m_rightColumn);
    setLayout(m_mainLayout);
    return true;
}

bool RunInfoWidget::ConnectSignals()
{
    return connect(m_btnReset, &QPushButton::clicked, this, &RunInfoWidget::OnBtnResetClicked)
        && connect(this, &RunInfoWidget::SigUpdateRuntimeInfo, this, &RunInfoWidget::OnUpdateRuntimeInfo);
}

void RunInfoWidget::RetranslateUi()
{
    if (!m_btnReset || !m_resultLabel || !m_totalLabel || !m_ngLabel)
        return;
    m_btnReset->setText(tr("Reset"));
    m_btnReset->setToolTip(tr("Reset"));
    m_btnReset->setFixedWidth(m_btnReset->sizeHint().width() + 8);
    ShowCounts(m_totalNum, m_ngNum);
    if (m_totalNum == 0)
        ShowResultImage(NoResultImage());
}

void RunInfoWidget::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void RunInfoWidget::ShowResultImage(const QString& path)
{
    m_resultImage = path;
    m_resultLabel->cSetBackgroundImage(path, 0);
    m_resultLabel->update();
}

void RunInfoWidget::ShowCounts(qint64 total, qint64 ng)
{
    m_totalLabel->setText(tr("Total: %1").arg(total));
    m_ngLabel->setText(tr("NG: %1").arg(ng));
}

void RunInfoWidget::ResetDisplay()
{
    if (!m_totalLabel || !m_ngLabel)
        return;
    ShowCounts(0, 0);
    ShowResultImage(NoResultImage());
    m_totalNum = 0;
    m_ngNum = 0;
}

void RunInfoWidget::SetSchemeName(const QString& name)
{
    m_nameLabel->setToolTip(name);
    m_nameLabel->cDisplayElidedText(name);
}

QString RunInfoWidget::SchemeName() const
{
    return m_nameLabel->cFullText();
}

QString RunInfoWidget::TotalText() const
{
    return m_totalLabel->text();
}

QString RunInfoWidget::NgText() const
{
    return m_ngLabel->text();
}

void RunInfoWidget::OnBtnResetClicked()
{
    emit SigReset();
}

void RunInfoWidget::OnUpdateRuntimeInfo(DEVICE_RUNTIME_INFO stRuntimeInfo)
{
    if (!m_acceptUpdates)
        return;
    const QString name = TQRInterface::char2QString(stRuntimeInfo.currentSolutionName,
                                                    int(sizeof stRuntimeInfo.currentSolutionName), "UTF-8");
    if (name != m_nameLabel->cFullText())
        SetSchemeName(name);
    m_resultLabel->cSetFontColor(QStringLiteral("#ffffff"), 0);
    m_resultLabel->setAlignment(Qt::AlignCenter);
    if (stRuntimeInfo.totalNumber == 0)
        ShowResultImage(NoResultImage());
    else if (stRuntimeInfo.runningResult == 0)
        ShowResultImage(kOkImage);
    else if (stRuntimeInfo.runningResult == 1)
        ShowResultImage(kNgImage);
    if (stRuntimeInfo.totalNumber == 0 || stRuntimeInfo.totalNumber >= m_totalNum
        || GetRunState() == RUN_MODE_CONTINUOUS) {
        m_totalNum = stRuntimeInfo.totalNumber;
        m_ngNum = stRuntimeInfo.ngNumber;
        ShowCounts(m_totalNum, m_ngNum);
    }
}
