#include "ZEVPasswordLineEdit.h"

#include <QHBoxLayout>
#include <QRegExpValidator>

#include "ZEVCustomPushButton.h"

namespace {

constexpr int kEyeSide = 24;

// Images of the eye button by item status: text shown, text hidden.
const char* const kTextShownImages[] = {
    ":/Client/TqSmartCamClient/ic_see_grey_normal.png", ":/Client/TqSmartCamClient/ic_see_grey_hover.png",
    ":/Client/TqSmartCamClient/ic_see_grey_hover.png", ":/Client/TqSmartCamClient/ic_see_grey_disable.png"};
const char* const kTextHiddenImages[] = {":/Client/TqSmartCamClient/ic_see_close_gery_normal.png",
                                         ":/Client/TqSmartCamClient/ic_see_close_grey_hover.png",
                                         ":/Client/TqSmartCamClient/ic_see_close_grey_hover.png",
                                         ":/Client/TqSmartCamClient/ic_see_close_gery_disable.png"};

} // namespace

struct ZEVPasswordLineEdit::Parts {
    ZEVCustomPushButton* eyeButton = nullptr;
    bool eyeButtonVisible = true;
};

const QString& ZEVPasswordLineEdit::PasswordPattern()
{
    static const QString pattern = QStringLiteral("[a-zA-Z0-9$@$!%*#_~?&]{15}");
    return pattern;
}

ZEVPasswordLineEdit::ZEVPasswordLineEdit(QWidget* parent, int style)
    : ZEVCustomLineEdit(parent, style), d(std::make_unique<Parts>())
{
    d->eyeButton = new ZEVCustomPushButton(this);
    d->eyeButton->setFixedSize(kEyeSide, kEyeSide);
    d->eyeButton->setCursor(Qt::ArrowCursor);
    d->eyeButton->setFocusPolicy(Qt::NoFocus);
    for (int status = ZEVCustom::Normal; status <= ZEVCustom::Disabled; ++status)
        d->eyeButton->cSetBackgroundColor(QStringLiteral("transparent"), status);
    d->eyeButton->cSetBorderWidth(0);
    d->eyeButton->cSetParentClassName(QString::fromLatin1(metaObject()->className()));
    connect(d->eyeButton, &QPushButton::clicked, this, &ZEVPasswordLineEdit::onbtnClicked);

    // Before the margins: the library gives the text the search button's room back.
    cSetEnableSearchButton(false);
    if (auto* row = qobject_cast<QHBoxLayout*>(layout())) {
        row->setContentsMargins(0, 0, 12, 0);
        row->addWidget(d->eyeButton, 0, Qt::AlignRight | Qt::AlignVCenter);
        setTextMargins(10, 2, 62, 2);
        setValidator(new QRegExpValidator(QRegExp(PasswordPattern(), Qt::CaseSensitive), this));
        setEchoMode(QLineEdit::Password);
    }
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    SetEyeImages(false);
}

ZEVPasswordLineEdit::~ZEVPasswordLineEdit() = default;

void ZEVPasswordLineEdit::SetEyeButtonVisible(bool visible)
{
    d->eyeButtonVisible = visible;
}

void ZEVPasswordLineEdit::SetEyeButtonIcon(const QString& path, int status)
{
    d->eyeButton->cSetBackgroundImage(path, status);
}

ZEVCustomPushButton* ZEVPasswordLineEdit::GetEyeButton() const
{
    return d->eyeButton;
}

void ZEVPasswordLineEdit::SetEyeImages(bool textShown)
{
    const char* const* images = textShown ? kTextShownImages : kTextHiddenImages;
    for (int status = ZEVCustom::Normal; status <= ZEVCustom::Disabled; ++status)
        SetEyeButtonIcon(QLatin1String(images[status]), status);
}

void ZEVPasswordLineEdit::setVisible(bool visible)
{
    if (visible)
        d->eyeButton->setVisible(d->eyeButtonVisible);
    ZEVCustomLineEdit::setVisible(visible);
}

void ZEVPasswordLineEdit::onbtnClicked()
{
    const bool show = echoMode() == QLineEdit::Password;
    setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
    SetEyeImages(show);
    update();
}

void ZEVPasswordLineEdit::focusInEvent(QFocusEvent* event)
{
    emit sigFocusIn();
    ZEVCustomLineEdit::focusInEvent(event);
}

void ZEVPasswordLineEdit::focusOutEvent(QFocusEvent* event)
{
    emit sigFocusOut();
    ZEVCustomLineEdit::focusOutEvent(event);
}

void ZEVPasswordLineEdit::hideEvent(QHideEvent* event)
{
    // A secret never waits in a field nobody sees.
    setEchoMode(QLineEdit::Password);
    SetEyeImages(false);
    clear();
    update();
    QWidget::hideEvent(event);
}
