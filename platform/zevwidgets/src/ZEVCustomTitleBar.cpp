#include "ZEVCustomTitleBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

namespace {

const char* const kIconDir = ":/ZevWidgets/Icons/";

ZEVCustomPushButton* makeControl(QWidget* parent, const char* icon, const char* name)
{
    auto* b = new ZEVCustomPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->cSetParentClassName(QStringLiteral("ZEVCustomTitleBar"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(36, 28);
    b->setIconSize(QSize(14, 14));
    b->cSetIcon(QLatin1String(kIconDir) + QLatin1String(icon));
    return b;
}

} // namespace

ZEVCustomTitleBar::ZEVCustomTitleBar(QWidget* parent)
    : ZEVCustomWidget(parent, QStringLiteral("Default"))
{
    setFixedHeight(40);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(12, 0, 6, 0);
    m_layout->setSpacing(6);

    m_icon = new ZEVCustomLabel(this);
    m_icon->setFixedSize(20, 20);
    m_icon->setScaledContents(true);
    m_icon->hide();
    m_title = new ZEVCustomLabel(this);
    m_title->setObjectName(QStringLiteral("TitleText"));
    m_title->cSetParentClassName(QStringLiteral("ZEVCustomTitleBar"));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_customLayout = new QHBoxLayout;
    m_customLayout->setContentsMargins(0, 0, 0, 0);
    m_toolArea = new QWidget(this);
    m_toolLayout = new QHBoxLayout(m_toolArea);
    m_toolLayout->setContentsMargins(0, 0, 0, 0);
    m_toolLayout->setSpacing(4);
    m_menuLayout = new QHBoxLayout;
    m_menuLayout->setContentsMargins(0, 0, 0, 0);
    m_menuLayout->setSpacing(2);

    m_min = makeControl(this, "title_min.svg", "TitleMinButton");
    m_max = makeControl(this, "title_max.svg", "TitleMaxButton");
    m_close = makeControl(this, "title_close.svg", "TitleCloseButton");

    m_layout->addWidget(m_icon);
    m_layout->addWidget(m_title);
    m_layout->addLayout(m_customLayout);
    m_layout->addWidget(m_toolArea);
    m_layout->addStretch(1);
    m_layout->addLayout(m_menuLayout);
    m_layout->addWidget(m_min);
    m_layout->addWidget(m_max);
    m_layout->addWidget(m_close);

    connect(m_min, &QPushButton::clicked, this, [this] {
        emit cSigMinClicked();
        window()->showMinimized();
    });
    connect(m_max, &QPushButton::clicked, this, [this] {
        emit cSigMaxClicked();
        toggleMaximized();
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        emit cSigCloseClicked();
        window()->close();
    });
    cLanguageChange();
    updateControls();
}

void ZEVCustomTitleBar::cSetTitleText(const QString& text)
{
    m_title->setText(text);
    window()->setWindowTitle(text);
}

QString ZEVCustomTitleBar::cTitleText() const
{
    return m_title->text();
}

void ZEVCustomTitleBar::cSetTitleIcon(const QString& path)
{
    m_icon->setPixmap(path.isEmpty() ? QPixmap() : QIcon(path).pixmap(20, 20));
    m_icon->setVisible(!path.isEmpty());
}

void ZEVCustomTitleBar::cSetTitleControls(int controls)
{
    m_controls = controls;
    updateControls();
}

void ZEVCustomTitleBar::updateControls()
{
    m_min->setVisible(m_controls & MinButton);
    m_max->setVisible(m_controls & MaxButton);
    m_close->setVisible(m_controls & CloseButton);
    for (ZEVCustomPushButton* b : m_menuButtons)
        b->setVisible(m_controls & MenuArea);
    const bool maximized = window()->isMaximized();
    m_max->cSetIcon(QLatin1String(kIconDir) + QLatin1String(maximized ? "title_restore.svg" : "title_max.svg"));
}

void ZEVCustomTitleBar::cSetTitleHeight(int height)
{
    setFixedHeight(height);
}

void ZEVCustomTitleBar::cSetTitleFontSize(int pixelSize)
{
    m_title->cSetFontSize(pixelSize);
}

void ZEVCustomTitleBar::cSetTitleIsCustom(bool custom)
{
    m_custom = custom;
    if (!custom) {
        m_title->setMinimumSize(0, 0);
        m_title->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void ZEVCustomTitleBar::cSetCustomTextSize(const QSize& size)
{
    if (m_custom)
        m_title->setFixedSize(size);
}

void ZEVCustomTitleBar::cAddCustomWidget(QWidget* widget)
{
    if (!widget)
        return;
    m_customWidgets << widget;
    m_customLayout->addWidget(widget);
}

void ZEVCustomTitleBar::cSetCustomTitleWidgetVisible(QWidget* widget, bool showDefault)
{
    if (!widget || !m_customWidgets.contains(widget))
        return;
    widget->setVisible(!showDefault);
    m_toolArea->setVisible(showDefault);
}

void ZEVCustomTitleBar::cAddToolWidget(QWidget* widget)
{
    if (widget)
        m_toolLayout->addWidget(widget);
}

ZEVCustomPushButton* ZEVCustomTitleBar::cAddMenuButton(const QString& text, QMenu* menu, Qt::Alignment menuAlign)
{
    auto* b = new ZEVCustomPushButton(text, this);
    b->cSetParentClassName(QStringLiteral("ZEVCustomTitleBar"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(28);
    m_menuLayout->addWidget(b);
    m_menuButtons << b;
    b->setVisible(m_controls & MenuArea);
    if (menu) {
        connect(b, &QPushButton::clicked, this, [b, menu, menuAlign] {
            const QSize hint = menu->sizeHint();
            QPoint at = b->mapToGlobal(QPoint(0, b->height()));
            if (menuAlign & Qt::AlignRight)
                at.rx() += b->width() - hint.width();
            menu->popup(at);
        });
        // The open menu holds the pointer, so the button never sees it
        // leave: its hover look ends with the menu.
        connect(menu, &QMenu::aboutToHide, b, &ZEVCustomPushButton::cSyncHoverState, Qt::QueuedConnection);
    }
    return b;
}

QList<ZEVCustomPushButton*> ZEVCustomTitleBar::allButtons() const
{
    return QList<ZEVCustomPushButton*>{m_min, m_max, m_close} + m_menuButtons;
}

void ZEVCustomTitleBar::cSetButtonAttribute(const QString& key, const QString& value, int status)
{
    for (ZEVCustomPushButton* b : allButtons())
        b->cSetAttributeValue(key, value, status);
}

ZEVCustomPushButton* ZEVCustomTitleBar::cControlButton(int control) const
{
    switch (control) {
    case MinButton: return m_min;
    case MaxButton: return m_max;
    case CloseButton: return m_close;
    default: return nullptr;
    }
}

void ZEVCustomTitleBar::cLanguageChange()
{
    ZEVCustomWidget::cLanguageChange();
    m_min->setToolTip(QCoreApplication::translate("ZEVCustom", "Minimize"));
    m_max->setToolTip(QCoreApplication::translate("ZEVCustom", "Maximize"));
    m_close->setToolTip(QCoreApplication::translate("ZEVCustom", "Close"));
}

void ZEVCustomTitleBar::toggleMaximized()
{
    QWidget* w = window();
    if (w->isMaximized())
        w->showNormal();
    else
        w->showMaximized();
    updateControls();
}

void ZEVCustomTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || window()->isMaximized()) {
        ZEVCustomWidget::mousePressEvent(event);
        return;
    }
    // The move starts once the mouse travels: a window manager that takes
    // the press for a move would swallow the second click of a double click.
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->globalPos();
    m_dragOffset = event->globalPos() - window()->frameGeometry().topLeft();
}

void ZEVCustomTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed && !m_dragging && (event->buttons() & Qt::LeftButton)
        && (event->globalPos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressed = false;
        // The window manager moves the window where it can; elsewhere we do.
        if (QWindow* handle = window()->windowHandle(); handle && handle->startSystemMove())
            return;
        m_dragging = true;
    }
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPos() - m_dragOffset);
    ZEVCustomWidget::mouseMoveEvent(event);
}

void ZEVCustomTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    m_dragging = false;
    ZEVCustomWidget::mouseReleaseEvent(event);
}

void ZEVCustomTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressed = false;
    if (event->button() == Qt::LeftButton && (m_controls & MaxButton))
        toggleMaximized();
    ZEVCustomWidget::mouseDoubleClickEvent(event);
}
