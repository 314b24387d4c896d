#pragma once
// What the fake device control plugin (tests/support/fake) does when the
// registry asks it for control objects. A test scripts every new object
// here and watches creation and release.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

#include "lotqr/testsupport/FakeControl.h"

namespace lotqr::test {

// Application folders whose plugins folder holds a fake "TqLoControl":
// one with the right interface id, one with another id.
QString FakeControlAppDir();
QString WrongIdControlAppDir();

class FakeControlFactory {
public:
    static FakeControlFactory& Instance();

    // Runs on every new object before it is handed out.
    void SetScript(std::function<void(FakeControl&)> script);
    void SetCreateFails(bool fails);
    // Objects created and not yet released, in creation order.
    QList<FakeControl*> Live() const;
    int CreatedCount() const;
    int ReleasedCount() const;
    void Reset();

    // The fake plugin's image recording: the camera it records for (-2:
    // none; a stop of that camera or of -1 ends it), whether it is busy and
    // its counters (for every camera id asked), the folders it was given and
    // each StopSaveImage(camera, keepQueued) it was asked for.
    void SetSaveImageDeviceId(int deviceId);
    int SaveImageDeviceId() const;
    void SetSaveImageBusy(bool busy);
    bool SaveImageBusy() const;
    void SetSaveImageProgress(int converted, int received);
    QPair<int, int> SaveImageProgress() const;
    void SetSaveImagePath(const QString& folder);
    QStringList SaveImagePaths() const;
    QList<QPair<int, int>> SaveImageStops() const;
    void StopSaveImage(int deviceId, int keepQueued);

    // Used by the fake plugin.
    FakeControl* Create(int deviceId);
    void Release(TqLoControlInterface* control);

private:
    mutable std::mutex m_mutex;
    std::function<void(FakeControl&)> m_script;
    bool m_createFails = false;
    QList<FakeControl*> m_live;
    int m_created = 0;
    int m_released = 0;
    int m_saveImageDeviceId = -2;
    bool m_saveImageBusy = false;
    QPair<int, int> m_saveImageProgress{0, 0};
    QStringList m_saveImagePaths;
    QList<QPair<int, int>> m_saveImageStops;
};

} // namespace lotqr::test
