#pragma once
// The round login button. Its user data (cSetUserData, a bool) says whether
// it offers logging in (true) or out (false): logging in shows an arrow that
// turns into "Log In" under the mouse; logging out always reads "Log Out";
// a disabled button shows no text. A button given its own style sheet is
// painted as a plain push button.
#include <QPushButton>

#include "ZEVCustomObject.h"

class ZEVCustomLoginButton : public QPushButton, public ZEVCustomObject
{
    Q_OBJECT
public:
    // What the button shows in one situation.
    struct Look {
        QString text;
        QString normalImage; // background image of the normal status
    };
    static Look LookFor(bool loginMode, bool mouseOver, bool enabled);

    explicit ZEVCustomLoginButton(QWidget* parent = nullptr);

    // Normal status also sets the button's icon.
    void SetIcon(const QString& path, int status);
    void SetIconAlignment(int alignment);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
