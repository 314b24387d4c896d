#pragma once
// "Password Settings": the logged-in user changes the current camera's
// password. The new one needs 6 to 15 characters from at least two
// character classes; the old one is compared with the login password before
// anything reaches the camera. A change ends with sigLogout (the owner logs
// the camera out) and the bus message that makes the login panel forget the
// remembered password.
#include "ZEVCustomMainWindow.h"

class PasswordStrengthWidget;
class ZEVCustomLabel;
class ZEVPasswordLineEdit;

class ModifyPassword : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit ModifyPassword(QWidget* parent = nullptr);

    // The rule check with its warnings: length, then strength.
    bool CheckNewPassword(const QString& password);
    static int GetPasswordStrength(const QString& password);

    // The parts, for tests and pictures.
    ZEVPasswordLineEdit* OldEdit() const { return m_oldEdit; }
    ZEVPasswordLineEdit* NewEdit() const { return m_newEdit; }
    ZEVPasswordLineEdit* ConfirmEdit() const { return m_confirmEdit; }
    ZEVCustomLabel* HintBox() const { return m_hint; }
    PasswordStrengthWidget* StrengthWidget() const { return m_strength; }

signals:
    void sigLogout();

public slots:
    void cOnOKClicked() override;
    // Places the rule hint below the new-password field's row and shows it.
    void ShowPasswordHint();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool InitUi();
    bool InitLayout();
    bool InitConnections();
    void RetranslateUi();
    void ClearEdits();
    void Warn(const QString& text);

    ZEVCustomLabel* m_hint = nullptr;
    ZEVCustomLabel* m_oldLabel = nullptr;
    ZEVPasswordLineEdit* m_oldEdit = nullptr;
    ZEVCustomLabel* m_newLabel = nullptr;
    ZEVPasswordLineEdit* m_newEdit = nullptr;
    ZEVCustomLabel* m_confirmLabel = nullptr;
    ZEVPasswordLineEdit* m_confirmEdit = nullptr;
    PasswordStrengthWidget* m_strength = nullptr;
};
