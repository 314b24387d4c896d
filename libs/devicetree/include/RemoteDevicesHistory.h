#pragma once
// The cameras added by address, remembered in "RemoteDevices.xml" in the
// program data path: root "RemoteDevices", one "Device" element per camera
// (attributes "CurrentIP", "SerialNumber", "NetExport"), oldest first, at
// most 30; a new serial beyond that drops the root's first child element.
#include <QDomDocument>
#include <QObject>
#include <QString>
#include <cstdint>

#include "TqLoDeviceTreeExport.h"

struct RemoteDeviceEntry {
    uint32_t currentIp;   // the camera's address, first octet most significant
    uint32_t netExportIp; // the address of the PC adapter it answered through
    char serial[64];      // NUL-terminated
};

class TQLO_DEVICETREE_EXPORT RemoteDevicesHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxDevices = 30;

    RemoteDevicesHistory();
    ~RemoteDevicesHistory() override;

    // Reads the file; false (and an empty history) when it is missing, not
    // XML or has no root element.
    bool Load();
    // The entry's element updated in place, or a new one appended.
    bool AddOrUpdate(const RemoteDeviceEntry* entry);
    // Writes the whole file (replaced atomically); false when it cannot be
    // written, or when there is nothing to write (no file loaded, nothing added).
    bool Save();

    static QString FilePath();
    int Count() const { return m_count; }

private:
    QDomDocument m_document;
    int m_count = 0; // "Device" elements loaded and appended; never decreased
};
