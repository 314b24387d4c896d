#pragma once
// Three bars and a caption that rate a new camera password as it is typed:
// none, one red (digits with one letter case), two orange (any other two
// character classes) or three green (three or four classes).
#include "ZEVCustomWidget.h"

class QHBoxLayout;
class ZEVCustomLabel;
class ZEVCustomLineWidget;

class PasswordStrengthWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    // The bar colours, in the order of the levels 1 to 3; grey is the empty bar.
    static constexpr const char* kEmptyColor = "#E5E5E5";
    static constexpr const char* kLevelColors[] = {"#FF1A1A", "#FF8800", "#0DE10D"};

    explicit PasswordStrengthWidget(QWidget* parent = nullptr);

    // 0 to 3: 0 below six characters or with fewer than two of the classes
    // digits, lower-case, upper-case and special characters; 1 for digits
    // with one letter case; 2 for any other pair; 3 for three or four.
    static int GetPasswordStrength(const QString& password);

    // Colours the bars; any other level than 1 to 3 leaves them grey.
    void SetStrength(int level);
    int Strength() const { return m_level; }
    // The bars' colours, left to right (tests and pictures).
    QStringList BarColors() const;

public slots:
    virtual void onPwdChanged(QString strPWD);

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitUi();

    int m_level = 0;
    QHBoxLayout* m_layout = nullptr;
    ZEVCustomLineWidget* m_bars[3] = {};
    ZEVCustomLabel* m_caption = nullptr;
};
