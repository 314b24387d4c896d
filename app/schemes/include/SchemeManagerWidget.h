#pragma once
// The scheme manager dialog, in its least form until scheme management
// lands: it keeps the camera's scheme names, read by its refresh.
#include <QStringList>

#include "ZEVCustomMainWindow.h"

class SchemeManagerWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    SchemeManagerWidget(int cameraId, int mode, QWidget* parent = nullptr);

    // Reloads the scheme list from the camera.
    void StartRefreshThread();
    QStringList GetSchemeNames() const { return m_names; }
    int RefreshCount() const { return m_refreshCount; }

signals:
    void SigCreateScheme();
    void SigSwitchScheme(bool bIsNeedEdit);
    void SigEditScheme();
    void SigUpdateRunInfo();
    void SigUpdateScheme();

private:
    const int m_cameraId;
    QStringList m_names;
    int m_refreshCount = 0;
};
