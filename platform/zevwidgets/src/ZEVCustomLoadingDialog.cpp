#include "ZEVCustomLoadingDialog.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

#include "MessageBody.h"
#include "ZEVCustom.h"
#include "ZEVCustomDynamicWidget.h"
#include "ZEVCustomLabel.h"

namespace {

QHash<int, QPointer<ZEVCustomLoadingDialog>>& instances()
{
    static QHash<int, QPointer<ZEVCustomLoadingDialog>> map;
    return map;
}

ZEVCustomLoadingDialog* ensureInstance(int id)
{
    QPointer<ZEVCustomLoadingDialog>& d = instances()[id];
    if (!d) {
        d = new ZEVCustomLoadingDialog(ZEVCustom::mainDialog());
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        d->setWindowModality(Qt::ApplicationModal);
        d->setObjectName(QStringLiteral("ZevLoadingDialog%1").arg(id));
    }
    return d;
}

} // namespace

ZEVCustomLoadingDialog::ZEVCustomLoadingDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Kept from the window manager: it would activate the display, and its
    // late answer, once a brief display is hidden already, would leave the
    // keyboard to a hidden window.
    setWindowFlag(Qt::X11BypassWindowManagerHint);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ZEVCustomLoadingDialog::OnFocusWindowChanged);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setFixedSize(220, 130);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 20, 16, 16);
    layout->setSpacing(12);
    m_spinner = new ZEVCustomDynamicWidget(this);
    m_spinner->setFixedSize(44, 44);
    m_spinner->setAnimation(30, 12);
    m_label = new ZEVCustomLabel(this);
    m_label->cSetParentClassName(QStringLiteral("ZEVCustomLoadingDialog"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addWidget(m_label, 1);
}

void ZEVCustomLoadingDialog::SetLabelText(const QString& text)
{
    m_label->setText(text);
}

QString ZEVCustomLoadingDialog::labelText() const
{
    return m_label->text();
}

void ZEVCustomLoadingDialog::initLoading(int id)
{
    ensureInstance(id);
}

void ZEVCustomLoadingDialog::showLoading(const QString& text, int id)
{
    ZEVCustomLoadingDialog* d = ensureInstance(id);
    d->SetLabelText(text);
    ZEVCustom::centerOver(d, d->parentWidget());
    d->show();
    d->raise();
}

void ZEVCustomLoadingDialog::hideLoading(int id)
{
    if (ZEVCustomLoadingDialog* d = instances().value(id))
        d->hide();
}

bool ZEVCustomLoadingDialog::isLoading(int id)
{
    ZEVCustomLoadingDialog* d = instances().value(id);
    return d && d->isVisible();
}

ZEVCustomLoadingDialog* ZEVCustomLoadingDialog::loadingDialog(int id)
{
    return instances().value(id);
}

void ZEVCustomLoadingDialog::showEvent(QShowEvent* event)
{
    OnFocusWindowChanged(QGuiApplication::focusWindow());
    m_spinner->startClockwise();
    QDialog::showEvent(event);
}

void ZEVCustomLoadingDialog::hideEvent(QHideEvent* event)
{
    m_spinner->stop();
    QDialog::hideEvent(event);
    if (HasKeyboard())
        ReturnKeyboard();
}

bool ZEVCustomLoadingDialog::HasKeyboard() const
{
    return windowHandle() && QGuiApplication::focusWindow() == windowHandle();
}

// Remembers the window that has the keyboard, or gives it back.
void ZEVCustomLoadingDialog::OnFocusWindowChanged(QWindow* window)
{
    if (window && window != windowHandle())
        m_keyboardOwner = window;
    // The platform's activation may come once a brief display is hidden.
    else if (window && !isVisible())
        ReturnKeyboard();
}

void ZEVCustomLoadingDialog::ReturnKeyboard()
{
    // A modal dialog opened meanwhile has the keyboard's claim.
    const QWidget* modal = QApplication::activeModalWidget();
    QWindow* target = modal && modal != this && modal->windowHandle() ? modal->windowHandle() : m_keyboardOwner.data();
    if (target && target->isVisible())
        target->requestActivate();
}

void ZEVCustomLoadingDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(path, QColor(30, 32, 38, 235));
    p.setPen(QColor(255, 255, 255, 30));
    p.drawPath(path);
}

void ZEVCustomLoadingDialog::keyPressEvent(QKeyEvent* event)
{
    // The user cannot dismiss a busy display; its owner hides it.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
