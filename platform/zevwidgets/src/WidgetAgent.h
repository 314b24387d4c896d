#pragma once
// Watches the library widgets for the events the library reacts to, so that
// widget classes need not forward them by hand. One filter object serves every
// widget: a panel makes library widgets by the hundred, and an object of its
// own for each cost every one of them a child to make and to delete.
#include <QObject>

#include <unordered_map>

class ZEVCustomQssHelper;

class ZevWidgetAgent : public QObject
{
    Q_OBJECT
public:
    static void watch(QWidget* widget, ZEVCustomQssHelper* helper);
    // The widget's helper is going; the widget's later events are not its.
    static void forget(const QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZevWidgetAgent() = default;
    static ZevWidgetAgent& instance();
};

namespace zev {
// Every library widget alive with its helper, for the shared agent and for
// restyling after a new style description. A table that never shrinks:
// widgets come and go by the hundred with each panel, and a shrinking hash
// rehashed as they went.
std::unordered_map<const QObject*, ZEVCustomQssHelper*>& liveHelpers();
void restyleAll();
} // namespace zev
