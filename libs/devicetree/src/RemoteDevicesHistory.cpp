#include "RemoteDevicesHistory.h"

#include <QFile>
#include <QSaveFile>

#include "ZevTools.h"

namespace {

const QString kFileName = QStringLiteral("RemoteDevices.xml");
const QString kRootTag = QStringLiteral("RemoteDevices");
const QString kDeviceTag = QStringLiteral("Device");
const QString kCurrentIp = QStringLiteral("CurrentIP");
const QString kSerialNumber = QStringLiteral("SerialNumber");
const QString kNetExport = QStringLiteral("NetExport");
constexpr int kIndent = 1;
// A history file far larger than 30 entries is not one of ours.
constexpr qint64 kMaxFileBytes = 4 << 20;

} // namespace

RemoteDevicesHistory::RemoteDevicesHistory() = default;
RemoteDevicesHistory::~RemoteDevicesHistory() = default;

QString RemoteDevicesHistory::FilePath()
{
    return TQRInterface::programDataPath() + QStringLiteral("/%1").arg(kFileName);
}

bool RemoteDevicesHistory::Load()
{
    // Whatever fails, the next camera starts the document afresh.
    m_document = QDomDocument();
    m_count = 0;
    QFile file(FilePath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return false;
    QDomDocument document;
    if (!document.setContent(&file))
        return false;
    const QDomElement root = document.documentElement();
    if (root.isNull())
        return false;
    // The declaration is written again as the one this writer's bytes fit:
    // Qt writes the file's own back in single quotes, so a value holding one
    // (version="1.'") made the saved file unreadable.
    const QDomNode first = document.firstChild();
    if (first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml"))
        document.replaceChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                                   QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                              first);
    int count = 0;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == kDeviceTag)
            ++count;
    }
    m_document = document;
    m_count = count;
    return true;
}

bool RemoteDevicesHistory::AddOrUpdate(const RemoteDeviceEntry* entry)
{
    if (entry == nullptr)
        return false;
    const QString currentIp = TQRInterface::numIP2StrIP(entry->currentIp);
    const QString netExport = TQRInterface::numIP2StrIP(entry->netExportIp);
    const QString serial = TQRInterface::uchar2QStringLocale(reinterpret_cast<const unsigned char*>(entry->serial),
                                                             int(sizeof entry->serial));
    if (m_document.isNull() || m_document.documentElement().isNull()) {
        const QDomElement root = m_document.createElement(kRootTag);
        if (root.isNull())
            return false;
        m_document.appendChild(root);
    }
    QDomElement root = m_document.documentElement();
    for (QDomElement e = root.firstChildElement(kDeviceTag); !e.isNull(); e = e.nextSiblingElement(kDeviceTag)) {
        if (e.attribute(kSerialNumber) == serial) {
            e.setAttribute(kCurrentIp, currentIp);
            e.setAttribute(kNetExport, netExport);
            return true;
        }
    }
    if (m_count >= kMaxDevices) {
        const QDomElement oldest = root.firstChildElement();
        if (!oldest.isNull())
            root.removeChild(oldest);
    }
    QDomElement device = m_document.createElement(kDeviceTag);
    if (device.isNull())
        return false;
    device.setAttribute(kCurrentIp, currentIp);
    device.setAttribute(kSerialNumber, serial);
    device.setAttribute(kNetExport, netExport);
    root.appendChild(device);
    ++m_count;
    return true;
}

bool RemoteDevicesHistory::Save()
{
    // Nothing loaded and nothing added: a file that could not be read is
    // left as it is rather than replaced by nothing.
    if (m_document.isNull())
        return false;
    const QByteArray bytes = m_document.toByteArray(kIndent);
    // Written beside the file and renamed over it: a crash mid-save leaves
    // the previous file whole.
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(bytes) == bytes.size() && file.flush() && file.commit();
}
