#include "TqLoDeviceInfoTree.h"

#include "TqLoDeviceInfoTreeDelegate.h"

namespace {
constexpr int kLabelColumn = 0;
constexpr int kActionColumn = 2;
} // namespace

TqLoDeviceInfoTree::TqLoDeviceInfoTree(QWidget* parent) : ZEVCustomTreeWidget(parent)
{
    setItemDelegate(new TqLoDeviceInfoTreeDelegate(this));
    setProperty("StyleSelector", QStringLiteral("DeviceInfoTree"));
}

TqLoDeviceInfoTree::~TqLoDeviceInfoTree() = default;

bool TqLoDeviceInfoTree::isCopyableCell(const QModelIndex& index)
{
    return index.isValid() && index.column() != kLabelColumn && index.column() != kActionColumn;
}

bool TqLoDeviceInfoTree::isItemEnableCopy(const QModelIndex& index) const
{
    return isCopyableCell(index);
}
