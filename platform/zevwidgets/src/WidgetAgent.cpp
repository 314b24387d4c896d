#include "WidgetAgent.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "ZEVCustomQssHelper.h"

namespace zev {

void restyleAll()
{
    // Restyling may make or delete widgets: each is restyled only while it
    // is still there, and only those there before the first.
    const QWidgetList all = QApplication::allWidgets();
    const std::vector<QPointer<QWidget>> widgets(all.begin(), all.end());
    for (const QPointer<QWidget>& widget : widgets)
        if (auto* helper = dynamic_cast<ZEVCustomQssHelper*>(widget.data()))
            helper->cUpdateStyle();
}

} // namespace zev
