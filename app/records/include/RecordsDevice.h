#pragma once
// What the records threads share about the camera: the current camera's
// control object and the failure dumps they write for a later look.
#include <QString>

class TqLoControlInterface;

namespace records {

// The current camera's control object, looked up anew for every call; null
// without a registry or a camera.
TqLoControlInterface* CurrentControl();

// Writes `data` to `fileName` in the user data folder, whatever the name
// holds (it is reduced to one safe file name there). Failures are logged.
void DumpToUserData(const QString& fileName, const char* data, qint64 size);

} // namespace records
