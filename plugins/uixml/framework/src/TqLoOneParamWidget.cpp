#include "TqLoOneParamWidget.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "TqLoParamEditorFactory.h"
#include "TqLoParseUIXmlNode.h"
#include "UiXmlKeywords.h"
#include "ZEVCustomLabel.h"
#include "ZevTools.h"

using TqLoParseUIXml::Node;
namespace UiXml = TqLoParseUIXml::UiXml;

namespace {
constexpr int kTopMargin = 12;
constexpr int kNoteSpacing = 8;

// Marks a widget and its children disabled as QWidget::setEnabled(false) does,
// without telling each child: children already disabled keep their own state.
void MarkDisabled(QWidget* widget)
{
    widget->setAttribute(Qt::WA_Disabled);
    for (QObject* child : widget->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->testAttribute(Qt::WA_Disabled))
            MarkDisabled(static_cast<QWidget*>(child));
}
} // namespace

TqLoOneParamWidget::TqLoOneParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : ZEVCustomWidget(parent), bDarkStyle((bDarkStyle & 0xFF) != 0), pNode(pNode)
{
}

bool TqLoOneParamWidget::IsChinese()
{
    return TQRInterface::language(false) == QLatin1String("CH");
}

void TqLoOneParamWidget::SetParamEnabled(bool bEnable)
{
    bParamEnabled = bEnable;
    ApplyEnabled(bEnable && !IsLocked());
}

void TqLoOneParamWidget::UpdateWidget()
{
    RetranslateUi();
    const bool visible = pNode->pValue && pNode->pValue->bVisible;
    if (visible == isHidden())
        setVisible(visible);
    ApplyEnabled(bParamEnabled && !IsLocked());
}

void TqLoOneParamWidget::ApplyEnabled(bool bEnable)
{
    // A row is built locked (its value waits for the first read). Qt tells
    // every child of a widget being disabled, and Qt 5 builds each told
    // child an accessibility record before it looks whether accessibility
    // is on: about a twentieth of a panel's build. A row never polished has
    // never been shown, so marking it and its children disabled is all the
    // change there is to see; the row itself is still told, for its own
    // reactions.
    const QWidget* focus = window()->focusWidget();
    if (bEnable || !isEnabled() || testAttribute(Qt::WA_WState_Polished) || QAccessible::isActive() ||
        (focus && (focus == this || isAncestorOf(focus)))) {
        setEnabled(bEnable);
        return;
    }
    setAttribute(Qt::WA_ForceDisabled);
    MarkDisabled(this);
    QEvent changed(QEvent::EnabledChange);
    QCoreApplication::sendEvent(this, &changed);
}

bool TqLoOneParamWidget::ContainsNode(Node* node)
{
    return node && (node == pNode || pNode->listChildren.contains(node));
}

Node* TqLoOneParamWidget::FindNode(const QString& strParamName)
{
    if (pNode->strParamName == strParamName)
        return pNode;
    for (Node* child : pNode->listChildren)
        if (child->strParamName == strParamName)
            return child;
    return nullptr;
}

bool TqLoOneParamWidget::IsLocked()
{
    return pNode->pValue && pNode->pValue->bLocked;
}

int TqLoOneParamWidget::CreateNoteLabel(QBoxLayout* column)
{
    if (!pNode->mapAttributes.contains(UiXml::Attr::NoteEn))
        return 0;
    pNoteLabel = CreateNameLabel(this, bDarkStyle);
    pNoteLabel->setWordWrap(true);
    pNoteLabel->setFixedHeight(RowHeight());
    column->addSpacing(kNoteSpacing);
    column->addWidget(pNoteLabel);
    return RowHeight() + kNoteSpacing;
}

void TqLoOneParamWidget::RetranslateUi()
{
    const bool chinese = IsChinese();
    if (pNameLabel) {
        pNameLabel->setWordWrap(false);
        pNameLabel->setText(chinese ? pNode->strDisplayNameCn : pNode->strDisplayNameEn);
    }
    if (pNoteLabel) {
        const QString note = pNode->mapAttributes.value(chinese ? UiXml::Attr::NoteCn : UiXml::Attr::NoteEn);
        // Before InitWidget installs the layout there is no height to fit.
        if (!layout()) {
            pNoteLabel->setText(note);
            return;
        }
        const int others = sizeHint().height() - pNoteLabel->height();
        pNoteLabel->setFixedHeight(1);
        pNoteLabel->setText(note);
        const int noteHeight = qMax(pNoteLabel->sizeHint().height(), RowHeight());
        pNoteLabel->setFixedHeight(noteHeight);
        setFixedHeight(others + noteHeight);
    }
}

void TqLoOneParamWidget::InitWidget()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    if (HasNameLabel() && !pNode->strDisplayName.isEmpty()) {
        const Node* parent = pNode->pParent;
        const bool onlyChildOfUntitled =
            parent && parent->strDisplayName.isEmpty() && parent->listChildren.size() == 1;
        pNameLabel = pNode->bHighlight || onlyChildOfUntitled ? CreateTitleLabel(this, bDarkStyle)
                                                             : CreateNameLabel(this, bDarkStyle);
        row->addWidget(pNameLabel);
    }
    const int valueHeight = CreateValueControl(row);
    const int rowHeight = qMax(valueHeight, RowHeight());
    // A name with nothing beside it goes straight into a column, at its
    // left as the row's stretch would leave it: one row layout less.
    const bool nameAlone = valueHeight <= 0 && pNameLabel && row->count() == 1;

    int extraHeight = 0;
    int noteHeight = 0;
    QVBoxLayout* column = nullptr;
    if (MayAddRowsBelow() || pNode->mapAttributes.contains(UiXml::Attr::NoteEn)) {
        column = new QVBoxLayout;
        column->setContentsMargins(0, kTopMargin, 0, 0);
        column->setSpacing(0);
        if (nameAlone) {
            delete row->takeAt(0);
            delete row;
            row = nullptr;
            column->addWidget(pNameLabel, 0, Qt::AlignLeft);
        } else {
            if (valueHeight <= 0)
                row->addStretch();
            column->addLayout(row);
        }
        AddExtraLayout(column);
        extraHeight = CreateExtraControls(column);
        noteHeight = CreateNoteLabel(column);
    } else if (valueHeight <= 0) {
        row->addStretch();
    }
    UpdateWidget();
    if (column && (column->count() > 1 || !row)) {
        setLayout(column);
    } else {
        // Nothing below the row: the row alone, with the column's margins,
        // places the same, one layout less to ask for sizes.
        if (column) {
            column->takeAt(0);
            delete column;
        }
        row->setContentsMargins(0, kTopMargin, 0, 0);
        setLayout(row);
    }
    setFixedHeight(rowHeight + extraHeight + noteHeight + kTopMargin);
    AfterInit();
}

void TqLoOneParamWidget::hideEvent(QHideEvent* event)
{
    // Minimising keeps interactive modes (drawing, test runs) going.
    if (!pMainWindow || !pMainWindow->isMinimized())
        OnHidden();
    ZEVCustomWidget::hideEvent(event);
}

void TqLoOneParamWidget::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
