#pragma once
// The client's own settings in "LocalConfig.ini" in the program data
// folder: read once at start-up, kept in memory for the windows, written
// back when the object is destroyed at program exit.
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class QLocalCfg : public QObject {
    Q_OBJECT

public:
    // Multi-camera cell (first, second) to the name of the camera bound to it.
    using CameraBindMap = QMap<QPair<int, int>, QString>;

    // Created and loaded on first use; null when loading threw (the next call tries again).
    static QLocalCfg* GetInstance();
    // Destroys the instance, which writes the file.
    static void DestroyInstance();

    ~QLocalCfg() override;

    bool LoadConfig();

    QString GetAddCameraIP() const { return m_addCameraIp; }
    void SetAddCameraIP(const QString& ip) { m_addCameraIp = ip; }
    QStringList GetStayTopCameras() const { return m_stayTopCameras; }
    // true appends the serial unless listed; false removes its first occurrence.
    void SetStayTop(const QString& serialNumber, bool stayTop);
    // The stored folder, or the user data folder when none is stored.
    QString GetSaveImgPath() const;
    void SetSaveImgPath(const QString& path) { m_saveImgPath = path; }
    int GetConnectDelayTime() const { return m_connectDelayTime; }
    void SetConnectDelayTime(int milliseconds) { m_connectDelayTime = milliseconds; }
    bool IsRunMonitor() const { return m_runMonitor; }
    void SetRunMonitor(bool run) { m_runMonitor = run; }
    bool IsReconnect() const { return m_reconnect; }
    void SetReconnect(bool reconnect) { m_reconnect = reconnect; }
    bool IsMaxWindow() const { return m_maxWindow; }
    void SetMaxWindow(bool max) { m_maxWindow = max; }
    const CameraBindMap& GetCameraBindRender() const { return m_cameraBindRender; }
    void SetCameraBindRender(const CameraBindMap& bindings) { m_cameraBindRender = bindings; }

    // The text form "first,second,name;" per entry, in key order.
    static void ParseCameraBindRender(const QString& text, CameraBindMap& bindings);
    static QString FormatCameraBindRender(const CameraBindMap& bindings);
    // The text form "serial;" per serial.
    static QStringList ParseStayTopCameras(const QString& text);
    static QString FormatStayTopCameras(const QStringList& serials);

private:
    QLocalCfg();
    void SaveConfig() const;
    static QString FilePath();

    bool m_loaded = false; // only a loaded object writes the file back
    QString m_addCameraIp;
    QStringList m_stayTopCameras;
    QString m_saveImgPath;
    int m_connectDelayTime;
    bool m_runMonitor = false;
    bool m_reconnect = false;
    bool m_maxWindow = false;
    CameraBindMap m_cameraBindRender;
};
