#include "SchemeEditSteps.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZevToolsImages.h"

namespace {

const QString kPicture = QStringLiteral(":/Client/TqSmartCamClient/%1.png");
const QString kNoBackground = QStringLiteral("rgba(0,0,0,0)");

struct StepLook {
    const char* icon;       // the large icon, "<icon>_sel" or "<icon>_normal"
    const char* badge;      // the number badge when selected
    const char* badgeNormal;
    const char* name;
    const char* description;
};

// The last badge's file name is spelt as the resource has it.
const StepLook kSteps[SCHEME_STEP_COUNT] = {
    {"ic_cameraparameters", "1_click", "1_normal", QT_TRANSLATE_NOOP("TqLoEditStepWidget", "Camera"),
     QT_TRANSLATE_NOOP("SchemeIndexDesWidget", "Set trigger method and adjust imaging parameters.")},
    {"ic_datummap", "2_click", "2_normal", QT_TRANSLATE_NOOP("TqLoEditStepWidget", "Base Image"),
     QT_TRANSLATE_NOOP("SchemeIndexDesWidget", "Set base image and correct position.")},
    {"ic_toolapplication", "3_click", "3_normal", QT_TRANSLATE_NOOP("TqLoEditStepWidget", "Tools"),
     QT_TRANSLATE_NOOP("SchemeIndexDesWidget", "Add tools.")},
    {"ic_outputconfiguration", "4_click", "4_nomal", QT_TRANSLATE_NOOP("TqLoEditStepWidget", "Output"),
     QT_TRANSLATE_NOOP("SchemeIndexDesWidget", "Set project output parameters.")},
};

bool IsStep(int step)
{
    return step >= 0 && step < SCHEME_STEP_COUNT;
}

} // namespace

CStepPushButton::CStepPushButton(int nStep, QWidget* parent) : ZEVCustomPushButton(parent), m_step(nStep)
{
    setFixedSize(80, 100);
    cSetBorderWidth(0);
    for (int status : {ZEVCustom::Hover, ZEVCustom::Pressed, ZEVCustom::Disabled})
        cSetBackgroundColor(kNoBackground, status);
    if (IsStep(nStep)) {
        const StepLook& look = kSteps[nStep];
        m_iconSelected = kPicture.arg(QLatin1String(look.icon) + QLatin1String("_sel"));
        m_iconNormal = kPicture.arg(QLatin1String(look.icon) + QLatin1String("_normal"));
        m_badgeSelected = kPicture.arg(QLatin1String(look.badge));
        m_badgeNormal = kPicture.arg(QLatin1String(look.badgeNormal));
    }
    SetSelected(false);
}

void CStepPushButton::SetSelected(bool selected)
{
    m_selected = selected;
    // The step list's own colour shows through.
    cSetBackgroundColor(kNoBackground);
    update();
}

bool CStepPushButton::cDrawContent(QPainter* painter, QStyleOption* option)
{
    if (!painter || !option || option->version < 1 || option->type != QStyleOption::SO_Button)
        return false;
    painter->drawPixmap(20, 18, TQRInterface::loadedPixmap(m_selected ? m_iconSelected : m_iconNormal));
    painter->drawPixmap(0, 0, TQRInterface::loadedPixmap(m_selected ? m_badgeSelected : m_badgeNormal));
    QFont font = this->font();
    font.setPixelSize(14);
    painter->setFont(font);
    painter->setPen(QColor(m_selected ? QStringLiteral("#F76900") : QStringLiteral("#E1E1E1")));
    painter->drawText(QRect(0, 60, width(), 40), Qt::AlignHCenter | Qt::AlignTop, text());
    return true;
}

TqLoEditStepWidget::TqLoEditStepWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    cSetBackgroundColor(QStringLiteral("#1F2026"));
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(13);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(57);
    for (int step = 0; step < SCHEME_STEP_COUNT; ++step) {
        auto* button = new CStepPushButton(step, this);
        m_buttons.insert(step, button);
        button->setFont(font);
        button->cSetFont(font);
        button->cSetFontColor(QStringLiteral("#999999"));
        button->cSetAttributeValue(QStringLiteral("Padding"), QStringLiteral("1"));
        button->setIconSize(QSize(34, 34));
        button->cSetUserData(QString::number(step));
        button->cSetIconAlign(Qt::AlignTop);
        connect(button, &QPushButton::clicked, this, &TqLoEditStepWidget::onItemBtnClicked);
        if (step > 0)
            layout->addSpacing(40);
        layout->addWidget(button);
    }
    layout->addStretch();
    setFixedWidth(80);
    Retranslate();
    SetCurrentStep(SCHEME_STEP_CAMERA);
}

void TqLoEditStepWidget::SetCurrentStep(int nIndex)
{
    if (nIndex == m_currentIndex)
        return;
    if (CStepPushButton* old = m_buttons.value(m_currentIndex))
        old->SetSelected(false);
    if (CStepPushButton* now = m_buttons.value(nIndex))
        now->SetSelected(true);
    m_currentIndex = nIndex;
    emit SigListOptionsChanged(nIndex);
}

void TqLoEditStepWidget::onItemBtnClicked()
{
    if (auto* button = dynamic_cast<ZEVCustomQssHelper*>(sender()))
        SetCurrentStep(button->cUserData().toInt());
}

void TqLoEditStepWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    ZEVCustomWidget::changeEvent(event);
}

void TqLoEditStepWidget::Retranslate()
{
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setText(tr(kSteps[it.key()].name));
}

SchemeIndexDesWidget::SchemeIndexDesWidget(QWidget* parent)
    : ZEVCustomWidget(parent), m_title(nullptr), m_description(nullptr)
{
    auto* row = new ZEVCustomWidget(this);
    row->cSetBackgroundColor(QStringLiteral("#262930"));
    row->setFixedHeight(48);
    m_title = new ZEVCustomLabel(row);
    m_description = new ZEVCustomLabel(row);
    m_description->setWordWrap(true);
    m_description->setFixedWidth(300);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    rowLayout->addSpacing(12);
    rowLayout->addWidget(m_title);
    rowLayout->addSpacing(12);
    rowLayout->addWidget(m_description);
    rowLayout->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 0);
    layout->setSpacing(0);
    layout->addWidget(row);
    SetStepIndex(SCHEME_STEP_CAMERA);
}

void SchemeIndexDesWidget::SetStepIndex(int nStep)
{
    m_step = nStep;
    const QString title = tr("Step %1");
    const int mark = title.indexOf(QLatin1String("%1"));
    // A translation that begins with the number has no place for the colours.
    if (mark > 0) {
        const QString white = QStringLiteral("#FFFFFF");
        m_title->setText(FormatRichText(title.left(mark), white, 18)
                         + FormatRichText(QString::number(nStep + 1), QStringLiteral("#F76900"), 18)
                         + FormatRichText(title.mid(mark + 2), white, 18));
    }
    const QString description = IsStep(nStep) ? tr(kSteps[nStep].description) : QString();
    m_description->setText(FormatRichText(description, QStringLiteral("#FFFFFF"), 14));
}

void SchemeIndexDesWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        SetStepIndex(m_step);
    ZEVCustomWidget::changeEvent(event);
}
