#include "WidgetAgent.h"

#include <QEvent>
#include <QWidget>

#include <utility>
#include <vector>

#include "ZEVCustomQssHelper.h"

ZevWidgetAgent& ZevWidgetAgent::instance()
{
    static ZevWidgetAgent agent;
    return agent;
}

void ZevWidgetAgent::watch(QWidget* widget, ZEVCustomQssHelper* helper)
{
    zev::liveHelpers()[widget] = helper;
    widget->installEventFilter(&instance());
}

void ZevWidgetAgent::forget(const QWidget* widget)
{
    zev::liveHelpers().erase(widget);
}

bool ZevWidgetAgent::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::LanguageChange)
        return false;
    const auto it = zev::liveHelpers().find(watched);
    if (it == zev::liveHelpers().end())
        return false;
    if (type == QEvent::Polish)
        it->second->cOnPolish();
    else
        it->second->cLanguageChange();
    return false;
}

namespace zev {

std::unordered_map<const QObject*, ZEVCustomQssHelper*>& liveHelpers()
{
    static std::unordered_map<const QObject*, ZEVCustomQssHelper*> helpers;
    return helpers;
}

void restyleAll()
{
    // Restyling may make or delete library widgets: each is restyled only
    // while it is still there.
    const std::vector<std::pair<const QObject*, ZEVCustomQssHelper*>> helpers(liveHelpers().begin(),
                                                                               liveHelpers().end());
    for (const auto& entry : helpers) {
        const auto it = liveHelpers().find(entry.first);
        if (it != liveHelpers().end() && it->second == entry.second)
            entry.second->cUpdateStyle();
    }
}

} // namespace zev
