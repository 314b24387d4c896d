#include "TqLoIOSetting.h"

TqLoIOSetting::~TqLoIOSetting()
{
    DeleteWidget();
}

void TqLoIOSetting::CreateWidget(QWidget* parent)
{
    if (!m_widget)
        m_widget = new QWidget(parent);
}

QWidget* TqLoIOSetting::GetWidget()
{
    return m_widget;
}

void TqLoIOSetting::DeleteWidget()
{
    delete m_widget;
}

int TqLoIOSetting::GetOutputTypeIndex(int* pIndex)
{
    if (pIndex)
        *pIndex = 0;
    return 0;
}

void TqLoIOSetting::SetLineInfoList(QList<IOLineInfo>) {}
void TqLoIOSetting::SetOutputTypeItems(const QStringList&, const QString&) {}
void TqLoIOSetting::SetSyncTimeInfo(QStringList, QString) {}
void TqLoIOSetting::SetOption7(QStringList, QString) {}
void TqLoIOSetting::SetOption8(QStringList, QString) {}
void TqLoIOSetting::SetOption9(QStringList, QString) {}
void TqLoIOSetting::SetLineCount(int) {}
void TqLoIOSetting::SetNodeValueCallback(IONodeValueCallback, void*) {}
void TqLoIOSetting::CancelTrigger() {}
