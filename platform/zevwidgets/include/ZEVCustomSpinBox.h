#pragma once
// Spin boxes; SigSaveParam tells that the user committed a value (typed and
// confirmed, or stepped), never a value the program set.
#include <QDoubleSpinBox>
#include <QSpinBox>

#include "ZEVCustomObject.h"

class ZEVCustomSpinBox : public QSpinBox, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomSpinBox(QWidget* parent = nullptr, int style = 0);
    void stepBy(int steps) override;

signals:
    void SigSaveParam();

protected:
    bool event(QEvent* event) override;
};

// Shows whole numbers, as the camera's numeric nodes hold them, until the
// caller sets decimals.
class ZEVCustomDoubleSpinBox : public QDoubleSpinBox, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomDoubleSpinBox(QWidget* parent = nullptr, int style = 0);
    void stepBy(int steps) override;

signals:
    void SigSaveParam();

protected:
    bool event(QEvent* event) override;
};
