#pragma once
// Push button drawn by the library: background, border, font and icon per
// item status (0 normal, 1 hover, 2 pressed or checked, 3 disabled).
#include <QFont>
#include <QPushButton>

#include "ZEVCustomObject.h"

class ZEVCustomPushButton : public QPushButton, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomPushButton(QWidget* parent = nullptr, int style = 0);
    ZEVCustomPushButton(const QString& text, QWidget* parent = nullptr, int style = 0);

    // Icon for one status; the normal one is also the button's QIcon.
    void cSetIcon(const QString& path, int status = 0);
    void cSetIconAlign(Qt::Alignment align);
    // Click handling of the library: pointing-hand cursor and the pressed
    // look while the mouse button is down.
    void cSetControlClickEvent(bool enable);
    bool cControlClickEvent() const { return m_clickEvent; }

    // Wide enough for the library's own drawing: padding, icon and the whole
    // text in the styled font, so a layout never makes the button cut it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Ends the hover look when the pointer is no longer over the button: a
    // modal dialog or a menu that a click opened took the pointer away
    // without the button seeing it leave.
    void cSyncHoverState();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The width of the text in the styled font, measured again only when
    // either changed: a layout asks for the hints many times.
    int textWidth() const;

    bool m_clickEvent = false;
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable int m_measuredWidth = -1;
};
