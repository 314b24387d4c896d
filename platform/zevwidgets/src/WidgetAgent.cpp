#include "WidgetAgent.h"

#include <QEvent>
#include <QWidget>

#include "ZEVCustomQssHelper.h"

ZevWidgetAgent::ZevWidgetAgent(QWidget* widget, ZEVCustomQssHelper* helper)
    : QObject(widget), m_helper(helper)
{
    setObjectName(QStringLiteral("ZevWidgetAgent"));
    widget->installEventFilter(this);
}

bool ZevWidgetAgent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parent())
        return false;
    switch (event->type()) {
    case QEvent::Polish:
        m_helper->cOnPolish();
        break;
    case QEvent::LanguageChange:
        m_helper->cLanguageChange();
        break;
    default:
        break;
    }
    return false;
}

namespace zev {

std::unordered_set<ZEVCustomQssHelper*>& liveHelpers()
{
    static std::unordered_set<ZEVCustomQssHelper*> helpers;
    return helpers;
}

void restyleAll()
{
    const std::unordered_set<ZEVCustomQssHelper*> helpers = liveHelpers();
    for (ZEVCustomQssHelper* h : helpers)
        if (liveHelpers().count(h))
            h->cUpdateStyle();
}

} // namespace zev
