#include "RecordsDevice.h"

#include <QFile>
#include <algorithm>
#include <memory>

#include "OxaJson2UiXml.h"

#include "OxaLog.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZevTools.h"

namespace records {

TqLoControlInterface* CurrentControl()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}

QList<QPair<QString, int>> CameraEnum(TqLoControlInterface* control, const char* node, bool* ok)
{
    QList<QPair<QString, int>> entries;
    auto list = std::make_unique<ENUM_NAME_VALUE_LIST>();
    const bool answered = control && control->GetNodeEnumNameValue(node, list.get());
    if (ok)
        *ok = answered;
    if (!answered)
        return entries;
    const uint32_t count = std::min<uint32_t>(list->count, OXA_JSON2UIXML_MAX_ENTRIES);
    for (uint32_t i = 0; i < count; ++i)
        entries << qMakePair(TQRInterface::char2QString(list->names[i], OXA_JSON2UIXML_NAME_SIZE, "UTF-8"),
                             int(list->values[i]));
    return entries;
}

bool WriteWholeFile(const QString& path, const char* data, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LOTQR_LOG(oxalog::Error, "File point is null.");
        return false;
    }
    if ((size > 0 && file.write(data, size) != size) || !file.flush()) {
        LOTQR_LOG(oxalog::Error, "ferror error.");
        file.close();
        if (!file.remove())
            LOTQR_LOG(oxalog::Error, "remove file failed.");
        return false;
    }
    return true;
}

void DumpToUserData(const QString& fileName, const char* data, qint64 size)
{
    // The camera's name never leaves the user data folder.
    WriteWholeFile(TQRInterface::userDataPath() + QLatin1Char('/') + TQRInterface::safeFileName(fileName), data, size);
}

} // namespace records
