#pragma once
// Dialog base: a frameless window with the library's title bar, a body and
// an optional OK/Cancel bar. exec returns 1 when the dialog was accepted;
// the OK button runs cOnOKClicked, whose base accepts.
#include <QDialog>

#include "ZEVCustomModalHook.h"
#include "ZEVCustomObject.h"
#include "ZEVCustomTitleBar.h"

class QVBoxLayout;
class QHBoxLayout;
class ZEVCustomPushButton;

class ZEVCustomMainWindow : public QDialog, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    enum ButtonFlag { OkButton = 0x1, CancelButton = 0x2 };
    enum ButtonIndex { OkIndex = 0, CancelIndex = 1 };
    // Edges the user may drag to resize (203 = all edges and corners).
    enum StretchEdge { StretchLeft = 0x01, StretchTop = 0x02, StretchRight = 0x08, StretchBottom = 0x40,
                       StretchCorners = 0x80 };

    explicit ZEVCustomMainWindow(QWidget* parent = nullptr);
    ~ZEVCustomMainWindow() override;

    int exec() override;

    void cSetCentralWidget(QWidget* widget);
    QWidget* cCentralWidget() const { return m_central; }
    ZEVCustomTitleBar* cTitleBar() const { return m_titleBar; }
    void cSetTitleVisible(bool visible);

    void cSetButtons(int flags);
    int cButtons() const { return m_buttons; }
    void cSetEnableButtonBar(bool enable);
    bool cButtonBarEnabled() const { return m_buttonBarEnabled; }
    // 0 is the OK button, 1 the Cancel button; null for an unknown index.
    ZEVCustomPushButton* cButton(int index) const;

    void cEnableDefualtShadow(bool enable = true);
    bool cShadowEnabled() const { return m_shadow; }
    void cSetStrechEdges(int edges);
    int cStrechEdges() const { return m_stretchEdges; }

    void cLanguageChange() override;

    // What a modal test hook records for this dialog.
    virtual ZEVCustomModalRecord cDescribeModal() const;

public slots:
    virtual void cOnOKClicked();
    virtual void cOnCancelClicked();

signals:
    // Index of the bar button that was clicked (0 OK, 1 Cancel).
    void cSigButtonClick(int index);

protected:
    bool event(QEvent* event) override;
    // Placed over its parent as QDialog places it, and the place given to
    // the window manager as the program's: otherwise the manager may put it
    // elsewhere without Qt learning of it, and what is centred over this
    // window later (a message, a combo box's list) lands beside it. Once
    // exposed, and whenever it is activated, the window takes the window
    // system's place where Qt's differs (ZEVCustom::keepWindowPositionInStep).
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::Edges edgesAt(const QPoint& pos) const;

    QVBoxLayout* m_outer;
    QWidget* m_frame;
    ZEVCustomTitleBar* m_titleBar;
    QVBoxLayout* m_bodyLayout;
    QWidget* m_central = nullptr;
    QWidget* m_buttonBar;
    ZEVCustomPushButton* m_ok;
    ZEVCustomPushButton* m_cancel;
    int m_buttons = OkButton | CancelButton;
    bool m_buttonBarEnabled = true;
    bool m_shadow = false;
    int m_stretchEdges = 0;
};
