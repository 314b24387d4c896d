#include "ZEVCustomComboBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

#include "ZEVCustom.h"

namespace {
constexpr int kButtonRole = Qt::UserRole + 0x5A1;
constexpr int kKeyRole = Qt::UserRole + 0x5A2;

// The text as it fits into room pixels: whole, or cut with an ellipsis.
QString FittingText(const QFontMetrics& fm, const QString& text, int room)
{
    // elidedText cuts a text that fits exactly, so ask first.
    return fm.horizontalAdvance(text) <= room ? text : fm.elidedText(text, Qt::ElideRight, room);
}
} // namespace

ZEVCustomComboBox::ZEVCustomComboBox(QWidget* parent, int style, int type)
    : QComboBox(parent), ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    cSetRendering(StyleSheetRendering);
    cSetPressedPseudoState(QStringLiteral(":on"));
    cReleaseApply();
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &ZEVCustomComboBox::onActivated);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0 && !itemData(index, kButtonRole).toBool())
            m_lastIndex = index;
    });
    cSetComboType(type);
}

bool ZEVCustomComboBox::event(QEvent* event)
{
    cWidgetEvent(event);
    return QComboBox::event(event);
}

void ZEVCustomComboBox::cSetComboType(int type)
{
    m_type = type == MultiCheck ? MultiCheck : SingleChoice;
    update();
}

void ZEVCustomComboBox::cSetCustomDisplayText(const QString& text)
{
    m_displayText = text;
    update();
}

void ZEVCustomComboBox::cSetCustomPopupWidget(QWidget* popup)
{
    m_popup = popup;
    if (popup) {
        popup->setParent(this, Qt::Popup);
        popup->hide();
    }
}

void ZEVCustomComboBox::cSetMultiCheckItems(const QMap<int, QString>& items)
{
    const QSignalBlocker block(this);
    clear();
    auto* model = qobject_cast<QStandardItemModel*>(this->model());
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        auto* item = new QStandardItem(it.value());
        item->setData(it.key(), kKeyRole);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        model->appendRow(item);
    }
    cSetComboType(MultiCheck);
    m_displayText = checkedTexts();
}

void ZEVCustomComboBox::cSetMultiCheckValue(int value)
{
    for (int i = 0; i < count(); ++i) {
        const int key = itemData(i, kKeyRole).toInt();
        const bool on = key != 0 && (value & key) == key;
        setItemData(i, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    m_displayText = checkedTexts();
    update();
}

int ZEVCustomComboBox::cGetMultiCheckValue() const
{
    int value = 0;
    for (int i = 0; i < count(); ++i)
        if (itemData(i, Qt::CheckStateRole).toInt() == Qt::Checked)
            value |= itemData(i, kKeyRole).toInt();
    return value;
}

QString ZEVCustomComboBox::checkedTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        if (itemData(i, Qt::CheckStateRole).toInt() == Qt::Checked)
            texts << itemText(i);
    return texts.join(QStringLiteral(", "));
}

void ZEVCustomComboBox::cAddButtonItem(const QString& text)
{
    addItem(text);
    setItemData(count() - 1, true, kButtonRole);
}

void ZEVCustomComboBox::onActivated(int index)
{
    if (index < 0 || !itemData(index, kButtonRole).toBool())
        return;
    // The button entry never stays chosen.
    {
        const QSignalBlocker block(this);
        setCurrentIndex(m_lastIndex);
    }
    emit sigButtonClicked(index);
}

void ZEVCustomComboBox::showPopup()
{
    // The list is placed by the box's place on the screen, which is only as
    // right as Qt's idea of where the window is.
    ZEVCustom::keepWindowPositionInStep(window());
    if (!m_popup) {
        // The list is made when first needed, not with every box (its
        // making is most of a box's cost).
        if (view()->viewport() != m_listViewport) {
            m_listViewport = view()->viewport();
            m_listViewport->installEventFilter(this);
        }
        QComboBox::showPopup();
        return;
    }
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}

void ZEVCustomComboBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
    QComboBox::hidePopup();
}

bool ZEVCustomComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // In multi-check mode a click toggles the item and keeps the list open.
    if (m_type == MultiCheck && watched == m_listViewport && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex index = view()->indexAt(static_cast<QMouseEvent*>(event)->pos());
        if (index.isValid()) {
            const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model()->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            m_displayText = checkedTexts();
            update();
            emit sigMultiValueChanged(cGetMultiCheckValue());
        }
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ZEVCustomComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    if (!m_displayText.isEmpty() || m_type == MultiCheck) {
        opt.currentText = m_displayText;
        opt.currentIcon = QIcon();
    }
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() < 0 && opt.currentText.isEmpty() && !placeholderText().isEmpty()) {
        // QComboBox draws its placeholder only in its own paintEvent; a
        // palette without a placeholder colour shows the disabled text colour.
        QColor color = opt.palette.placeholderText().color();
        if (color.alpha() == 0)
            color = opt.palette.color(QPalette::Disabled, QPalette::Text);
        painter.setPen(color);
        painter.drawText(field.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         FittingText(fontMetrics(), placeholderText(), field.width() - 2));
        return;
    }
    // The label would cut a long text off at the field's edge.
    const int iconRoom = opt.currentIcon.isNull() ? 0 : opt.iconSize.width() + 4;
    opt.currentText = FittingText(fontMetrics(), opt.currentText, field.width() - 2 - iconRoom);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}
