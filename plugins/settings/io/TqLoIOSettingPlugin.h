#pragma once
// The IO settings plugin object: the one IO settings page, made and deleted
// on the host's request, with every edit of the page passed to the host's
// callback.
#include <QObject>
#include <QPointer>

#include "TqLoIOSettingInterface.h"
#include "TqLoIOSettingWidget.h"

class TqLoIOSettingPlugin : public QObject, public TqLoIOSettingInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TqLoIOSettingInterface_iid)
    Q_INTERFACES(TqLoIOSettingInterface)
public:
    // Leaves the page to its parent or to DeleteWidget.
    ~TqLoIOSettingPlugin() override = default;

    void CreateWidget(QWidget* parent) override;
    QWidget* GetWidget() override;
    void SetLineInfoList(QList<IOLineInfo> lines) override;
    void SetOutputTypeItems(const QStringList& items, const QString& current) override;
    int GetOutputTypeIndex(int* pIndex) override;
    void SetSyncTimeInfo(QStringList range, QString value) override;
    void SetOption7(QStringList, QString) override {}
    void SetOption8(QStringList, QString) override {}
    void SetOption9(QStringList, QString) override {}
    void SetLineCount(int nLines) override;
    void SetNodeValueCallback(IONodeValueCallback fn, void* pUser) override;
    void DeleteWidget() override;
    void CancelTrigger() override;

public slots:
    void onSigSendNodeValue(ParamType enType, QString strNodeName, int nValue);

private:
    // Guarded: a page its Qt parent deleted is not reached.
    QPointer<TqLoIOSettingWidget> page;
    IONodeValueCallback nodeValueCallback = nullptr;
    void* callbackUser = nullptr;
};
