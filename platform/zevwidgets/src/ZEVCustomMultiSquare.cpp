#include "ZEVCustomMultiSquare.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "ZevToolsImages.h"

namespace {
const char* const kCellMime = "application/x-zevwidgets-cell";
constexpr int kSpacing = 2;
constexpr int kInset = 2;

QByteArray encode(const ZEVCustomMultiSquare::CeilIndex& i)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << qint32(i.row) << qint32(i.column) << qint32(i.extra1) << qint32(i.extra2);
    return data;
}

ZEVCustomMultiSquare::CeilIndex decode(const QByteArray& data)
{
    QDataStream in(data);
    qint32 r = -1, c = -1, a = -1, b = -1;
    in >> r >> c >> a >> b;
    if (in.status() != QDataStream::Ok)
        return {};
    return {r, c, a, b};
}
} // namespace

ZEVCustomMultiSquare::ZEVCustomMultiSquare(QWidget* parent)
    : ZEVCustomWidget(parent)
{
    setAcceptDrops(true);
}

void ZEVCustomMultiSquare::beginResetFrame()
{
    m_resetting = true;
}

void ZEVCustomMultiSquare::endResetFrame(bool relayoutNow)
{
    m_resetting = false;
    const QList<CeilIndex> valid = ceilIndexs();
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (!valid.contains(it.key())) {
            if (it.value())
                it.value()->hide();
            m_labelStates.remove(it.key());
            it = m_widgets.erase(it);
        } else {
            ++it;
        }
    }
    if (!valid.contains(m_current))
        m_current = CeilIndex();
    if (relayoutNow)
        relayout();
}

void ZEVCustomMultiSquare::setRowAndColumn(int rows, int columns)
{
    m_rows = qMax(1, rows);
    m_columns = qMax(1, columns);
    if (!m_resetting)
        endResetFrame(true);
}

QList<ZEVCustomMultiSquare::CeilIndex> ZEVCustomMultiSquare::ceilIndexs() const
{
    QList<CeilIndex> cells;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            cells << CeilIndex(r, c);
    return cells;
}

void ZEVCustomMultiSquare::setCentralWidget(const CeilIndex& index, QWidget* widget, int state)
{
    if (!ceilIndexs().contains(index) || !widget)
        return;
    removeCentralWidget(widget);
    if (QWidget* old = m_widgets.value(index))
        old->hide();
    widget->setParent(this);
    widget->installEventFilter(this);
    m_widgets[index] = widget;
    m_labelStates[index] = state;
    relayout();
    widget->show();
}

void ZEVCustomMultiSquare::removeCentralWidget(QWidget* widget)
{
    const CeilIndex index = indexOfWidget(widget);
    if (!index.isValid())
        return;
    m_widgets.remove(index);
    m_labelStates.remove(index);
    widget->removeEventFilter(this);
    widget->hide();
    update();
}

QWidget* ZEVCustomMultiSquare::centralWidget(const CeilIndex& index) const
{
    return m_widgets.value(index);
}

ZEVCustomMultiSquare::CeilIndex ZEVCustomMultiSquare::indexOfWidget(QObject* widget) const
{
    for (auto it = m_widgets.constBegin(); it != m_widgets.constEnd(); ++it)
        if (it.value() == widget)
            return it.key();
    return {};
}

void ZEVCustomMultiSquare::setAllCellWidgetVisible(bool visible)
{
    for (const QPointer<QWidget>& w : qAsConst(m_widgets))
        if (w)
            w->setVisible(visible);
}

void ZEVCustomMultiSquare::setBackgroundInfo(const QString& picture, const QString& text)
{
    m_picture = picture;
    m_text = text;
    update();
}

void ZEVCustomMultiSquare::setShowBackgroundRect(bool show)
{
    m_showBackgroundRect = show;
    update();
}

QRect ZEVCustomMultiSquare::cellRect(const CeilIndex& index) const
{
    if (index.row < 0 || index.row >= m_rows || index.column < 0 || index.column >= m_columns)
        return QRect();
    const int w = width() - (m_columns - 1) * kSpacing;
    const int h = height() - (m_rows - 1) * kSpacing;
    const int x0 = index.column * w / m_columns + index.column * kSpacing;
    const int x1 = (index.column + 1) * w / m_columns + index.column * kSpacing;
    const int y0 = index.row * h / m_rows + index.row * kSpacing;
    const int y1 = (index.row + 1) * h / m_rows + index.row * kSpacing;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

ZEVCustomMultiSquare::CeilIndex ZEVCustomMultiSquare::indexOf(const QPoint& globalPos) const
{
    const QPoint pos = mapFromGlobal(globalPos);
    for (const CeilIndex& i : ceilIndexs())
        if (cellRect(i).contains(pos))
            return i;
    return {};
}

void ZEVCustomMultiSquare::setCurrentIndex(const CeilIndex& index)
{
    m_current = ceilIndexs().contains(index) ? index : CeilIndex();
    update();
}

bool ZEVCustomMultiSquare::doBeforeCheckCellMousePress(const CeilIndex&)
{
    return true;
}

void ZEVCustomMultiSquare::doMouseDoubleClick(const CeilIndex&) {}

void ZEVCustomMultiSquare::exchangeCells(const CeilIndex& from, const CeilIndex& to)
{
    const QList<CeilIndex> valid = ceilIndexs();
    if (from == to || !valid.contains(from) || !valid.contains(to))
        return;
    QPointer<QWidget> a = m_widgets.take(from);
    QPointer<QWidget> b = m_widgets.take(to);
    const int stateA = m_labelStates.take(from);
    const int stateB = m_labelStates.take(to);
    if (b) {
        m_widgets[from] = b;
        m_labelStates[from] = stateB;
    }
    if (a) {
        m_widgets[to] = a;
        m_labelStates[to] = stateA;
    }
    relayout();
    OnCellsExchanged(from, to);
}

void ZEVCustomMultiSquare::relayout()
{
    for (auto it = m_widgets.constBegin(); it != m_widgets.constEnd(); ++it)
        if (it.value())
            it.value()->setGeometry(cellRect(it.key()).adjusted(kInset, kInset, -kInset, -kInset));
    update();
}

void ZEVCustomMultiSquare::paintEvent(QPaintEvent* event)
{
    ZEVCustomWidget::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const CeilIndex& i : ceilIndexs()) {
        const QRect r = cellRect(i);
        if (m_showBackgroundRect)
            p.fillRect(r, QColor(0x1B, 0x1D, 0x22));
        if (!m_widgets.value(i)) {
            const int side = qMin(64, qMin(r.width(), r.height()) / 3);
            if (!m_picture.isEmpty() && side > 0)
                p.drawPixmap(QRect(r.center().x() - side / 2, r.center().y() - side, side, side),
                             QIcon(m_picture).pixmap(side, side));
            p.setPen(QColor(0x7A, 0x80, 0x8A));
            p.drawText(QRect(r.left(), r.center().y() + 6, r.width(), 24), Qt::AlignHCenter | Qt::AlignTop, m_text);
        }
        if (i == m_current) {
            p.setPen(QPen(QColor(0xED, 0x7A, 0x13), kInset));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
        }
    }
}

void ZEVCustomMultiSquare::resizeEvent(QResizeEvent* event)
{
    ZEVCustomWidget::resizeEvent(event);
    relayout();
}

void ZEVCustomMultiSquare::pressCell(const CeilIndex& index, const QPoint& globalPos)
{
    if (!index.isValid() || !doBeforeCheckCellMousePress(index))
        return;
    setCurrentIndex(index);
    m_pressed = index;
    m_pressPos = globalPos;
}

void ZEVCustomMultiSquare::startDrag(const CeilIndex& index)
{
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kCellMime), encode(index));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    if (QWidget* w = m_widgets.value(index))
        drag->setPixmap(TQRInterface::smoothlyScaledPixmap(w->grab(), QSize(160, 120), Qt::KeepAspectRatio));
    drag->exec(Qt::MoveAction);
}

void ZEVCustomMultiSquare::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressCell(indexOf(event->globalPos()), event->globalPos());
    ZEVCustomWidget::mousePressEvent(event);
}

void ZEVCustomMultiSquare::mouseDoubleClickEvent(QMouseEvent* event)
{
    const CeilIndex index = indexOf(event->globalPos());
    if (index.isValid())
        doMouseDoubleClick(index);
}

bool ZEVCustomMultiSquare::eventFilter(QObject* watched, QEvent* event)
{
    const CeilIndex index = indexOfWidget(watched);
    if (index.isValid()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton)
                pressCell(index, me->globalPos());
            break;
        }
        case QEvent::MouseMove: {
            const auto* me = static_cast<QMouseEvent*>(event);
            if ((me->buttons() & Qt::LeftButton) && m_pressed == index && isCellExchangeEnabled() &&
                (me->globalPos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
                m_pressed = CeilIndex();
                startDrag(index);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            doMouseDoubleClick(index);
            break;
        default:
            break;
        }
    }
    return ZEVCustomWidget::eventFilter(watched, event);
}

void ZEVCustomMultiSquare::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kCellMime)) && event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ZEVCustomMultiSquare::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kCellMime)) && event->source() == this) {
        const CeilIndex target = indexOf(mapToGlobal(event->pos()));
        if (target.isValid() && target != m_current)
            setCurrentIndex(target);
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void ZEVCustomMultiSquare::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kCellMime)) || event->source() != this) {
        event->ignore();
        return;
    }
    const CeilIndex from = decode(event->mimeData()->data(QLatin1String(kCellMime)));
    const CeilIndex to = indexOf(mapToGlobal(event->pos()));
    if (!from.isValid() || !to.isValid()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    exchangeCells(from, to);
    setCurrentIndex(to);
}
