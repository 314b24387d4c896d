#include "TqLoRoiOperateWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <algorithm>

#include "AppGlobals.h"
#include "ZEVCustomPushButton.h"

TqLoRoiOperateWidget::TqLoRoiOperateWidget(QWidget* parent) : ZEVCustomMainWindow(parent), m_watched(parent)
{
    if (m_watched)
        m_watched->installEventFilter(this);
    if (QWidget* mainWindow = GetMainWindow())
        mainWindow->installEventFilter(this);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TranslucentBackground);
    cSetTitleVisible(false);
    cSetBorderRadius(0, ZEVCustom::CornerAll, 0);
    cSetBorderWidth(0, ZEVCustom::EdgeAll, 0);
    cSetBackgroundColor(QStringLiteral("rgba(0, 0, 0, 205)"), 0);
    cSetEnableButtonBar(false);
    setFixedSize(160, 40);

    m_btnFinish = CreateButton(ROI_OPERATE_FINISH);
    m_btnCancel = CreateButton(ROI_OPERATE_CANCEL);
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_btnFinish);
    layout->addSpacing(20);
    layout->addWidget(m_btnCancel);
    layout->addStretch();
    cSetCentralWidget(central);
    RetranslateUi();
}

ZEVCustomPushButton* TqLoRoiOperateWidget::CreateButton(int code)
{
    auto* button = new ZEVCustomPushButton(this);
    button->cSetUserData(QVariant(code));
    button->setFixedSize(60, 28);
    button->cSetFontSize(14, 0);
    button->cSetFontColor(QStringLiteral("#E0E0E0"), 0);
    connect(button, &QPushButton::clicked, this, &TqLoRoiOperateWidget::onBtnClicked);
    return button;
}

void TqLoRoiOperateWidget::RetranslateUi()
{
    m_btnFinish->setText(tr("Finish"));
    m_btnCancel->setText(tr("Cancel"));
}

void TqLoRoiOperateWidget::SetImageSize(int width, int height)
{
    m_imageWidth = width;
    m_imageHeight = height;
}

void TqLoRoiOperateWidget::PlaceAvoiding(const QVector<QRect>& keepFree)
{
    m_keepFree = keepFree;
    m_offset = QPoint(kOffsetX, kOffsetY);
    if (m_watched) {
        const int right = m_watched->width() - kOffsetX - width();
        const int middle = (m_watched->width() - width()) / 2;
        const int bottom = m_watched->height() - kOffsetY - height();
        const QPoint places[] = {{kOffsetX, kOffsetY}, {middle, kOffsetY}, {right, kOffsetY},
                                 {kOffsetX, bottom},   {middle, bottom},   {right, bottom}};
        for (const QPoint& place : places) {
            const QRect bar(place, size());
            const bool covers = std::any_of(keepFree.begin(), keepFree.end(),
                                            [&](const QRect& free) { return bar.intersects(free); });
            if (!covers) {
                m_offset = place;
                break;
            }
        }
        move(m_watched->mapToGlobal(m_offset));
    }
}

void TqLoRoiOperateWidget::onBtnClicked()
{
    auto* button = qobject_cast<ZEVCustomPushButton*>(sender());
    if (!button)
        return;
    const int code = button->cUserData().toInt();
    if (code == ROI_OPERATE_FINISH || code == ROI_OPERATE_CANCEL)
        close(); // the preview handles the choice with the bar gone
    emit sigAction(code);
}

bool TqLoRoiOperateWidget::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const bool follow = (pWatched == m_watched && pEvent->type() == QEvent::Resize)
                        || (pWatched == GetMainWindow() && pEvent->type() == QEvent::Move);
    if (follow && m_watched) {
        if (pEvent->type() == QEvent::Resize)
            PlaceAvoiding(m_keepFree);
        else
            move(m_watched->mapToGlobal(m_offset));
    }
    return ZEVCustomMainWindow::eventFilter(pWatched, pEvent);
}

void TqLoRoiOperateWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    ZEVCustomMainWindow::changeEvent(event);
}
