#pragma once
// The IO settings plugin in its least form: an empty page the host shows as
// the camera settings dialog's "IO Setting"; the lines, options and callback
// it is given are not kept.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "TqLoIOSettingInterface.h"

class TqLoIOSetting : public QObject, public TqLoIOSettingInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TqLoIOSettingInterface_iid FILE "TqLoIOSetting.json")
    Q_INTERFACES(TqLoIOSettingInterface)
public:
    ~TqLoIOSetting() override;

    // Makes the page once; it belongs to the plugin, never to its parent.
    void CreateWidget(QWidget* parent) override;
    QWidget* GetWidget() override;
    void SetLineInfoList(QList<IOLineInfo> lines) override;
    void SetOutputTypeItems(const QStringList& items, const QString& current) override;
    int GetOutputTypeIndex(int* pIndex) override;
    void SetSyncTimeInfo(QStringList range, QString value) override;
    void SetOption7(QStringList range, QString value) override;
    void SetOption8(QStringList range, QString value) override;
    void SetOption9(QStringList range, QString value) override;
    void SetLineCount(int nLines) override;
    void SetNodeValueCallback(IONodeValueCallback fn, void* pUser) override;
    void DeleteWidget() override;
    void CancelTrigger() override;

private:
    QPointer<QWidget> m_widget;
};
