// The text, check and number inputs of the library.
#include <QHBoxLayout>
#include <QTimer>

#include <memory>

#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomRadioButton.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomTextEdit.h"

namespace {

// Typing in the spin box's line edit (textEdited is the user's only) marks a
// pending commit; confirming it (Return or focus out) saves.
template <typename SpinBox>
void connectCommit(SpinBox* box, QLineEdit* edit)
{
    auto typed = std::make_shared<bool>(false);
    QObject::connect(edit, &QLineEdit::textEdited, box, [typed] { *typed = true; });
    QObject::connect(box, &QAbstractSpinBox::editingFinished, box, [box, typed] {
        if (*typed) {
            *typed = false;
            emit box->SigSaveParam();
        }
    });
}

} // namespace

ZEVCustomLineEdit::ZEVCustomLineEdit(QWidget* parent, int style)
    : QLineEdit(parent), ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    cSetRendering(StyleSheetRendering);
    cSetPressedPseudoState(QStringLiteral(":focus"));
    // Applied once, as a line edit rendered through its sheet: applied from
    // the base's constructor too, it looked its style up as a QLineEdit's
    // first for nothing.
    cReleaseApply();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 6, 0);
    layout->setSpacing(2);
    layout->addStretch(1);
    m_search = new ZEVCustomPushButton(this);
    m_search->setObjectName(QStringLiteral("ZevSearchButton"));
    m_search->cSetStyleSelector(QStringLiteral("Link"));
    m_search->setCursor(Qt::ArrowCursor);
    m_search->setFocusPolicy(Qt::NoFocus);
    m_search->setFixedSize(22, 22);
    m_search->setIconSize(QSize(16, 16));
    // Its icon comes when it is first enabled: reading the picture for every
    // line edit, most of which never show the button, was a fifth of making one.
    m_search->hide();
    layout->addWidget(m_search, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(m_search, &QPushButton::clicked, this, &ZEVCustomLineEdit::cSigSearchClicked);
}

bool ZEVCustomLineEdit::event(QEvent* event)
{
    cWidgetEvent(event);
    const bool handled = QLineEdit::event(event);
    // The style sheets give the placeholder the text's colour, which reads
    // as typed text: it takes the colour half way to the background.
    const QEvent::Type type = event->type();
    if (type == QEvent::Polish || type == QEvent::StyleChange || type == QEvent::PaletteChange) {
        QPalette pal = palette();
        const QColor text = pal.color(QPalette::Active, QPalette::Text);
        const QColor base = pal.color(QPalette::Active, QPalette::Base);
        const QColor dim((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                         (text.blue() + base.blue()) / 2);
        if (pal.color(QPalette::Active, QPalette::PlaceholderText) != dim) {
            pal.setColor(QPalette::PlaceholderText, dim);
            setPalette(pal);
        }
    }
    return handled;
}

void ZEVCustomLineEdit::cSetEnableSearchButton(bool enable)
{
    m_searchEnabled = enable;
    if (enable && m_search->icon().isNull())
        m_search->setIcon(QIcon(QStringLiteral(":/ZevWidgets/Icons/search.svg")));
    m_search->setVisible(enable);
    QMargins m = textMargins();
    m.setRight(enable ? m_search->width() + 6 : 0);
    setTextMargins(m);
}

void ZEVCustomLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // After the click that gave focus has placed the cursor.
    if (m_intoSelected)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

ZEVCustomCheckBox::ZEVCustomCheckBox(QWidget* parent, int style)
    : ZEVCustomCheckBox(QString(), parent, style)
{
}

ZEVCustomCheckBox::ZEVCustomCheckBox(const QString& text, QWidget* parent, int style)
    : QCheckBox(text, parent), ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    cSetRendering(StyleSheetRendering);
    cSetPressedPseudoState(QStringLiteral(":checked"));
    cReleaseApply();
    // clicked comes only from the user (mouse, keyboard, click()).
    connect(this, &QAbstractButton::clicked, this, [this] { emit sigStateChanged(checkState()); });
}

bool ZEVCustomCheckBox::event(QEvent* event)
{
    cWidgetEvent(event);
    return QCheckBox::event(event);
}

ZEVCustomRadioButton::ZEVCustomRadioButton(QWidget* parent, int style)
    : ZEVCustomRadioButton(QString(), parent, style)
{
}

ZEVCustomRadioButton::ZEVCustomRadioButton(const QString& text, QWidget* parent, int style)
    : QRadioButton(text, parent), ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    cSetRendering(StyleSheetRendering);
    cSetPressedPseudoState(QStringLiteral(":checked"));
    cReleaseApply();
}

bool ZEVCustomRadioButton::event(QEvent* event)
{
    cWidgetEvent(event);
    return QRadioButton::event(event);
}

ZEVCustomSpinBox::ZEVCustomSpinBox(QWidget* parent, int style)
    : QSpinBox(parent), ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    cSetRendering(StyleSheetRendering);
    cSetPressedPseudoState(QStringLiteral(":focus"));
    cReleaseApply();
    connectCommit(this, lineEdit());
}

bool ZEVCustomSpinBox::event(QEvent* event)
{
    cWidgetEvent(event);
    return QSpinBox::event(event);
}

void ZEVCustomSpinBox::stepBy(int steps)
{
    const int before = value();
    QSpinBox::stepBy(steps);
    if (value() != before)
        emit SigSaveParam();
}

ZEVCustomDoubleSpinBox::ZEVCustomDoubleSpinBox(QWidget* parent, int style)
    : QDoubleSpinBox(parent), ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    setDecimals(0);
    cSetRendering(StyleSheetRendering);
    cSetPressedPseudoState(QStringLiteral(":focus"));
    cReleaseApply();
    connectCommit(this, lineEdit());
}

bool ZEVCustomDoubleSpinBox::event(QEvent* event)
{
    cWidgetEvent(event);
    return QDoubleSpinBox::event(event);
}

void ZEVCustomDoubleSpinBox::stepBy(int steps)
{
    const double before = value();
    QDoubleSpinBox::stepBy(steps);
    if (value() != before)
        emit SigSaveParam();
}

ZEVCustomTextEdit::ZEVCustomTextEdit(QWidget* parent, int style)
    : QTextEdit(parent), ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    cSetRendering(StyleSheetRendering);
    cSetPressedPseudoState(QStringLiteral(":focus"));
    cReleaseApply();
}

bool ZEVCustomTextEdit::event(QEvent* event)
{
    cWidgetEvent(event);
    return QTextEdit::event(event);
}
