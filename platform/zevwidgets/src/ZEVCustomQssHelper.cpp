#include "ZEVCustomQssHelper.h"

#include <QStyle>
#include <QWidget>

#include "WidgetAgent.h"
#include "ZEVCustom.h"

ZEVCustomQssHelper::ZEVCustomQssHelper(QWidget* self, const QString& selector)
    : m_self(self), m_selector(selector.isEmpty() ? QStringLiteral("Default") : selector),
      m_agent(new ZevWidgetAgent(self, this))
{
    zev::liveHelpers().insert(this);
    m_self->setProperty("zevSelector", m_selector);
    m_self->setProperty("LanguageString", cLanguageString());
}

ZEVCustomQssHelper::~ZEVCustomQssHelper()
{
    zev::liveHelpers().erase(this);
    // The widget outlives this base part while it is destroyed; its events
    // must not reach a helper that is gone.
    delete m_agent;
}

void ZEVCustomQssHelper::cSetStyleSelector(const QString& selector)
{
    m_selector = selector.isEmpty() ? QStringLiteral("Default") : selector;
    m_self->setProperty("zevSelector", m_selector);
    cUpdateStyle();
}

void ZEVCustomQssHelper::cLanguageChange()
{
    const QString lang = cLanguageString();
    if (m_self->property("LanguageString").toString() != lang) {
        m_self->setProperty("LanguageString", lang);
        ZEVCustomQssHelper::cUpdateStyle();
    }
}

QString ZEVCustomQssHelper::cLanguageString() const
{
    return ZEVCustom::language() == 0 ? QStringLiteral("CH") : QStringLiteral("ENG");
}

void ZEVCustomQssHelper::cSetUserData(const QVariant& data)
{
    m_userData = data;
    m_self->update();
}

void ZEVCustomQssHelper::cUpdateStyle()
{
    if (m_self->testAttribute(Qt::WA_WState_Polished)) {
        m_self->style()->unpolish(m_self);
        m_self->style()->polish(m_self);
    }
    m_self->update();
}

void ZEVCustomQssHelper::cOnPolish()
{
    m_self->setProperty("LanguageString", cLanguageString());
}
