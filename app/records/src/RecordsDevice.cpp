#include "RecordsDevice.h"

#include <QFile>

#include "OxaLog.h"
#include "TqLoControlManager.h"
#include "ZevTools.h"

namespace records {

TqLoControlInterface* CurrentControl()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}

void DumpToUserData(const QString& fileName, const char* data, qint64 size)
{
    // The camera's name never leaves the user data folder.
    QFile file(TQRInterface::userDataPath() + QLatin1Char('/') + TQRInterface::safeFileName(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LOTQR_LOG(oxalog::Error, "File point is null.");
        return;
    }
    if (file.write(data, size) != size || !file.flush()) {
        LOTQR_LOG(oxalog::Error, "ferror error.");
        file.close();
        if (!file.remove())
            LOTQR_LOG(oxalog::Error, "remove file failed.");
    }
}

} // namespace records
