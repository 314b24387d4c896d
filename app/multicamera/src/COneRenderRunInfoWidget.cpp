#include "COneRenderRunInfoWidget.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>

#include "COKRateLabel.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomPushButton.h"

namespace {

QFont PanelFont(int pixelSize, int weight)
{
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

void PanelStyleLabel(ZEVCustomLabel* label, const QString& colour, int pixelSize, int weight)
{
    label->cSetFont(PanelFont(pixelSize, weight), 0);
    label->cSetFontColor(colour, 0);
}

void PanelButtonPictures(ZEVCustomPushButton* button, const QString& stem, bool disabled)
{
    button->cSetBackgroundImage(stem + QStringLiteral(".png"), ZEVCustom::Normal);
    button->cSetBackgroundImage(stem + QStringLiteral("_sel.png"), ZEVCustom::Hover);
    if (disabled)
        button->cSetBackgroundImage(stem + QStringLiteral("_dis.png"), ZEVCustom::Disabled);
}

// The statistics show 32-bit counts.
int PanelShownCount(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

bool PanelHasNames(int division)
{
    return division != 9;
}

bool PanelHasTextButtons(int division)
{
    return division == 1 || division == 4;
}

// The width the scheme name may take in a panel of this division.
int SchemeNameWidth(int division, int panelWidth)
{
    switch (division) {
    case 1:
    case 6: return panelWidth - 40;
    case 2: return panelWidth - 260;
    case 4: return panelWidth - 30;
    default: return 100;
    }
}

QHBoxLayout* PanelRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

QVBoxLayout* PanelColumn()
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

ZEVCustomLineWidget* PanelLine(QWidget* parent, int type, const char* colour)
{
    auto* line = new ZEVCustomLineWidget(parent, type);
    line->cSetBackgroundColor(QString::fromLatin1(colour), 0);
    if (type == ZEVCustomLineWidget::HorizontalLine) {
        line->setFixedHeight(1);
        line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        line->setFixedSize(1, 48);
    }
    return line;
}

// A row centred by stretches.
QHBoxLayout* PanelCentred(QWidget* widget)
{
    QHBoxLayout* row = PanelRow();
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

} // namespace

COneRenderRunInfoWidget::COneRenderRunInfoWidget(int nDivision, QWidget* parent)
    : ZEVCustomWidget(parent), m_division(nDivision)
{
    CreateChildren();
    StyleChildren();
    RetranslateUi();
    SetFrame();
    BuildLayout();
    cSetBackgroundColor(QStringLiteral("#31343B"), 0);
}

void COneRenderRunInfoWidget::CreateChildren()
{
    const bool names = PanelHasNames(m_division);
    if (names) {
        m_cameraName = new ZEVCustomLabel(this);
        m_schemeNameLabel = new ZEVCustomLabel(this);
        m_timeCostName = new ZEVCustomLabel(this);
        m_timeCostValue = new ZEVCustomLabel(this);
        m_ring = new COKRateLabel(m_division, this);
    }
    m_ngName = new ZEVCustomLabel(this);
    m_ngValue = new ZEVCustomLabel(this);
    m_totalName = new ZEVCustomLabel(this);
    m_totalValue = new ZEVCustomLabel(this);
    m_switch = new ZEVCustomPushButton(this);
    m_edit = new ZEVCustomPushButton(this);
    m_reset = new ZEVCustomPushButton(this);
}

void COneRenderRunInfoWidget::StyleChildren()
{
    const QString white = QStringLiteral("#FFFFFF");
    if (m_cameraName) {
        m_cameraName->cSetFontColor(white, 0);
        if (m_division == 1) {
            m_cameraName->cSetFontSize(16, 0);
            m_cameraName->setFixedSize(300, 32);
        } else if (m_division == 4) {
            m_cameraName->cSetFontSize(14, 0);
            m_cameraName->setFixedSize(170, 32);
        } else {
            m_cameraName->cSetFontSize(14, 0);
            m_cameraName->setFixedHeight(32);
        }
    }
    if (m_schemeNameLabel) {
        struct SchemeLook {
            int division, size, height;
            Qt::Alignment align;
        };
        static const SchemeLook kLooks[] = {
            {1, 26, 35, Qt::AlignCenter},
            {2, 20, 26, Qt::AlignLeft | Qt::AlignVCenter},
            {4, 16, 21, Qt::AlignCenter},
            {6, 14, 19, Qt::AlignLeft | Qt::AlignVCenter},
        };
        for (const SchemeLook& look : kLooks) {
            if (look.division != m_division)
                continue;
            PanelStyleLabel(m_schemeNameLabel, white, look.size, 75);
            m_schemeNameLabel->setFixedHeight(look.height);
            m_schemeNameLabel->setAlignment(look.align);
        }
    }
    StyleStatistics();
    StyleButtons();
}

void COneRenderRunInfoWidget::StyleStatistics()
{
    const bool small = m_division == 4 || m_division == 6 || m_division == 9;
    const int nameSize = small ? 12 : 16;
    const int valueSize = small ? 14 : 18;
    const QString nameColour = m_division == 9 ? QStringLiteral("rgba(255,255,255,204)") : QStringLiteral("#CCCCCC");
    for (ZEVCustomLabel* name : {m_ngName, m_totalName, m_timeCostName}) {
        if (!name)
            continue;
        PanelStyleLabel(name, nameColour, nameSize, 50);
        name->setFixedHeight(24);
    }
    for (ZEVCustomLabel* value : {m_ngValue, m_totalValue, m_timeCostValue}) {
        if (!value)
            continue;
        PanelStyleLabel(value, QStringLiteral("#FFFFFF"), valueSize, 75);
        value->setFixedHeight(24);
    }
}

void COneRenderRunInfoWidget::StyleButtons()
{
    PanelButtonPictures(m_reset, QStringLiteral(":/Client/MultiCamera/reset_result"), true);
    m_reset->setFixedSize(24, 24);
    if (PanelHasTextButtons(m_division)) {
        for (ZEVCustomPushButton* button : {m_switch, m_edit})
            button->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_Main"));
        if (m_division == 1) {
            m_switch->setFixedSize(154, 36);
            m_edit->setFixedSize(154, 36);
        } else {
            m_switch->setFixedSize(98, 28);
            m_edit->setFixedSize(86, 28);
        }
        return;
    }
    PanelButtonPictures(m_switch, QStringLiteral(":/Client/MultiCamera/switch_scheme"), false);
    PanelButtonPictures(m_edit, QStringLiteral(":/Client/MultiCamera/edit_scheme"), true);
    m_switch->setFixedSize(24, 24);
    m_edit->setFixedSize(24, 24);
}

void COneRenderRunInfoWidget::SetFrame()
{
    const bool beside = m_division == 1 || m_division == 4;
    switch (m_division) {
    case 1: setFixedWidth(368); break;
    case 2: setFixedHeight(217); break;
    case 4: setFixedWidth(216); break;
    case 6: setFixedHeight(128); break;
    case 9: setFixedHeight(40); break;
    default: return;
    }
    if (beside) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        cSetBorderRadius(3, ZEVCustom::CornerTopRight);
        cSetBorderRadius(3, ZEVCustom::CornerBottomRight);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        cSetBorderRadius(3, ZEVCustom::CornerBottomLeft);
        cSetBorderRadius(3, ZEVCustom::CornerBottomRight);
    }
}

void COneRenderRunInfoWidget::BuildLayout()
{
    switch (m_division) {
    case 1: LayoutOne(); break;
    case 2: LayoutTwo(); break;
    case 4: LayoutFour(); break;
    case 6: LayoutSix(); break;
    case 9: LayoutNine(); break;
    default: break;
    }
}

void COneRenderRunInfoWidget::AddStatisticRow(QBoxLayout* into, ZEVCustomLabel* name, ZEVCustomLabel* value)
{
    QHBoxLayout* row = PanelRow();
    switch (m_division) {
    case 1:
        row->addSpacing(31);
        row->addWidget(name);
        row->addStretch();
        row->addWidget(value);
        row->addSpacing(40);
        into->addLayout(row);
        return;
    case 4:
        row->addSpacing(20);
        row->addWidget(name);
        row->addStretch();
        row->addWidget(value);
        row->addSpacing(20);
        into->addLayout(row);
        return;
    default: {
        // Divisions 2 and 6 hold the row in a widget of fixed size.
        auto* holder = new QWidget(this);
        holder->setFixedSize(m_division == 2 ? 314 : 156, 24);
        if (m_division == 2)
            row->addSpacing(34);
        name->setParent(holder);
        value->setParent(holder);
        row->addWidget(name);
        row->addStretch();
        row->addWidget(value);
        holder->setLayout(row);
        into->addWidget(holder);
        return;
    }
    }
}

void COneRenderRunInfoWidget::LayoutOne()
{
    QVBoxLayout* panel = PanelColumn();
    panel->addSpacing(4);
    QHBoxLayout* top = PanelRow();
    top->addSpacing(16);
    top->addWidget(m_cameraName);
    top->addStretch();
    top->addWidget(m_reset);
    top->addSpacing(16);
    panel->addLayout(top);
    panel->addSpacing(3);
    panel->addWidget(PanelLine(this, 1, "#42454D"));
    panel->addSpacing(21);
    panel->addLayout(PanelCentred(m_ring));
    panel->addSpacing(2);
    panel->addLayout(PanelCentred(m_schemeNameLabel));
    panel->addSpacing(35);
    AddStatisticRow(panel, m_ngName, m_ngValue);
    panel->addSpacing(16);
    AddStatisticRow(panel, m_totalName, m_totalValue);
    panel->addSpacing(16);
    AddStatisticRow(panel, m_timeCostName, m_timeCostValue);
    panel->addSpacing(34);
    QHBoxLayout* buttons = PanelRow();
    buttons->addSpacing(24);
    buttons->addWidget(m_switch);
    buttons->addStretch();
    buttons->addWidget(m_edit);
    buttons->addSpacing(24);
    panel->addLayout(buttons);
    panel->addStretch();
    setLayout(panel);
}

QHBoxLayout* COneRenderRunInfoWidget::TopRowWithButtons()
{
    QHBoxLayout* top = PanelRow();
    top->addSpacing(15);
    top->addWidget(m_cameraName);
    top->addStretch();
    top->addWidget(m_switch);
    top->addSpacing(8);
    top->addWidget(m_edit);
    top->addSpacing(8);
    top->addWidget(m_reset);
    top->addSpacing(12);
    return top;
}

void COneRenderRunInfoWidget::LayoutTwo()
{
    QVBoxLayout* panel = PanelColumn();
    panel->addSpacing(4);
    panel->addLayout(TopRowWithButtons());
    panel->addSpacing(3);
    panel->addWidget(PanelLine(this, 1, "#42454D"));
    QHBoxLayout* body = PanelRow();
    QVBoxLayout* left = PanelColumn();
    left->addSpacing(25);
    QHBoxLayout* scheme = PanelRow();
    scheme->addSpacing(34);
    scheme->addWidget(m_schemeNameLabel);
    scheme->addStretch();
    left->addLayout(scheme);
    left->addSpacing(14);
    AddStatisticRow(left, m_ngName, m_ngValue);
    left->addSpacing(8);
    AddStatisticRow(left, m_totalName, m_totalValue);
    left->addSpacing(8);
    AddStatisticRow(left, m_timeCostName, m_timeCostValue);
    left->addStretch();
    body->addLayout(left);
    body->addStretch();
    QVBoxLayout* right = PanelColumn();
    right->addSpacing(6);
    right->addWidget(m_ring);
    right->addStretch();
    body->addLayout(right);
    body->addSpacing(63);
    panel->addLayout(body);
    panel->addStretch();
    setLayout(panel);
}

void COneRenderRunInfoWidget::LayoutFour()
{
    QVBoxLayout* panel = PanelColumn();
    panel->addSpacing(4);
    QHBoxLayout* top = PanelRow();
    top->addSpacing(8);
    top->addWidget(m_cameraName);
    top->addStretch();
    top->addWidget(m_reset);
    top->addSpacing(4);
    panel->addLayout(top);
    panel->addSpacing(3);
    panel->addWidget(PanelLine(this, 1, "#42454D"));
    panel->addSpacing(1);
    panel->addLayout(PanelCentred(m_ring));
    panel->addSpacing(1);
    panel->addLayout(PanelCentred(m_schemeNameLabel));
    panel->addSpacing(10);
    AddStatisticRow(panel, m_ngName, m_ngValue);
    AddStatisticRow(panel, m_totalName, m_totalValue);
    AddStatisticRow(panel, m_timeCostName, m_timeCostValue);
    panel->addSpacing(12);
    QHBoxLayout* buttons = PanelRow();
    buttons->addSpacing(12);
    buttons->addWidget(m_switch);
    buttons->addStretch();
    buttons->addWidget(m_edit);
    buttons->addSpacing(12);
    panel->addLayout(buttons);
    panel->addStretch();
    setLayout(panel);
}

void COneRenderRunInfoWidget::LayoutSix()
{
    QVBoxLayout* panel = PanelColumn();
    panel->addSpacing(4);
    panel->addLayout(TopRowWithButtons());
    panel->addSpacing(3);
    panel->addWidget(PanelLine(this, 1, "#42454D"));
    panel->addSpacing(9);
    QHBoxLayout* scheme = PanelRow();
    scheme->addSpacing(16);
    scheme->addWidget(m_schemeNameLabel);
    scheme->addStretch();
    panel->addLayout(scheme);
    panel->addSpacing(4);
    QHBoxLayout* body = PanelRow();
    body->addSpacing(16);
    QVBoxLayout* left = PanelColumn();
    left->addWidget(m_ring);
    AddStatisticRow(left, m_ngName, m_ngValue);
    body->addLayout(left);
    body->addStretch();
    body->addWidget(PanelLine(this, 0, "#52545A"));
    body->addStretch();
    QVBoxLayout* right = PanelColumn();
    AddStatisticRow(right, m_totalName, m_totalValue);
    AddStatisticRow(right, m_timeCostName, m_timeCostValue);
    body->addLayout(right);
    body->addSpacing(16);
    panel->addLayout(body);
    panel->addStretch();
    setLayout(panel);
}

void COneRenderRunInfoWidget::LayoutNine()
{
    QHBoxLayout* row = PanelRow();
    row->setContentsMargins(16, 4, 12, 4);
    row->addWidget(m_totalName);
    row->addSpacing(8);
    row->addWidget(m_totalValue);
    row->addSpacing(47);
    row->addWidget(m_ngName);
    row->addSpacing(8);
    row->addWidget(m_ngValue);
    row->addStretch();
    row->addWidget(m_switch);
    row->addSpacing(8);
    row->addWidget(m_edit);
    row->addSpacing(8);
    row->addWidget(m_reset);
    setLayout(row);
}

void COneRenderRunInfoWidget::SetCameraName(const QString& name)
{
    if (!m_cameraName)
        return;
    m_cameraName->setText(name);
    m_cameraName->setToolTip(name);
    if (m_division == 1 || m_division == 4)
        m_cameraName->cDisplayElidedText(name);
}

void COneRenderRunInfoWidget::SetSchemeName(const QString& name)
{
    m_schemeName = name;
    const int available = SchemeNameWidth(m_division, width());
    if (!m_schemeNameLabel)
        return;
    const QFontMetrics metrics(m_schemeNameLabel->font());
    // elidedText may cut a name that fits exactly, so ask first.
    const QString shown = metrics.horizontalAdvance(name) <= available
                              ? name
                              : metrics.elidedText(name, Qt::ElideRight, qMax(0, available));
    m_schemeNameLabel->setToolTip(shown == name ? QString() : name);
    m_schemeNameLabel->setText(shown);
}

void COneRenderRunInfoWidget::SetNGCount(int count)
{
    if (m_ngValue)
        m_ngValue->setText(QString::number(count));
}

void COneRenderRunInfoWidget::SetTotalCount(int count)
{
    if (m_totalValue)
        m_totalValue->setText(QString::number(count));
}

void COneRenderRunInfoWidget::SetTimeCost(int milliseconds)
{
    if (m_timeCostValue)
        m_timeCostValue->setText(QString::number(milliseconds));
}

int COneRenderRunInfoWidget::ReadCount(const ZEVCustomLabel* label)
{
    return label ? PanelShownCount(label->text()) : 0;
}

int COneRenderRunInfoWidget::GetNGCount() const
{
    return ReadCount(m_ngValue);
}

int COneRenderRunInfoWidget::GetTotalCount() const
{
    return ReadCount(m_totalValue);
}

void COneRenderRunInfoWidget::SetOKRate(quint64 total, quint64 ng)
{
    if (m_ring)
        m_ring->SetValue(total, ng);
}

void COneRenderRunInfoWidget::Reset()
{
    m_ngValue->setText(QStringLiteral("0"));
    m_totalValue->setText(QStringLiteral("0"));
    if (m_ring)
        m_ring->update();
    if (m_timeCostValue)
        m_timeCostValue->setText(QStringLiteral("--"));
}

void COneRenderRunInfoWidget::CopyValuesFrom(const COneRenderRunInfoWidget& old)
{
    if (m_timeCostValue && old.m_timeCostValue)
        m_timeCostValue->setText(old.m_timeCostValue->text());
    m_ngValue->setText(old.m_ngValue->text());
    m_totalValue->setText(old.m_totalValue->text());
    if (!m_ring || !old.m_ring)
        return;
    const int total = GetTotalCount();
    const int ng = GetNGCount();
    if (total > 0)
        m_ring->SetValue(quint64(total), quint64(ng));
    else
        m_ring->SetValue(0, 0);
}

void COneRenderRunInfoWidget::RetranslateUi()
{
    const QString edit = QCoreApplication::translate("TqLoMultiOneRender", "Edit");
    const QString switchProject = QCoreApplication::translate("TqLoMultiOneRender", "Switch Project");
    if (PanelHasTextButtons(m_division)) {
        m_edit->setText(edit);
        m_switch->setText(switchProject);
    } else {
        m_edit->setToolTip(edit);
        m_switch->setToolTip(switchProject);
    }
    m_reset->setToolTip(QCoreApplication::translate("TqLoMultiOneRender", "Reset"));
    m_ngName->setText(QCoreApplication::translate("TqLoMultiOneRender", "Total NGs"));
    m_totalName->setText(QCoreApplication::translate("TqLoMultiOneRender", "Total Detections"));
    if (m_timeCostName)
        m_timeCostName->setText(QCoreApplication::translate("TqLoMultiOneRender", "Time Cost (ms)"));
    for (ZEVCustomLabel* count : {m_ngValue, m_totalValue})
        if (count->text().isEmpty())
            count->setText(QStringLiteral("0"));
    if (m_timeCostValue && m_timeCostValue->text().isEmpty())
        m_timeCostValue->setText(QStringLiteral("--"));
}

void COneRenderRunInfoWidget::resizeEvent(QResizeEvent* event)
{
    SetSchemeName(m_schemeName);
    ZEVCustomWidget::resizeEvent(event);
}

void COneRenderRunInfoWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    ZEVCustomWidget::changeEvent(event);
}
