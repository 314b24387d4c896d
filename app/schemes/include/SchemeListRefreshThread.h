#pragma once
// Reads one camera's scheme list off the GUI thread. Each pass asks for the
// project list and the current scheme, compares the names with those it
// announced before, reads every scheme's base-image thumbnail and reports
// the outcome as signals, in this order: the schemes that vanished, then one
// create or update per listed scheme, then the current scheme's name. A
// start while a pass runs is ignored.
#include <QByteArray>
#include <QStringList>
#include <QVariant>

#include "LoadingThread.h"
#include "SchemeInfo.h"

class TqLoControlInterface;

class SchemeListRefreshThread : public LoadingThread
{
    Q_OBJECT
public:
    // Thumbnails above this size are refused rather than read.
    static constexpr int kMaxThumbnailBytes = 16 << 20;

    // cameraId -1: the current camera, looked up at every pass.
    explicit SchemeListRefreshThread(int cameraId, QObject* parent = nullptr);
    // Waits for a running pass.
    ~SchemeListRefreshThread() override;

signals:
    void SigCreateScheme(QVariant varSchemeInfo);
    void SigUpdateScheme(QVariant varSchemeInfo);
    void SigDelScheme(QString strSchemeName);
    void SigClearSchemeList();
    void SigSchemeListRefreshThreadEnd(QString strCurSchemeName);
    void SigClearAllScheme();

protected:
    void run() override;
    QString LoadingText() const override;

private:
    bool GetSchemeList(QByteArray* list);
    void ParseSchemeList(const QByteArray& list);
    void UpdateBaseImage(TqLoControlInterface* control, SCHEME_INFO* info);
    // Keeps a thumbnail that did not decode in the user data folder.
    void DumpImgData(const QString& schemeName, const QString& baseImageName, const QByteArray& bytes);

    const int m_cameraId;
    // Touched only by run.
    QString m_currentName;
    QStringList m_knownNames; // announced and not withdrawn, across passes
    QByteArray m_thumbnail;   // grows to the largest thumbnail met
};
