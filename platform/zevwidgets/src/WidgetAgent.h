#pragma once
// Every library widget alive with its helper, for restyling them all after a
// new style description.
#include <QObject>

#include <unordered_map>

class ZEVCustomQssHelper;

namespace zev {
// A table that never shrinks: widgets come and go by the hundred with each
// panel, and a shrinking hash rehashed as they went.
std::unordered_map<const QObject*, ZEVCustomQssHelper*>& liveHelpers();
void restyleAll();
} // namespace zev
