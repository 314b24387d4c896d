#pragma once
// A line edit with an icon at its left end and a push button at its right
// end (the login panel's name and password fields).
#include <QLineEdit>
#include <memory>

#include "ZEVCustomObject.h"

class ZEVCustomLabel;
class ZEVCustomPushButton;

class ZEVCustomLineEditWithIcon : public QLineEdit, public ZEVCustomObject
{
    Q_OBJECT
public:
    explicit ZEVCustomLineEditWithIcon(QWidget* parent = nullptr);
    ~ZEVCustomLineEditWithIcon() override;

    void SetLeftIcon(const QString& path);
    // The right button's image for one item status (0 normal .. 3 disabled).
    void SetRightIcon(const QString& path, int status);
    // Takes effect the next time the edit is shown.
    void SetRightButtonVisible(bool visible);
    ZEVCustomPushButton* GetRightButton() const;
    ZEVCustomLabel* GetLeftIcon() const;

    void setVisible(bool visible) override;

signals:
    void cSigRightBtnClicked();

protected:
    bool event(QEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> d;
};
