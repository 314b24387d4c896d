#include "ZEVCustomLineEditWithIcon.h"

#include <QHBoxLayout>

#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

namespace {

constexpr int kIconSide = 24;

} // namespace

struct ZEVCustomLineEditWithIcon::Parts {
    ZEVCustomLabel* leftIcon = nullptr;
    ZEVCustomPushButton* rightButton = nullptr;
    bool rightButtonVisible = false;
};

ZEVCustomLineEditWithIcon::ZEVCustomLineEditWithIcon(QWidget* parent)
    : QLineEdit(parent), ZEVCustomObject(this, QString(), QStringLiteral("Default")), d(std::make_unique<Parts>())
{
    cSetRendering(StyleSheetRendering);
    cSetClassName(QString::fromLatin1(metaObject()->className()));

    d->leftIcon = new ZEVCustomLabel(this);
    d->leftIcon->setFixedSize(kIconSide, kIconSide);
    d->rightButton = new ZEVCustomPushButton(this);
    d->rightButton->setFixedSize(kIconSide, kIconSide);
    d->rightButton->setCursor(Qt::ArrowCursor);
    d->rightButton->setFocusPolicy(Qt::NoFocus);
    for (int status = ZEVCustom::Normal; status <= ZEVCustom::Disabled; ++status)
        d->rightButton->cSetBackgroundColor(QStringLiteral("transparent"), status);
    d->rightButton->cSetBorderWidth(0);
    d->rightButton->cSetParentClassName(QString::fromLatin1(metaObject()->className()));
    connect(d->rightButton, &QPushButton::clicked, this, &ZEVCustomLineEditWithIcon::cSigRightBtnClicked);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(0);
    row->addSpacing(16);
    row->addWidget(d->leftIcon, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(d->rightButton, 0, Qt::AlignRight | Qt::AlignVCenter);

    setTextMargins(62, 9, 62, 9);
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool ZEVCustomLineEditWithIcon::event(QEvent* event)
{
    cWidgetEvent(event);
    return QLineEdit::event(event);
}

ZEVCustomLineEditWithIcon::~ZEVCustomLineEditWithIcon() = default;

void ZEVCustomLineEditWithIcon::SetLeftIcon(const QString& path)
{
    d->leftIcon->cSetBackgroundImage(path, ZEVCustom::Normal);
}

void ZEVCustomLineEditWithIcon::SetRightIcon(const QString& path, int status)
{
    d->rightButton->cSetBackgroundImage(path, status);
}

void ZEVCustomLineEditWithIcon::SetRightButtonVisible(bool visible)
{
    d->rightButtonVisible = visible;
}

ZEVCustomPushButton* ZEVCustomLineEditWithIcon::GetRightButton() const
{
    return d->rightButton;
}

ZEVCustomLabel* ZEVCustomLineEditWithIcon::GetLeftIcon() const
{
    return d->leftIcon;
}

void ZEVCustomLineEditWithIcon::setVisible(bool visible)
{
    if (visible)
        d->rightButton->setVisible(d->rightButtonVisible);
    QLineEdit::setVisible(visible);
}
