#include "ZEVCustomQssHelper.h"

#include <QMetaObject>
#include <QStyle>
#include <QWidget>

#include <unordered_map>

#include "ZEVCustom.h"

ZEVCustomQssHelper::ZEVCustomQssHelper(QWidget* self, const QString& selector)
    : m_self(self), m_selector(selector.isEmpty() ? QStringLiteral("Default") : selector)
{
    // The properties style sheets select by are set when the widget is
    // polished, where the sheets are first matched: set here they would cost
    // every widget two more dynamic-property events.
}

ZEVCustomQssHelper::~ZEVCustomQssHelper() = default;

namespace {
// Whether a widget class declares a selecting property (the library's widget
// classes declare both, read from the helper): one look-up per class, where
// setting it would search the class and then add a dynamic property.
bool DeclaresSelectingProperty(const QMetaObject* meta, const char* name)
{
    static std::unordered_map<const QMetaObject*, std::pair<bool, bool>> declared;
    auto it = declared.find(meta);
    if (it == declared.end())
        it = declared
                 .emplace(meta, std::make_pair(meta->indexOfProperty("zevSelector") >= 0,
                                               meta->indexOfProperty("LanguageString") >= 0))
                 .first;
    return qstrcmp(name, "zevSelector") == 0 ? it->second.first : it->second.second;
}
} // namespace

void ZEVCustomQssHelper::setSelectingProperty(const char* name, const QString& value, QString* set)
{
    if (*set == value && !set->isNull())
        return;
    *set = value;
    if (!DeclaresSelectingProperty(m_self->metaObject(), name))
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
