#pragma once
// A password field with an eye button that shows or hides the typed text.
// At most 15 characters from the camera's password set are admitted. A
// field that is hidden forgets what was typed and comes back masked.
#include <memory>

#include "ZEVCustomLineEdit.h"

class ZEVPasswordLineEdit : public ZEVCustomLineEdit
{
    Q_OBJECT
public:
    // The characters a camera password may hold, at most 15 of them.
    static const QString& PasswordPattern();

    explicit ZEVPasswordLineEdit(QWidget* parent = nullptr, int style = 0);
    ~ZEVPasswordLineEdit() override;

    // Takes effect the next time the field is shown.
    void SetEyeButtonVisible(bool visible);
    void SetEyeButtonIcon(const QString& path, int status);
    ZEVCustomPushButton* GetEyeButton() const;

    void setVisible(bool visible) override;

signals:
    void sigFocusIn();
    void sigFocusOut();

public slots:
    // Switches between plain and masked text.
    virtual void onbtnClicked();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetEyeImages(bool textShown);

    struct Parts;
    std::unique_ptr<Parts> d;
};
