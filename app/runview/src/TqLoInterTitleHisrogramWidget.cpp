#include "TqLoInterTitleHisrogramWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoParseUIXmlInterface.h"
#include "TmNeInterCustomHistogramGraphic.h"
#include "TqLoDeviceValues.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

using TqLoParseUIXml::HistDataParamValue;

namespace {
constexpr int kWidth = 200;
constexpr int kHeight = 230;
constexpr int kTitleHeight = 26;
// The title row's share of the window's height.
constexpr int kTitleRow = 30;
constexpr int kActionClosed = 0;
} // namespace

TqLoInterTitleHisrogramWidget::TqLoInterTitleHisrogramWidget(int index, QWidget* host)
    : ZEVCustomWidget(host), m_index(index), m_host(host)
{
    cSetBackgroundColor(QStringLiteral("#000000"), 0, QStringList());
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setMouseTracking(true);
    m_title = new ZEVCustomLabel(this);
    m_title->cSetFontColor(QStringLiteral("#FFFFFF"), 0);
    m_title->cSetFontSize(13, 0);
    m_title->setFixedHeight(kTitleHeight);
    m_title->setText(QString::number(index + 1));
    m_close = new ZEVCustomPushButton(this);
    m_close->cSetBackgroundImage(QStringLiteral(":/ZevWidgets/btn/shut-down.png"), 0);
    m_close->setFixedSize(kTitleHeight, kTitleHeight); // the picture stays square
    m_graphic = new TmNeInterCustomHistogramGraphic(this);
    auto* title = new QHBoxLayout;
    title->setContentsMargins(10, 0, 0, 0);
    title->addWidget(m_title);
    title->addStretch();
    title->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(title);
    layout->addWidget(m_graphic);
    setFixedSize(kWidth, kHeight);
    if (m_host)
        m_host->installEventFilter(this);
    if (QWidget* main = GetMainWindow())
        main->installEventFilter(this);
    connect(m_close, &QPushButton::clicked, this, [this] { CloseAndNotify(); });
}

TqLoInterTitleHisrogramWidget::~TqLoInterTitleHisrogramWidget()
{
    if (m_host)
        m_host->removeEventFilter(this);
}

void TqLoInterTitleHisrogramWidget::CloseAndNotify()
{
    if (!isVisible())
        return;
    close();
    ZEVCustomWidget* panel = m_graphic->Panel();
    TqLoParseUIXml::Node* node = m_graphic->HistogramNode();
    ITqLoParseUIXmlInterface* uixml = GetParseUIXmlPlugin();
    auto* value = node ? node->valueAs<HistDataParamValue>() : nullptr;
    if (!panel || !uixml || !value)
        return;
    // Under the values' lock, which the write's copy takes; the lines stay
    // as they are.
    value->edit([value] {
        value->nWriteMode = kActionClosed;
        return false;
    });
    uixml->ApplyNodeValue(panel, node);
}

void TqLoInterTitleHisrogramWidget::LayoutPanel()
{
    if (!m_host)
        return;
    const int w = std::min(m_host->width(), kWidth);
    const int h = std::min(m_host->height() / 2, kHeight);
    setFixedSize(w, h);
    m_graphic->setFixedSize(w, std::max(h - kTitleRow, 0)); // a low host leaves it no room
    m_offset = QPoint(m_host->width() - 1 - w, m_index == 0 ? 0 : m_host->height() - h);
    ClampAndMove();
}

void TqLoInterTitleHisrogramWidget::ClampAndMove()
{
    if (!m_host)
        return;
    m_offset.setX(std::min(std::max(m_offset.x(), 0), m_host->width() - width()));
    m_offset.setY(std::min(std::max(m_offset.y(), 0), m_host->height() - height()));
    move(m_host->mapToGlobal(QPoint(0, 0)) + m_offset);
}

bool TqLoInterTitleHisrogramWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        LayoutPanel();
    else if (watched == GetMainWindow() && event->type() == QEvent::Move)
        ClampAndMove();
    return ZEVCustomWidget::eventFilter(watched, event);
}

void TqLoInterTitleHisrogramWidget::mousePressEvent(QMouseEvent* event)
{
    m_dragging = true;
    m_lastGlobal = event->globalPos();
    ZEVCustomWidget::mousePressEvent(event);
}

void TqLoInterTitleHisrogramWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        m_offset += event->globalPos() - m_lastGlobal;
        m_lastGlobal = event->globalPos();
        ClampAndMove();
    }
    ZEVCustomWidget::mouseMoveEvent(event);
}

void TqLoInterTitleHisrogramWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    ZEVCustomWidget::mouseReleaseEvent(event);
}

void TqLoInterTitleHisrogramWidget::showEvent(QShowEvent* event)
{
    LayoutPanel();
    ZEVCustomWidget::showEvent(event);
}

void TqLoInterTitleHisrogramWidget::hideEvent(QHideEvent* event)
{
    TqLoParseUIXml::Node* node = m_graphic->HistogramNode();
    if (auto* value = node ? node->valueAs<HistDataParamValue>() : nullptr)
        value->bShownByHost = false;
    ZEVCustomWidget::hideEvent(event);
}
