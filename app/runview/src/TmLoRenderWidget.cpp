#include "TmLoRenderWidget.h"

#include <QPainter>
#include <atomic>

#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"

namespace {
constexpr int kToolBoxFeatureSelectorShown = 15;
constexpr int kToolBoxToolListShown = 16;
// Read on the image-recording thread; cleared when the secondary preview
// goes with its window, so a late save finds none rather than a dead one.
std::atomic<TmLoRenderWidget*> g_secondary{nullptr};
} // namespace

TmLoRenderWidget::TmLoRenderWidget(int mode, QWidget* parent, bool secondary)
    : QWidget(parent), m_secondary(secondary)
{
    if (mode == 0 && !secondary && !g_secondary.load()) {
        auto* hidden = new TmLoRenderWidget(1, parent, true);
        hidden->setVisible(false);
        g_secondary = hidden;
    }
    setUpdatesEnabled(!secondary);
    if (secondary)
        return; // it only writes saved pictures: no bus, no plugin callbacks
    ListenRegistry::GetInstance()->Register(this, 0);
    if (mode == 0) {
        if (ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin()) {
            toolBox->SetActionCallback(&TmLoRenderWidget::OnToolBoxAction, this);
            m_toolBoxHost = true;
        }
    }
}

TmLoRenderWidget::~TmLoRenderWidget()
{
    if (m_secondary) {
        TmLoRenderWidget* self = this;
        g_secondary.compare_exchange_strong(self, nullptr);
        return;
    }
    // The plugin outlives the preview: it must not call back into it.
    if (m_toolBoxHost)
        if (ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin())
            toolBox->SetActionCallback(nullptr, nullptr);
    ListenRegistry::GetInstance()->Unregister(this);
}

void TmLoRenderWidget::OnToolBoxAction(int nAction, TqLoParseUIXml::Node*, void* user)
{
    if (!user)
        return;
    // The tool lists keep the view and open the next add-tool dialog on it.
    int view = -1;
    if (nAction == kToolBoxFeatureSelectorShown)
        view = 0;
    else if (nAction == kToolBoxToolListShown)
        view = 1;
    if (view >= 0)
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_BRANCH_STATE, &view);
}

void TmLoRenderWidget::UpdateFrame(const QImage& image, const QImage&, const QVariant&)
{
    m_image = image;
    update();
}

void TmLoRenderWidget::ResetDisplay()
{
    m_image = QImage();
    update();
}

TmLoRenderWidget* TmLoRenderWidget::GetSecondaryInstance()
{
    return g_secondary.load();
}

bool TmLoRenderWidget::SaveResultImage(const QString& jpgPath, const QImage& image, const void*)
{
    return image.save(jpgPath, "JPG");
}

void TmLoRenderWidget::notify(int, void*) {}

void TmLoRenderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#1E2026")));
    if (m_image.isNull())
        return;
    const QImage shown = m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown);
}
