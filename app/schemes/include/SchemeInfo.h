#pragma once
// A scheme of the camera's project list as the scheme pages show it, with
// its automatic switching. Both are registered meta types, so that they
// travel inside QVariant and through queued signals.
#include <QImage>
#include <QMetaType>
#include <QString>

// When the camera switches to a scheme by itself.
struct SCHEME_SWITCH_PARAMS {
    QString strSwitchLineCfg; // the I/O input line that switches to it
    QString strSwitchString;  // the communication string that switches to it
    QString strSwitchRetVal;  // what the camera answers after switching
    bool bSwitchCommFlag = false;
    bool bSwitchDiFlag = false;
};

struct SCHEME_INFO {
    QString strName;
    QString strCreateDateTime; // as the camera wrote it
    QString strBaseImageName;  // addresses the thumbnail; empty: none
    bool bHasBaseImage = false; // the camera reported a thumbnail
    QImage imgBaseThumbnail;    // null when none was read or it did not decode
    SCHEME_SWITCH_PARAMS stSwitchParams;
};

Q_DECLARE_METATYPE(SCHEME_SWITCH_PARAMS)
Q_DECLARE_METATYPE(SCHEME_INFO)

// Registers both under their own names; any number of calls.
void RegisterSchemeMetaTypes();
