#pragma once
// The IO settings plugin: one page for the camera's digital IO. The plugin
// never talks to the camera; the host fills the page and receives every
// edit back through its callback.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class QWidget;

// Kind of device node an edit is for.
enum ParamType {
    PARAM_TYPE_ENUM = 0,    // entry value or list index
    PARAM_TYPE_INT = 1,     // the new integer value
    PARAM_TYPE_COMMAND = 2, // always 0; the command is executed
};

typedef void (*IONodeValueCallback)(ParamType enType, QString strNodeName, int nValue, void* pUser);

// One IO line as the host reads it from the camera.
struct IOLineInfo {
    QString strLineName;
    QString strLineMode;
    QMap<int, QString> mapLineModeEntries;
    QString strTriggerActivation; // empty: the line has none
    QMap<int, QString> mapTriggerActivationEntries;
    QString strDebouncerTime; // microseconds; empty: the line has none
    QStringList listDebouncerRange; // minimum, maximum, step
    QString strLineExtra; // polarity text of an output line
};

class TqLoIOSettingInterface {
public:
    virtual ~TqLoIOSettingInterface() = default;
    virtual void CreateWidget(QWidget* parent) = 0;
    virtual QWidget* GetWidget() = 0;
    virtual void SetLineInfoList(QList<IOLineInfo> lines) = 0;
    // An empty list hides the output type selector.
    virtual void SetOutputTypeItems(const QStringList& items, const QString& current) = 0;
    virtual int GetOutputTypeIndex(int* pIndex) = 0;
    virtual void SetSyncTimeInfo(QStringList range, QString value) = 0;
    // Slots 7 to 9 do nothing; they keep the places of the later operations.
    virtual void SetOption7(QStringList range, QString value) = 0;
    virtual void SetOption8(QStringList range, QString value) = 0;
    virtual void SetOption9(QStringList range, QString value) = 0;
    virtual void SetLineCount(int nLines) = 0;
    virtual void SetNodeValueCallback(IONodeValueCallback fn, void* pUser) = 0;
    virtual void DeleteWidget() = 0;
    virtual void CancelTrigger() = 0;
};

#define TqLoIOSettingInterface_iid "org.zevnautics.lotqr.TqLoIOSettingInterface"
Q_DECLARE_INTERFACE(TqLoIOSettingInterface, TqLoIOSettingInterface_iid)
