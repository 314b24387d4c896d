#pragma once
// The tree that shows the selected camera's properties, one per row in three
// columns (label, value, action widget): only value cells may be copied and
// only they show selection and hover highlighting.
#include "TqLoDeviceTreeExport.h"
#include "ZEVCustomTreeWidget.h"

class TQLO_DEVICETREE_EXPORT TqLoDeviceInfoTree : public ZEVCustomTreeWidget
{
    Q_OBJECT
public:
    explicit TqLoDeviceInfoTree(QWidget* parent = nullptr);
    ~TqLoDeviceInfoTree() override;

    // A valid index in neither column 0 nor column 2.
    static bool isCopyableCell(const QModelIndex& index);

protected:
    bool isItemEnableCopy(const QModelIndex& index) const override;
};
