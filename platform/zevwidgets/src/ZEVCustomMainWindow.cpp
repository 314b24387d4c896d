#include "ZEVCustomMainWindow.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWindow>

#include "Compositing.h"
#include "ZEVCustom.h"
#include "ZEVCustomPushButton.h"

namespace {

constexpr int kShadowMargin = 12;
constexpr int kStretchGrip = 5;

// The visible window body; painted with the dialog's own style values so
// that the drop shadow can be applied to it alone.
class WindowFrame : public QWidget
{
public:
    WindowFrame(ZEVCustomMainWindow* owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("ZevWindowFrame"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOption opt;
        opt.initFrom(m_owner);
        QPainter p(this);
        m_owner->cDrawFrame(&p, rect(), opt.state & QStyle::State_Enabled ? 0 : 3);
    }

private:
    ZEVCustomMainWindow* m_owner;
};

} // namespace

ZEVCustomMainWindow::ZEVCustomMainWindow(QWidget* parent)
    : QDialog(parent), ZEVCustomObject(this, QString(), QStringLiteral("Default"), StartHeld)
{
    // Applied once the window is one, before its children inherit from it:
    // from the base's constructor its style would be looked up as a plain
    // QDialog's.
    cReleaseApply();
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_Hover, false);
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new WindowFrame(this);
    m_frame->installEventFilter(this);
    m_outer->addWidget(m_frame);

    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    m_titleBar = new ZEVCustomTitleBar(m_frame);
    frameLayout->addWidget(m_titleBar);
    m_bodyLayout = new QVBoxLayout;
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addLayout(m_bodyLayout, 1);

    m_buttonBar = new QWidget(m_frame);
    m_buttonBar->setObjectName(QStringLiteral("ZevButtonBar"));
    auto* barLayout = new QHBoxLayout(m_buttonBar);
    barLayout->setContentsMargins(16, 10, 16, 16);
    barLayout->setSpacing(12);
    barLayout->addStretch(1);
    m_ok = new ZEVCustomPushButton(m_buttonBar);
    m_ok->setObjectName(QStringLiteral("ZevOkButton"));
    m_ok->cSetStyleSelector(QStringLiteral("DialogOk"));
    m_ok->setMinimumSize(88, 30);
    m_ok->setDefault(true);
    m_cancel = new ZEVCustomPushButton(m_buttonBar);
    m_cancel->setObjectName(QStringLiteral("ZevCancelButton"));
    m_cancel->cSetStyleSelector(QStringLiteral("DialogCancel"));
    m_cancel->setMinimumSize(88, 30);
    barLayout->addWidget(m_ok);
    barLayout->addWidget(m_cancel);
    frameLayout->addWidget(m_buttonBar);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        emit cSigButtonClick(OkIndex);
        cOnOKClicked();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        emit cSigButtonClick(CancelIndex);
        cOnCancelClicked();
    });
    cLanguageChange();
}

bool ZEVCustomMainWindow::event(QEvent* event)
{
    cWidgetEvent(event);
    if (event->type() == QEvent::WindowActivate && isWindow())
        ZEVCustom::keepWindowPositionInStep(this);
    return QDialog::event(event);
}

ZEVCustomMainWindow::~ZEVCustomMainWindow() = default;

int ZEVCustomMainWindow::exec()
{
    if (ZEVCustomModalHook* hook = ZEVCustomModalHook::active())
        return hook->runDialog(this);
    return QDialog::exec();
}

void ZEVCustomMainWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event); // centres it over its parent at its final size
    // Before the window is mapped.
    if (!event->spontaneous() && isWindow())
        if (QWindow* native = windowHandle()) {
            native->setPosition(pos());
            native->installEventFilter(this); // once: a second install replaces the first
        }
}

ZEVCustomModalRecord ZEVCustomMainWindow::cDescribeModal() const
{
    ZEVCustomModalRecord r;
    r.kind = QStringLiteral("dialog");
    r.className = QString::fromLatin1(metaObject()->className());
    r.title = m_titleBar->cTitleText();
    r.buttons = m_buttonBarEnabled ? m_buttons : 0;
    return r;
}

void ZEVCustomMainWindow::cSetCentralWidget(QWidget* widget)
{
    if (widget == m_central)
        return;
    if (m_central) {
        m_bodyLayout->removeWidget(m_central);
        m_central->deleteLater();
    }
    m_central = widget;
    if (widget) {
        widget->setParent(m_frame);
        m_bodyLayout->addWidget(widget);
        widget->show();
    }
}

void ZEVCustomMainWindow::cSetTitleVisible(bool visible)
{
    m_titleBar->setVisible(visible);
}

void ZEVCustomMainWindow::cSetButtons(int flags)
{
    m_buttons = flags;
    m_ok->setVisible(flags & OkButton);
    m_cancel->setVisible(flags & CancelButton);
}

void ZEVCustomMainWindow::cSetEnableButtonBar(bool enable)
{
    m_buttonBarEnabled = enable;
    m_buttonBar->setVisible(enable);
}

ZEVCustomPushButton* ZEVCustomMainWindow::cButton(int index) const
{
    switch (index) {
    case OkIndex: return m_ok;
    case CancelIndex: return m_cancel;
    default: return nullptr;
    }
}

void ZEVCustomMainWindow::cEnableDefualtShadow(bool enable)
{
    m_shadow = enable;
    if (enable && zev::compositingActive()) {
        setAttribute(Qt::WA_TranslucentBackground);
        m_outer->setContentsMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin);
        auto* effect = new QGraphicsDropShadowEffect(m_frame);
        effect->setBlurRadius(2 * kShadowMargin);
        effect->setOffset(0, 2);
        effect->setColor(QColor(0, 0, 0, 170));
        m_frame->setGraphicsEffect(effect);
    } else {
        m_outer->setContentsMargins(0, 0, 0, 0);
        m_frame->setGraphicsEffect(nullptr);
    }
}

void ZEVCustomMainWindow::cSetStrechEdges(int edges)
{
    m_stretchEdges = edges;
    m_frame->setMouseTracking(edges != 0);
    m_titleBar->setMouseTracking(edges != 0);
}

void ZEVCustomMainWindow::cLanguageChange()
{
    ZEVCustomObject::cLanguageChange();
    m_ok->setText(QCoreApplication::translate("ZEVCustom", "OK"));
    m_cancel->setText(QCoreApplication::translate("ZEVCustom", "Cancel"));
}

void ZEVCustomMainWindow::cOnOKClicked()
{
    accept();
}

void ZEVCustomMainWindow::cOnCancelClicked()
{
    reject();
}

void ZEVCustomMainWindow::keyPressEvent(QKeyEvent* event)
{
    QDialog::keyPressEvent(event);
}

void ZEVCustomMainWindow::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
}

void ZEVCustomMainWindow::mouseMoveEvent(QMouseEvent* event)
{
    QDialog::mouseMoveEvent(event);
}

void ZEVCustomMainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
        m_titleBar->cSetTitleControls(m_titleBar->cTitleControls());
    QDialog::changeEvent(event);
}

Qt::Edges ZEVCustomMainWindow::edgesAt(const QPoint& pos) const
{
    Qt::Edges edges;
    if (!m_stretchEdges || isMaximized())
        return edges;
    const QRect r = m_frame->rect();
    if ((m_stretchEdges & StretchLeft) && pos.x() < kStretchGrip)
        edges |= Qt::LeftEdge;
    if ((m_stretchEdges & StretchRight) && pos.x() > r.width() - kStretchGrip)
        edges |= Qt::RightEdge;
    if ((m_stretchEdges & StretchTop) && pos.y() < kStretchGrip)
        edges |= Qt::TopEdge;
    if ((m_stretchEdges & StretchBottom) && pos.y() > r.height() - kStretchGrip)
        edges |= Qt::BottomEdge;
    const bool corner = (edges & (Qt::LeftEdge | Qt::RightEdge)) && (edges & (Qt::TopEdge | Qt::BottomEdge));
    if (corner && !(m_stretchEdges & StretchCorners))
        edges = Qt::Edges();
    return edges;
}

bool ZEVCustomMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Shown once the window manager has framed and placed the window: from
    // here on the window system's place is the window's.
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed())
        ZEVCustom::keepWindowPositionInStep(this);
    if (watched == m_frame && m_stretchEdges) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            const Qt::Edges edges = edgesAt(me->pos());
            if (event->type() == QEvent::MouseMove && !(me->buttons() & Qt::LeftButton)) {
                Qt::CursorShape shape = Qt::ArrowCursor;
                if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
                    shape = Qt::SizeFDiagCursor;
                else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
                    shape = Qt::SizeBDiagCursor;
                else if (edges & (Qt::LeftEdge | Qt::RightEdge))
                    shape = Qt::SizeHorCursor;
                else if (edges & (Qt::TopEdge | Qt::BottomEdge))
                    shape = Qt::SizeVerCursor;
                m_frame->setCursor(shape);
            } else if (event->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton && edges) {
                if (QWindow* handle = windowHandle(); handle && handle->startSystemResize(edges))
                    return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
