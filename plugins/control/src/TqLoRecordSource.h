#pragma once
// What the recording tool needs from the control object whose frames it records.
#include <QMap>
#include <QString>

class TqLoRecordSource {
public:
    virtual ~TqLoRecordSource() = default;
    virtual int GetDeviceID() = 0;
    virtual QString GetDisplayName() = 0;
    // Module id to whether the module's results are drawn.
    virtual void GetModuleDrawEnableMap(QMap<int, bool>* out) = 0;
};
