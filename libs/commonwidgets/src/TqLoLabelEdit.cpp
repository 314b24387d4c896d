#include "TqLoLabelEdit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRegExp>
#include <QRegExpValidator>
#include <QStyleOption>

#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

namespace {
constexpr int kMaxTextWidth = 250;
constexpr int kRowHeight = 36;
constexpr int kFontSize = 22;
const QString kFontSizeKey = QStringLiteral("FontSize");
const QString kFontColorKey = QStringLiteral("FontColor");
const QString kBackgroundKey = QStringLiteral("BackgroundColor");
} // namespace

// --- TqLoLineEditWithButton ------------------------------------------------------

class TqLoLineEditWithButtonPrivate
{
public:
    explicit TqLoLineEditWithButtonPrivate(TqLoLineEditWithButton* owner) : button(new ZEVCustomPushButton(owner))
    {
        button->setCursor(Qt::ArrowCursor);
        button->cSetParentClassName(QString::fromLatin1(owner->metaObject()->className()));
        button->setFixedSize(50, 24);
        button->cSetBackgroundColor(QStringLiteral("#666D7A"), ZEVCustom::Normal);
        button->cSetBackgroundColor(QStringLiteral("#ED7A13"), ZEVCustom::Pressed);
        QObject::connect(button, &QPushButton::clicked, owner, &TqLoLineEditWithButton::cSigRightBtnClicked);
        auto* layout = new QHBoxLayout(owner);
        layout->setContentsMargins(0, 0, 12, 0);
        layout->addStretch();
        layout->addWidget(button, 0, Qt::AlignRight | Qt::AlignVCenter);
        owner->setTextMargins(10, 0, 62, 0);
    }
    ZEVCustomPushButton* button;
};

TqLoLineEditWithButton::TqLoLineEditWithButton(QWidget* parent)
    : QLineEdit(parent), ZEVCustomObject(this), d(new TqLoLineEditWithButtonPrivate(this))
{
    cSetClassName(QString::fromLatin1(metaObject()->className()));
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool TqLoLineEditWithButton::event(QEvent* event)
{
    cWidgetEvent(event);
    return QLineEdit::event(event);
}

TqLoLineEditWithButton::~TqLoLineEditWithButton() = default;

void TqLoLineEditWithButton::SetButtonText(const QString& text)
{
    d->button->cSetFontSize(14, ZEVCustom::Normal);
    d->button->cSetFontColor(QStringLiteral("#FFFFFF"), ZEVCustom::Normal);
    d->button->setText(text);
}

QString TqLoLineEditWithButton::ButtonText() const { return d->button->text(); }

void TqLoLineEditWithButton::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

// --- TqLoLabelEdit -----------------------------------------------------------------

class TqLoLabelEditPrivate : public QObject
{
public:
    explicit TqLoLabelEditPrivate(TqLoLabelEdit* owner)
        : owner(owner), label(new ZEVCustomLabel(owner)), edit(new TqLoLineEditWithButton(owner)),
          validator(QRegExp(TqLoLabelEdit::NamePattern(), Qt::CaseSensitive), this)
    {
        auto* layout = new QHBoxLayout;
        edit->setValidator(&validator);
        connect(edit, &TqLoLineEditWithButton::cSigRightBtnClicked, owner, &TqLoLabelEdit::OnEditFinished);
        connect(edit, &QLineEdit::editingFinished, owner, &TqLoLabelEdit::OnEditFinished);

        // The owner measures the text for its width in the label's size.
        SetOwnerFontSize(kFontSize);
        label->cSetFontSize(kFontSize, ZEVCustom::Normal);
        label->setFixedHeight(kRowHeight);
        label->setAlignment(Qt::AlignCenter);
        edit->SetButtonText(TqLoLabelEdit::tr("OK"));
        edit->setFixedHeight(kRowHeight);
        QFont font = edit->font();
        font.setPixelSize(kFontSize);
        edit->setFont(font);
        // Scoped to the edit, so that its button keeps the library's look.
        edit->setStyleSheet(QStringLiteral(
            "TqLoLineEditWithButton{background-color:#2E3138;color:white;border:1px solid #666978;margin:0px;}"));

        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        layout->addWidget(label);
        layout->addWidget(edit);
        owner->setLayout(layout);
    }

    void SetOwnerFontSize(int pixelSize)
    {
        QFont font = owner->font();
        font.setPixelSize(pixelSize);
        owner->setFont(font);
    }

    // Colour, elide, store.
    void StoreText(const QString& text)
    {
        label->cSetFontColor(owner->cAttributeValue(kFontColorKey, ZEVCustom::Normal), ZEVCustom::Normal);
        // elidedText cuts a text that fits exactly, so ask first.
        const QFontMetrics metrics = label->fontMetrics();
        const int width = owner->width();
        label->setText(metrics.horizontalAdvance(text) <= width ? text
                                                                : metrics.elidedText(text, Qt::ElideRight, width));
        label->setToolTip(text);
        label->update();
        stored = text;
    }

    void ShowMode(bool editing)
    {
        label->setVisible(!editing);
        edit->setVisible(editing);
        if (editing) {
            edit->setText(stored);
            edit->setFocus(Qt::OtherFocusReason); // typing goes to the name, not the page
        }
        editMode = editing;
    }

    TqLoLabelEdit* owner;
    ZEVCustomLabel* label;
    TqLoLineEditWithButton* edit;
    bool editMode = false;
    QString stored;
    QRegExpValidator validator;
};

const QString& TqLoLabelEdit::NamePattern()
{
    static const QString pattern = QStringLiteral("[\u4e00-\u9fa5a-zA-Z0-9_.!@#^\\-_=+,]{1,58}");
    return pattern;
}

TqLoLabelEdit::TqLoLabelEdit(QWidget* parent)
    : QWidget(parent), ZEVCustomObject(this, QString(), QStringLiteral("Default")), d(new TqLoLabelEditPrivate(this))
{
    cSetClassName(QString::fromLatin1(metaObject()->className()));
}

bool TqLoLabelEdit::event(QEvent* event)
{
    cWidgetEvent(event);
    return QWidget::event(event);
}

TqLoLabelEdit::~TqLoLabelEdit() = default;

void TqLoLabelEdit::SetText(const QString& text)
{
    d->StoreText(text);
    SetFixedWidth(qMin(fontMetrics().horizontalAdvance(text), kMaxTextWidth));
}

QString TqLoLabelEdit::GetText() const { return d ? d->stored : QString(); }

void TqLoLabelEdit::SetEditVisible(bool visible) { d->ShowMode(visible); }

bool TqLoLabelEdit::IsEditVisible() const { return d->editMode; }

void TqLoLabelEdit::SetFixedWidth(int width)
{
    setFixedWidth(width);
    d->label->setFixedWidth(width);
    d->edit->setFixedWidth(width);
    d->StoreText(d->stored);
}

QLabel* TqLoLabelEdit::Label() const { return d->label; }
TqLoLineEditWithButton* TqLoLabelEdit::Edit() const { return d->edit; }

QSize TqLoLabelEdit::sizeHint() const
{
    return d->label->isHidden() ? d->edit->sizeHint() : d->label->sizeHint();
}

void TqLoLabelEdit::OnEditFinished()
{
    // Once per editing: the field, hidden with the keyboard after Return,
    // reports its end a second time.
    if (!d->editMode)
        return;
    d->editMode = false;
    d->StoreText(d->edit->text());
    d->label->show();
    d->edit->hide();
    emit cSigEditVisible(false);
}

void TqLoLabelEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (d->editMode) {
        OnEditFinished();
    } else {
        d->ShowMode(true);
        emit cSigEditVisible(true);
    }
    QWidget::mouseReleaseEvent(event);
}

void TqLoLabelEdit::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    cDrawFrame(&painter, rect(), ZEVCustom::Normal);
    QWidget::paintEvent(event);
}

void TqLoLabelEdit::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        cLanguageChange();
        d->edit->SetButtonText(tr("OK"));
    }
}

void TqLoLabelEdit::cNotifyUpdateValue(const QString& key, const QString& value, int status)
{
    ZEVCustomObject::cNotifyUpdateValue(key, value, status);
    if (status != ZEVCustom::Normal || !d)
        return;
    if (key == kFontSizeKey) {
        d->SetOwnerFontSize(value.toInt());
        d->label->cSetFontSize(value.toInt(), ZEVCustom::Normal);
        QFont font = d->edit->font();
        font.setPixelSize(value.toInt());
        d->edit->setFont(font);
    } else if (key == kFontColorKey) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::All, QPalette::WindowText, QColor(value));
        setPalette(palette);
    } else if (key == kBackgroundKey) {
        QPalette palette = this->palette();
        palette.setBrush(QPalette::All, QPalette::Window, QColor(value));
        setPalette(palette);
        setAutoFillBackground(true);
    }
}
