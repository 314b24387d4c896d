#include "OutputInfoWidget.h"

#include <QHBoxLayout>

#include "OutputState.h"
#include "ZEVCustomLabel.h"

namespace {

struct StateLook {
    const char* text;
    const char* color;
    const char* icon;
};

// Light enough to read on the step's dark grey (4.5:1 and more).
const StateLook kLooks[] = {
    {QT_TRANSLATE_NOOP("OutputInfoWidget", "Unfinished"), "#FF971C",
     ":/Client/TqSmartCamClient/ic_unfinish_normal.png"},
    {QT_TRANSLATE_NOOP("OutputInfoWidget", "Finished"), "#3BA300", ":/Client/TqSmartCamClient/ic_ok_normal.png"},
    {QT_TRANSLATE_NOOP("OutputInfoWidget", "NG"), "#FF8A8A", ":/Client/TqSmartCamClient/ic_warning_normal.png"},
    {QT_TRANSLATE_NOOP("OutputInfoWidget", "OK"), "#3BA300", ":/Client/TqSmartCamClient/ic_ok_normal.png"},
};

} // namespace

OutputInfoWidget::OutputInfoWidget(QWidget* parent)
    : QWidget(parent), m_icon(new ZEVCustomLabel(this)), m_text(new ZEVCustomLabel(this))
{
    setFixedSize(125, 32);
    m_icon->setFixedSize(20, 20);
    m_text->setFixedHeight(20);
    m_text->cSetFontSize(16);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addSpacing(1);
    layout->addWidget(m_text, 0, Qt::AlignVCenter);
    layout->addStretch();
    SetState(OUTPUT_STATE_NONE);
}

void OutputInfoWidget::SetState(int state)
{
    m_state = state;
    m_icon->hide();
    const bool known = state >= OUTPUT_STATE_UNFINISHED && state <= OUTPUT_STATE_OK;
    m_iconPath = known ? QString::fromLatin1(kLooks[state].icon) : QString();
    m_color = known ? QString::fromLatin1(kLooks[state].color) : QString();
    if (known) {
        m_icon->cSetBackgroundImage(m_iconPath);
        m_icon->show();
    }
    m_text->cSetFontColor(m_color);
    m_text->setText(known ? tr(kLooks[state].text) : QString());
}

QString OutputInfoWidget::Text() const { return m_text->text(); }
QString OutputInfoWidget::TextColor() const { return m_color; }
bool OutputInfoWidget::IconShown() const { return !m_icon->isHidden(); }
