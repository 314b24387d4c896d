#include "PasswordStrengthWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QRegularExpression>

#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"

namespace {
constexpr int kMinLength = 6;
constexpr int kBarHeight = 4;
} // namespace

PasswordStrengthWidget::PasswordStrengthWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    InitUi();
}

void PasswordStrengthWidget::InitUi()
{
    for (ZEVCustomLineWidget*& bar : m_bars) {
        bar = new ZEVCustomLineWidget(this);
        bar->cSetLineType(ZEVCustomLineWidget::HorizontalLine);
        bar->setFixedHeight(kBarHeight);
        bar->cSetBackgroundColor(QString::fromLatin1(kEmptyColor));
    }
    m_caption = new ZEVCustomLabel(this);
    m_caption->cSetFontSize(12);
    m_caption->cSetFontColor(QStringLiteral("#7D808080"));
    m_caption->setText(tr("Password strength"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    for (ZEVCustomLineWidget* bar : m_bars)
        m_layout->addWidget(bar);
    m_layout->addWidget(m_caption, 0, Qt::AlignRight);
}

int PasswordStrengthWidget::GetPasswordStrength(const QString& password)
{
    if (password.size() < kMinLength)
        return 0;
    static const QRegularExpression digits(QStringLiteral("[0-9]"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    static const QRegularExpression special(QStringLiteral("[$@$!%*#_~?&]"));
    const bool hasDigit = password.contains(digits);
    const bool hasLower = password.contains(lower);
    const bool hasUpper = password.contains(upper);
    const int classes = int(hasDigit) + int(hasLower) + int(hasUpper) + int(password.contains(special));
    if (classes < 2)
        return 0;
    if (classes == 2)
        return hasDigit && (hasLower || hasUpper) ? 1 : 2;
    return 3;
}

void PasswordStrengthWidget::SetStrength(int level)
{
    for (ZEVCustomLineWidget* bar : m_bars)
        if (!bar)
            return;
    for (ZEVCustomLineWidget* bar : m_bars)
        bar->cSetBackgroundColor(QString::fromLatin1(kEmptyColor));
    m_level = level;
    if (level < 1 || level > 3)
        return;
    for (int i = 0; i < level; ++i)
        m_bars[i]->cSetBackgroundColor(QString::fromLatin1(kLevelColors[level - 1]));
}

QStringList PasswordStrengthWidget::BarColors() const
{
    QStringList colors;
    for (ZEVCustomLineWidget* bar : m_bars)
        colors << (bar ? bar->cAttributeValue(QStringLiteral("BackgroundColor")) : QString());
    return colors;
}

void PasswordStrengthWidget::onPwdChanged(QString strPWD)
{
    SetStrength(GetPasswordStrength(strPWD));
    update();
}

void PasswordStrengthWidget::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_caption)
        m_caption->setText(tr("Password strength"));
}
