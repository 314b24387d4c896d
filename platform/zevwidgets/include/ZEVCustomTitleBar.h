#pragma once
// Title bar of a ZEVCustomMainWindow: icon, title text, a custom widget in
// place of the standard content, a tool area, menu buttons and the window
// controls. Dragging it moves the window; a double click maximises or
// restores when the maximise control is shown.
#include <QList>
#include <QPointer>

#include "ZEVCustomWidget.h"

class QHBoxLayout;
class QMenu;
class ZEVCustomLabel;
class ZEVCustomPushButton;

class ZEVCustomTitleBar : public ZEVCustomWidget
{
    Q_OBJECT
public:
    enum TitleControl { MinButton = 0x1, MaxButton = 0x2, CloseButton = 0x4, MenuArea = 0x8 };

    explicit ZEVCustomTitleBar(QWidget* parent = nullptr);

    void cSetTitleText(const QString& text);
    QString cTitleText() const;
    void cSetTitleIcon(const QString& path);
    void cSetTitleControls(int controls);
    int cTitleControls() const { return m_controls; }
    void cSetTitleHeight(int height);
    void cSetTitleFontSize(int pixelSize);

    // A custom title keeps the title text in a box of the given size.
    void cSetTitleIsCustom(bool custom);
    bool cTitleIsCustom() const { return m_custom; }
    void cSetCustomTextSize(const QSize& size);

    // Custom widgets take the place of the tool area: with showDefault true
    // the tool area is shown and the widget hidden, with false the reverse.
    void cAddCustomWidget(QWidget* widget);
    void cSetCustomTitleWidgetVisible(QWidget* widget, bool showDefault);

    void cAddToolWidget(QWidget* widget);
    // A text button in the menu area that opens the menu below it, aligned
    // to the button's left or right edge.
    ZEVCustomPushButton* cAddMenuButton(const QString& text, QMenu* menu, Qt::Alignment menuAlign = Qt::AlignLeft);
    // Style value for every control and menu button.
    void cSetButtonAttribute(const QString& key, const QString& value, int status = 0);
    ZEVCustomPushButton* cControlButton(int control) const;

    void cLanguageChange() override;

signals:
    void cSigMinClicked();
    void cSigMaxClicked();
    void cSigCloseClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void toggleMaximized();
    void updateControls();
    QList<ZEVCustomPushButton*> allButtons() const;

    int m_controls = CloseButton;
    bool m_custom = false;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_dragOffset;
    QHBoxLayout* m_layout;
    QHBoxLayout* m_customLayout;
    QHBoxLayout* m_toolLayout;
    QHBoxLayout* m_menuLayout;
    QWidget* m_toolArea;
    ZEVCustomLabel* m_icon;
    ZEVCustomLabel* m_title;
    ZEVCustomPushButton* m_min;
    ZEVCustomPushButton* m_max;
    ZEVCustomPushButton* m_close;
    QList<QPointer<QWidget>> m_customWidgets;
    QList<ZEVCustomPushButton*> m_menuButtons;
};
