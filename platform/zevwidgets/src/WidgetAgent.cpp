#include "WidgetAgent.h"

#include <utility>
#include <vector>

#include "ZEVCustomQssHelper.h"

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
