#include "TqLoIOSettingPlugin.h"

void TqLoIOSettingPlugin::CreateWidget(QWidget* parent)
{
    if (page)
        return;
    page = new TqLoIOSettingWidget(parent);
    connect(page.data(), &TqLoIOSettingWidget::SigSendNodeValue, this, &TqLoIOSettingPlugin::onSigSendNodeValue);
}

QWidget* TqLoIOSettingPlugin::GetWidget()
{
    return page.data();
}

void TqLoIOSettingPlugin::SetLineInfoList(QList<IOLineInfo> lines)
{
    if (page)
        page->SetLineInfoList(std::move(lines));
}

void TqLoIOSettingPlugin::SetOutputTypeItems(const QStringList& items, const QString& current)
{
    if (page)
        page->SetOutputTypeItems(items, current);
}

int TqLoIOSettingPlugin::GetOutputTypeIndex(int* pIndex)
{
    const int index = page ? page->GetOutputTypeIndex() : 0;
    if (pIndex)
        *pIndex = index;
    return index;
}

void TqLoIOSettingPlugin::SetSyncTimeInfo(QStringList range, QString value)
{
    if (page)
        page->SetSyncTimeInfo(std::move(range), std::move(value));
}

void TqLoIOSettingPlugin::SetLineCount(int nLines)
{
    if (page)
        page->SetLineCount(nLines);
}

void TqLoIOSettingPlugin::SetNodeValueCallback(IONodeValueCallback fn, void* pUser)
{
    nodeValueCallback = fn;
    callbackUser = pUser;
}

void TqLoIOSettingPlugin::DeleteWidget()
{
    delete page.data();
    page.clear();
}

void TqLoIOSettingPlugin::CancelTrigger()
{
    if (page)
        page->EmitCancelTrigger();
}

void TqLoIOSettingPlugin::onSigSendNodeValue(ParamType enType, QString strNodeName, int nValue)
{
    if (nodeValueCallback)
        nodeValueCallback(enType, std::move(strNodeName), nValue, callbackUser);
}
