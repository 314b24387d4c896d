#include "TqLoPictureEditors.h"

#include <QBoxLayout>
#include <QConicalGradient>
#include <QDebug>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustom.h"
#include "ZEVCustomComboBox.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

// --- Code grid ----------------------------------------------------------------------------

namespace {
constexpr int kGridWidth = 192;
constexpr int kNarrowCell = 55;
} // namespace

CInterCodeWidget::CInterCodeWidget(TqLoCodeSelectWidget* editor) : ZEVCustomWidget(editor), pEditor(editor)
{
    QLinearGradient background(0, 0, 0, 1);
    background.setColorAt(0, QColor(QStringLiteral("#363A42")));
    background.setColorAt(1, QColor(QStringLiteral("#383A40")));
    cSetBackgroundColor(ZEVCustom::gradient2String(background), 0);
    cSetBorderWidth(1, ZEVCustom::EdgeAll, 0);
    cSetBorderColor(QStringLiteral("#161617"), ZEVCustom::EdgeAll, 0);
    setFixedWidth(kGridWidth);
    setFixedHeight(0);
    pixCheck.load(QStringLiteral(":/Client/Code/Code_Select.png"));
}

void CInterCodeWidget::SetItems(const QList<EnumEntryInfo>& entries, qint64 mask)
{
    nMask = mask;
    listItems.clear();
    int x = 10;
    int y = 12;
    int total = 0;
    int i = 0;
    const bool chinese = TQRInterface::language(false) == QLatin1String("CH");
    for (const EnumEntryInfo& entry : entries) {
        if (!entry.bOffered)
            continue;
        auto item = std::make_unique<CODE_ITEM>();
        item->Value = entry.Value;
        item->strText = chinese ? entry.DisplayNameCn : entry.DisplayName;
        if (item->strText.isEmpty())
            item->strText = entry.DisplayName;
        item->pixIcon.load(QStringLiteral(":/Client/Code/%1.png").arg(entry.Name));
        const int w = item->pixIcon.width() < kNarrowCell + 1 ? kNarrowCell : item->pixIcon.width();
        const int h = item->pixIcon.height();
        item->rcIcon = QRect(x, y, w, h);
        item->rcText = CaptionRect(item->rcIcon, item->strText);
        total = y + h + 34;
        if (i % 2) {
            x = 10;
            y = y + h + 32;
        } else {
            x = x + w + 8 + (w < kGridWidth / 3 ? 8 : 0);
        }
        item->bChecked = TQRInterface::testFlag(unsigned(int(item->Value)), unsigned(int(mask)));
        listItems.push_back(std::move(item));
        ++i;
    }
    setFixedHeight(total);
    update();
}

QRect CInterCodeWidget::CaptionRect(const QRect& icon, const QString& text) const
{
    // Centred under the picture, wider than it when the caption needs it
    // ("Data Matrix" under a 55-pixel cell), and kept inside the grid.
    const int width = std::max(icon.width(), fontMetrics().horizontalAdvance(text) + 4);
    const int inside = kGridWidth - 2;
    int left = icon.center().x() + 1 - width / 2;
    left = std::max(1, std::min(left, inside - width + 1));
    return QRect(left, icon.bottom() + 7, std::min(width, inside), 20);
}

QString CInterCodeWidget::JoinCheckedTexts() const
{
    QStringList texts;
    for (const auto& item : listItems)
        if (item->bChecked)
            texts << item->strText;
    return texts.join(QLatin1Char(';'));
}

void CInterCodeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    ZEVCustomWidget::mouseReleaseEvent(event);
    for (const auto& item : listItems) {
        if (!item->rcIcon.contains(event->pos()))
            continue;
        nMask = item->bChecked ? (nMask & ~item->Value) : (nMask | item->Value);
        item->bChecked = !item->bChecked;
        update();
        pEditor->OnCodeSelectionChanged();
    }
}

void CInterCodeWidget::paintEvent(QPaintEvent* event)
{
    ZEVCustomWidget::paintEvent(event);
    QPainter painter(this);
    QPalette white = palette();
    white.setBrush(QPalette::All, QPalette::WindowText, QColor(QStringLiteral("#FFFFFF")));
    for (const auto& item : listItems) {
        const QRect& r = item->rcIcon;
        const int pw = item->pixIcon.width();
        const int ph = item->pixIcon.height();
        const int left = r.left() + (r.right() - r.left() - pw + 1) / 2;
        const int top = r.top() + (r.bottom() - r.top() - ph + 1) / 2;
        painter.drawPixmap(left, top, item->pixIcon);
        style()->drawItemText(&painter, item->rcText, Qt::AlignHCenter | Qt::AlignTop, white, true, item->strText,
                              QPalette::WindowText);
        if (item->bChecked)
            painter.drawPixmap(left + pw - 1 - pixCheck.width(), top, pixCheck);
    }
}

TqLoCodeSelectWidget::TqLoCodeSelectWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    if (pNode->listChildren.size() != 2)
        return;
    pMaskNode = pNode->listChildren.at(0);
    pTypeList = pNode->listChildren.at(1)->valueAs<EnumParamValue>();
}

int TqLoCodeSelectWidget::CreateValueControl(QBoxLayout* row)
{
    pComboBox = new ZEVCustomComboBox(this, bDarkStyle ? 1 : 2, ZEVCustomComboBox::MultiCheck);
    pComboBox->setFixedSize(160, 30);
    row->addStretch();
    row->addWidget(pComboBox);
    pGrid = new CInterCodeWidget(this);
    pComboBox->cSetCustomPopupWidget(pGrid);
    return RowHeight();
}

void TqLoCodeSelectWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pTypeList || !pGrid || !pMaskNode || !pComboBox)
        return;
    pGrid->SetItems(pTypeList->listEntries, pMaskNode->value().toLongLong());
    const QString text = pGrid->JoinCheckedTexts();
    pComboBox->cSetCustomDisplayText(text);
    pComboBox->setToolTip(text);
    pComboBox->update();
}

void TqLoCodeSelectWidget::OnCodeSelectionChanged()
{
    const QString text = pGrid->JoinCheckedTexts();
    pComboBox->cSetCustomDisplayText(text);
    pComboBox->setToolTip(text);
    pComboBox->update();
    if (pMaskNode && pMaskNode->pValue && pMaskNode->pValue->setValue(pGrid->Mask()))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pMaskNode);
}

// --- Colour wheel -------------------------------------------------------------------------

namespace {
constexpr int kRadius = 61;
constexpr int kHandle = 10;
// The wheel's own approximation of pi, kept so handles sit where its users expect.
constexpr double kPi = 3.14;
} // namespace

CColorRangeWidget::CColorRangeWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    setFixedSize(220, 180);
}

QPoint CColorRangeWidget::HueToPoint(int hue)
{
    const double a = (hue < 180 ? 360 - hue : -hue) * kPi / 180;
    return QPoint(int(std::cos(a) * kRadius), int(std::sin(a) * kRadius));
}

QColor CColorRangeWidget::HueColor(int h)
{
    if (h <= 180) {
        const int g = int(float(h) / 60 * 255);
        return QColor(qBound(0, 510 - g, 255), qMin(g, 255), qMax(g - 510, 0));
    }
    const int g = int(float(360 - h) / 60 * 255);
    return QColor(qBound(0, 510 - g, 255), qMax(g - 510, 0), qMin(g, 255));
}

void CColorRangeWidget::SetLowerHue(int hue)
{
    nLowerHue = hue;
    ptLower = HueToPoint(hue);
    rcLower = QRect(Centre() + ptLower - QPoint(kHandle, kHandle), Centre() + ptLower + QPoint(kHandle - 1, kHandle - 1));
}

void CColorRangeWidget::SetUpperHue(int hue)
{
    nUpperHue = hue;
    ptUpper = HueToPoint(hue);
    rcUpper = QRect(Centre() + ptUpper - QPoint(kHandle, kHandle), Centre() + ptUpper + QPoint(kHandle - 1, kHandle - 1));
}

int CColorRangeWidget::PointToHue() const
{
    const QLineF pressed(Centre(), ptPress);
    const QLineF current(Centre(), ptCurrent);
    return int(360 - pressed.angleTo(current));
}

void CColorRangeWidget::mousePressEvent(QMouseEvent* event)
{
    ptPress = event->pos();
    if (rcLower.contains(ptPress)) {
        bDragLower = true;
        nLowerAtPress = nLowerHue;
    } else if (rcUpper.contains(ptPress)) {
        bDragUpper = true;
        nUpperAtPress = nUpperHue;
    } else {
        ZEVCustomWidget::mousePressEvent(event);
        return;
    }
    update();
}

void CColorRangeWidget::mouseMoveEvent(QMouseEvent* event)
{
    ptCurrent = event->pos();
    if (!bDragLower && !bDragUpper)
        return;
    const int rotation = PointToHue();
    if (bDragLower) {
        nLowerHue = (nLowerAtPress - rotation + 360) % 360;
        ptLower = HueToPoint(nLowerHue);
    } else {
        nUpperHue = (nUpperAtPress - rotation + 360) % 360;
        ptUpper = HueToPoint(nUpperHue);
    }
    update();
}

void CColorRangeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    ptCurrent = event->pos();
    if (bDragLower) {
        SetLowerHue(nLowerHue);
        bDragLower = false;
        emit sigSendMinH(nLowerHue);
    } else if (bDragUpper) {
        SetUpperHue(nUpperHue);
        bDragUpper = false;
        emit sigSendMaxH(nUpperHue);
    } else {
        ZEVCustomWidget::mouseReleaseEvent(event);
        return;
    }
    update();
}

void CColorRangeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(Centre());
    QConicalGradient hues(0, 0, 0);
    const Qt::GlobalColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::red};
    for (int i = 0; i < 7; ++i)
        hues.setColorAt(i / 6.0, stops[i]);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hues);
    painter.drawEllipse(QPoint(0, 0), kRadius, kRadius);

    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    const int span = nUpperHue - nLowerHue + (nUpperHue < nLowerHue ? 360 : 0);
    painter.drawPie(QRect(-66, -66, 132, 132), nLowerHue * 16, span * 16);

    auto handle = [&](const QPoint& at, int hue, bool dragged) {
        painter.setPen(dragged ? QPen(Qt::white) : QPen(Qt::NoPen));
        painter.setBrush(HueColor(hue));
        painter.drawEllipse(at, kHandle, kHandle);
    };
    auto textAt = [](const QPoint& p) { return QPoint(p.x() < 0 ? p.x() - 28 : p.x() + 13, p.y() < 0 ? p.y() - 13 : p.y() + 18); };
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    painter.setFont(font);

    handle(ptLower, nLowerHue, bDragLower);
    painter.setPen(Qt::white);
    const QString lowerText = QString::number(nLowerHue);
    const QPoint t1 = textAt(ptLower);
    painter.drawText(t1, lowerText);
    const QSize s1 = fontMetrics().size(Qt::TextSingleLine, lowerText);

    handle(ptUpper, nUpperHue, bDragUpper);
    const QString upperText = QString::number(nUpperHue);
    QPoint t2 = textAt(ptUpper);
    const QSize s2 = fontMetrics().size(Qt::TextSingleLine, upperText);
    // Texts of handles close together would overlap: the upper one moves away.
    if (qMax(t1.x(), t2.x()) <= qMin(t1.x() + s1.width(), t2.x() + s2.width()) &&
        qMax(t1.y(), t2.y()) <= qMin(t1.y() + s1.height(), t2.y() + s2.height()))
        t2.ry() += t2.y() - t1.y() > 0 ? s1.height() : -s1.height();
    painter.setPen(Qt::white);
    painter.drawText(t2, upperText);
}

TqLoColorRangeParamWidget::TqLoColorRangeParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    pLowerNode = pNode->listChildren.value(0);
    pUpperNode = pNode->listChildren.value(1);
    if (!pLowerNode || !pUpperNode)
        return;
    auto* lower = pLowerNode->valueAs<IntegerParamValue>();
    auto* upper = pUpperNode->valueAs<IntegerParamValue>();
    if (lower && upper) {
        pLowerValue = lower;
        pUpperValue = upper;
    }
}

int TqLoColorRangeParamWidget::CreateValueControl(QBoxLayout* row)
{
    pWheel = new CColorRangeWidget(this);
    row->addStretch();
    row->addWidget(pWheel);
    row->addSpacing(10);
    connect(pWheel, &CColorRangeWidget::sigSendMinH, this, [this](int hue) {
        if (!pLowerValue)
            return;
        pLowerValue->edit([&] {
            pLowerValue->nValue = hue;
            return true;
        });
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pLowerNode);
    });
    connect(pWheel, &CColorRangeWidget::sigSendMaxH, this, [this](int hue) {
        if (!pUpperValue)
            return;
        pUpperValue->edit([&] {
            pUpperValue->nValue = hue;
            return true;
        });
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pUpperNode);
    });
    return 180;
}

void TqLoColorRangeParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pWheel || !pLowerValue || !pUpperValue)
        return;
    pWheel->SetLowerHue(int(pLowerValue->nValue));
    pWheel->SetUpperHue(int(pUpperValue->nValue));
    pWheel->update();
}
