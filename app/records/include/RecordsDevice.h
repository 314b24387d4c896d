#pragma once
// What the records threads share about the camera: the current camera's
// control object and the failure dumps they write for a later look.
#include <QList>
#include <QPair>
#include <QString>

class TqLoControlInterface;

namespace records {

// The current camera's control object, looked up anew for every call; null
// without a registry or a camera.
TqLoControlInterface* CurrentControl();

// The entries of an enumeration of the camera, in entry order, names with
// their values; ok tells whether the camera answered.
QList<QPair<QString, int>> CameraEnum(TqLoControlInterface* control, const char* node, bool* ok = nullptr);

// Writes `size` bytes to `path`, replacing what it held; a file that could
// not be written completely is removed. Failures are logged.
bool WriteWholeFile(const QString& path, const char* data, qint64 size);

// Writes `data` to `fileName` in the user data folder, whatever the name
// holds (it is reduced to one safe file name there). Failures are logged.
void DumpToUserData(const QString& fileName, const char* data, qint64 size);

} // namespace records
