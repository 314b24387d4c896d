#include "ZEVCustomQssHelper.h"

#include <QStyle>
#include <QWidget>

#include "WidgetAgent.h"
#include "ZEVCustom.h"

ZEVCustomQssHelper::ZEVCustomQssHelper(QWidget* self, const QString& selector)
    : m_self(self), m_selector(selector.isEmpty() ? QStringLiteral("Default") : selector)
{
    // The properties style sheets select by are set when the widget is
    // polished, where the sheets are first matched: set here they would cost
    // every widget two more dynamic-property events.
    ZevWidgetAgent::watch(self, this);
}

ZEVCustomQssHelper::~ZEVCustomQssHelper()
{
    // The widget outlives this base part while it is destroyed; its events
    // must not reach a helper that is gone.
    ZevWidgetAgent::forget(m_self);
}

void ZEVCustomQssHelper::setSelectingProperty(const char* name, const QString& value, QString* set)
{
    if (*set == value && !set->isNull())
        return;
    *set = value;
    m_self->setProperty(name, value);
}

void ZEVCustomQssHelper::cSetStyleSelector(const QString& selector)
{
    m_selector = selector.isEmpty() ? QStringLiteral("Default") : selector;
    if (m_self->testAttribute(Qt::WA_WState_Polished))
        setSelectingProperty("zevSelector", m_selector, &m_selectorSet);
    cUpdateStyle();
}

void ZEVCustomQssHelper::cLanguageChange()
{
    const QString lang = cLanguageString();
    if (m_languageSet != lang) {
        setSelectingProperty("LanguageString", lang, &m_languageSet);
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
    setSelectingProperty("zevSelector", m_selector, &m_selectorSet);
    setSelectingProperty("LanguageString", cLanguageString(), &m_languageSet);
}
