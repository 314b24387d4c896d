#pragma once
// Watches one library widget for the events the library reacts to, so that
// widget classes need not forward them by hand.
#include <QObject>

#include <unordered_set>

class ZEVCustomQssHelper;

class ZevWidgetAgent : public QObject
{
    Q_OBJECT
public:
    ZevWidgetAgent(QWidget* widget, ZEVCustomQssHelper* helper);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZEVCustomQssHelper* m_helper;
};

namespace zev {
// Every library widget alive, for restyling after a new style description.
// A set that never shrinks its table: widgets come and go by the hundred with
// each panel, and a shrinking hash rehashed as they went.
std::unordered_set<ZEVCustomQssHelper*>& liveHelpers();
void restyleAll();
} // namespace zev
