#include "lotqr/testsupport/FakeControl.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "OxaJson2UiXml.h"

namespace lotqr::test {
namespace {

template <typename T>
QString Describe(const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_arithmetic_v<T>)
        return QString::number(value);
    else if constexpr (std::is_same_v<T, QString>)
        return value;
    else if constexpr (std::is_pointer_v<T>)
        return value ? QStringLiteral("ptr") : QStringLiteral("null");
    else
        return QStringLiteral("...");
}

QString Describe(const char* value)
{
    return value ? QString::fromUtf8(value) : QStringLiteral("null");
}

template <typename... A>
QStringList Args(const A&... args)
{
    return QStringList{Describe(args)...};
}

// The camera's image-list document for one page of a query.
QByteArray StoredImagePage(const QList<FakeControl::StoredImage>& images, const TqLoControlInterface::ImageQuery& q)
{
    QJsonArray list;
    const int size = std::max(q.pageNumber, 1);
    const int first = std::max(q.page - 1, 0) * size;
    for (int i = first; i < images.size() && i < first + size; ++i)
        list.append(QJsonObject{{"strImageIndex", QString::number(i + 1)},
                                {"strImageName", images[i].name},
                                {"strImageDate", images[i].date},
                                {"strImageType", images[i].name.section(QLatin1Char('.'), -1)},
                                {"strImageRunStatus", images[i].runStatus}});
    return QJsonDocument(QJsonObject{{"TotleNum", QString::number(images.size())}, {"stImageParamList", list}})
        .toJson(QJsonDocument::Compact);
}

QString LogDate(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One page of the camera's logs for a query, as the camera's "LogJson".
QByteArray DeviceLogPage(const QList<FakeControl::DeviceLog>& logs, const TqLoControlInterface::LogQuery& q)
{
    constexpr int kAllTypes = 3;
    QJsonArray matching;
    for (int i = 0; i < logs.size(); ++i) {
        const QDateTime date = QDateTime::fromString(logs[i].date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if ((q.type != kAllTypes && q.type != logs[i].type) || date < q.start || date > q.end)
            continue;
        matching.append(QJsonObject{{"strLogIndex", QString::number(i + 1)},
                                    {"strLogDate", logs[i].date},
                                    {"nLogType", QString::number(logs[i].type)},
                                    {"strLogInfo", logs[i].info}});
    }
    const int size = std::max(q.pageNumber, 1);
    const int first = std::max(q.page - 1, 0) * size;
    QJsonArray page;
    for (int i = first; i < matching.size() && i < first + size; ++i)
        page.append(matching[i]);
    return QJsonDocument(QJsonObject{{"TotleNum", QString::number(matching.size())}, {"stLogParamList", page}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

void FakeControl::SetDeviceLogs(const QList<DeviceLog>& logs)
{
    QMutexLocker lock(&m_mutex);
    m_deviceLogs = logs;
}

void FakeControl::SetStoredImages(const QList<StoredImage>& images)
{
    QMutexLocker lock(&m_mutex);
    m_storedImages = images;
}

void FakeControl::SetTestImages(const QList<StoredImage>& images)
{
    QMutexLocker lock(&m_mutex);
    m_testImages = images;
}

QList<FakeControl::StoredImage> FakeControl::StoredImages() const
{
    QMutexLocker lock(&m_mutex);
    return m_storedImages;
}

QList<FakeControl::StoredImage> FakeControl::TestImages() const
{
    QMutexLocker lock(&m_mutex);
    return m_testImages;
}

void FakeControl::PutTestImage(const StoredImage& image)
{
    const int at = TestImageAt(image.name.toUtf8().constData());
    if (at >= 0)
        m_testImages[at] = image;
    else
        m_testImages.append(image);
}

bool FakeControl::Refuse(const QString& text)
{
    m_lastErrorCode = kDefaultFailure;
    m_lastErrorString = text;
    return false;
}

int FakeControl::TestImageAt(const char* name) const
{
    const QString wanted = QString::fromUtf8(name ? name : "");
    for (int i = 0; i < m_testImages.size(); ++i)
        if (m_testImages[i].name == wanted)
            return i;
    return -1;
}

FakeControl::FakeControl(int deviceIndex) : m_deviceIndex(deviceIndex) {}

FakeControl::~FakeControl() = default;

void FakeControl::SetModuleXml(const QString& moduleName, const QString& xml)
{
    QMutexLocker lock(&m_mutex);
    m_moduleXml[moduleName] = xml;
}

void FakeControl::SetNodeFeature(const QString& feature, const QString& implemented, const QString& available,
                                 const QString& locked)
{
    QMutexLocker lock(&m_mutex);
    m_featureNodes[feature] = FeatureNodes{implemented, available, locked};
}

void FakeControl::SetNodeAccessMode(const QString& node, int mode)
{
    QMutexLocker lock(&m_mutex);
    m_accessModes[node] = mode;
}

void FakeControl::SetIntNode(const QString& name, qint64 value, qint64 min, qint64 max, qint64 inc)
{
    QMutexLocker lock(&m_mutex);
    m_intNodes[name] = _OXA_STRUCT_INTVALUE_{value, max, min, inc};
}

void FakeControl::SetFloatNode(const QString& name, float value, float min, float max)
{
    QMutexLocker lock(&m_mutex);
    m_floatNodes[name] = _OXA_STRUCT_FLOATVALUE_{value, max, min};
}

void FakeControl::SetEnumNode(const QString& name, unsigned value, const QList<unsigned>& supported)
{
    QMutexLocker lock(&m_mutex);
    m_enumNodes[name] = EnumNode{value, supported};
}

void FakeControl::SetBoolNode(const QString& name, bool value)
{
    QMutexLocker lock(&m_mutex);
    m_boolNodes[name] = value;
}

void FakeControl::SetStringNode(const QString& name, const QString& value)
{
    QMutexLocker lock(&m_mutex);
    m_stringNodes[name] = value;
}

QVariant FakeControl::NodeValue(const QString& name) const
{
    QMutexLocker lock(&m_mutex);
    if (m_intNodes.contains(name))
        return QVariant::fromValue<qint64>(m_intNodes[name].nCurValue);
    if (m_floatNodes.contains(name))
        return m_floatNodes[name].fCurValue;
    if (m_enumNodes.contains(name))
        return m_enumNodes[name].value;
    if (m_boolNodes.contains(name))
        return m_boolNodes[name];
    if (m_stringNodes.contains(name))
        return m_stringNodes[name];
    return {};
}

void FakeControl::FailCall(const QString& operation, unsigned code, int times)
{
    QMutexLocker lock(&m_mutex);
    if (times == 0)
        m_failures.remove(operation);
    else
        m_failures[operation] = Failure{code, times};
}

void FakeControl::SetResult(const QString& operation, const QVariant& value)
{
    QMutexLocker lock(&m_mutex);
    m_results[operation] = value;
}

void FakeControl::SetCallHook(const QString& operation, std::function<void()> hook)
{
    QMutexLocker lock(&m_mutex);
    m_hooks[operation] = std::move(hook);
}

void FakeControl::SetModules(const QList<Module>& modules)
{
    QMutexLocker lock(&m_mutex);
    m_modules = modules;
}

void FakeControl::SetAbilities(int classfy, const QList<ModuleAbility>& abilities)
{
    QMutexLocker lock(&m_mutex);
    m_abilities[classfy] = abilities;
}

void FakeControl::SetClassfyModules(int classfy, const QList<Module>& modules)
{
    QMutexLocker lock(&m_mutex);
    m_classfyModules[classfy] = modules;
}

void FakeControl::SetFeatureTranslate(const QMap<QString, QStringList>& map)
{
    QMutexLocker lock(&m_mutex);
    m_featureTranslate = map;
}

void FakeControl::SetRuntimeInfo(const RuntimeInfo& info)
{
    QMutexLocker lock(&m_mutex);
    m_runtimeInfo = info;
}

void FakeControl::SetDeviceFile(const QString& operation, const QByteArray& bytes)
{
    QMutexLocker lock(&m_mutex);
    m_deviceFiles[operation] = bytes;
}

void FakeControl::SetThumbnail(const QString& name, const QByteArray& bytes)
{
    QMutexLocker lock(&m_mutex);
    m_thumbnails[name] = bytes;
}

void FakeControl::SetEnumEntries(const QString& name, const QList<QPair<QString, unsigned>>& entries)
{
    QMutexLocker lock(&m_mutex);
    m_enumEntries[name] = entries;
}

void FakeControl::SetDeviceSeries(int series)
{
    QMutexLocker lock(&m_mutex);
    m_deviceSeries = series;
}

QStringList FakeControl::CallLog() const
{
    QMutexLocker lock(&m_mutex);
    return m_callLog;
}

int FakeControl::CallCount(const QString& operation) const
{
    QMutexLocker lock(&m_mutex);
    const QString prefix = operation + QLatin1Char('(');
    int count = 0;
    for (const QString& entry : m_callLog)
        count += entry.startsWith(prefix) ? 1 : 0;
    return count;
}

void FakeControl::ClearCallLog()
{
    QMutexLocker lock(&m_mutex);
    m_callLog.clear();
}

void FakeControl::FireEvent(const char* eventName)
{
    EventCallback fn;
    void* user;
    {
        QMutexLocker lock(&m_mutex);
        fn = m_eventCallback;
        user = m_eventUser;
    }
    OXA_STRUCT_EVENT_INFO info{};
    std::strncpy(info.chEventName, eventName, sizeof info.chEventName - 1);
    if (fn)
        fn(&info, m_deviceIndex, user);
}

void FakeControl::FireException(unsigned msgType)
{
    ExceptionCallback fn;
    void* user;
    {
        QMutexLocker lock(&m_mutex);
        fn = m_exceptionCallback;
        user = m_exceptionUser;
    }
    if (fn)
        fn(msgType, m_deviceIndex, user);
}

void FakeControl::FireImage(const ImageFrame* frame, const void* result, const void* drawData)
{
    ImageCallback fn;
    void* user;
    {
        QMutexLocker lock(&m_mutex);
        fn = m_imageCallback;
        user = m_imageUser;
        if (!fn)
            return;
        m_imageCallsInFlight << QThread::currentThread();
    }
    fn(frame, result, drawData, user);
    QMutexLocker lock(&m_mutex);
    m_imageCallsInFlight.removeOne(QThread::currentThread());
    m_imageCallsDone.wakeAll();
}

bool FakeControl::Enter(const char* operation, const QStringList& args)
{
    const QString name = QString::fromLatin1(operation);
    std::function<void()> hook;
    {
        QMutexLocker lock(&m_mutex);
        m_callLog << name + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
        hook = m_hooks.value(name);
    }
    if (hook)
        hook();
    QMutexLocker lock(&m_mutex);
    auto failure = m_failures.find(name);
    if (failure == m_failures.end()) {
        m_lastErrorCode = 0;
        m_lastErrorString.clear();
        return true;
    }
    m_lastErrorCode = failure->code;
    m_lastErrorString = QStringLiteral("ErrorCode = %1.").arg(failure->code, 0, 16);
    if (failure->times > 0 && --failure->times == 0)
        m_failures.erase(failure);
    return false;
}

QVariant FakeControl::Result(const char* operation, const QVariant& fallback) const
{
    QMutexLocker lock(&m_mutex);
    return m_results.value(QString::fromLatin1(operation), fallback);
}

bool FakeControl::NodeFails(const char* name)
{
    QMutexLocker lock(&m_mutex);
    const QString node = QString::fromUtf8(name ? name : "");
    if (m_intNodes.contains(node) || m_floatNodes.contains(node) || m_enumNodes.contains(node) ||
        m_boolNodes.contains(node) || m_stringNodes.contains(node))
        return false;
    m_lastErrorCode = kDefaultFailure;
    m_lastErrorString = QStringLiteral("Unknown node %1").arg(node);
    return true;
}

TqLoControlInterface::Module* FakeControl::FindModule(QList<Module>& list, int id)
{
    for (Module& module : list) {
        if (module.id == id)
            return &module;
        if (Module* sub = FindModule(module.subModules, id))
            return sub;
    }
    return nullptr;
}

// Identity, errors, session

void FakeControl::SetDeviceInfo(const OXA_STRUCT_DEVICE_INFO* info)
{
    Enter("SetDeviceInfo", Args(info));
    if (!info)
        return;
    QMutexLocker lock(&m_mutex);
    m_deviceInfo = *info;
    m_deviceId = info->nDeviceID;
}

int FakeControl::GetDeviceInfo(void* out)
{
    Enter("GetDeviceInfo", Args(out));
    QMutexLocker lock(&m_mutex);
    if (out)
        std::memcpy(out, &m_deviceInfo.stCameraInfo, sizeof m_deviceInfo.stCameraInfo);
    return 0;
}

int FakeControl::GetDeviceID()
{
    QMutexLocker lock(&m_mutex);
    return m_deviceId;
}

QString FakeControl::GetSerialNumber()
{
    QMutexLocker lock(&m_mutex);
    return QString::fromLocal8Bit(m_deviceInfo.stCameraInfo.chSerialNumber);
}

QString FakeControl::GetDisplayName()
{
    QMutexLocker lock(&m_mutex);
    const OXA_STRUCT_CAMERA_INFO& camera = m_deviceInfo.stCameraInfo;
    const char* userName = camera.SpecialInfo.stVsInfo.chUserDefinedName;
    const QString name = QString::fromUtf8(userName[0] ? userName : camera.chModelName);
    return QStringLiteral("%1 (%2)").arg(name, QString::fromLocal8Bit(camera.chSerialNumber));
}

int FakeControl::GetDeviceSeries()
{
    QMutexLocker lock(&m_mutex);
    return m_deviceSeries;
}

QString FakeControl::GetLastErrorString()
{
    QMutexLocker lock(&m_mutex);
    return m_lastErrorString;
}

unsigned FakeControl::GetLastErrorCode()
{
    QMutexLocker lock(&m_mutex);
    return m_lastErrorCode;
}

bool FakeControl::Login(const char* user, const char* password)
{
    // The password is not logged: logs never carry secrets.
    if (!Enter("Login", Args(user)))
        return false;
    QMutexLocker lock(&m_mutex);
    m_loginPassword = QString::fromLocal8Bit(password ? password : "");
    return true;
}

bool FakeControl::Logout()
{
    if (!Enter("Logout"))
        return false;
    QMutexLocker lock(&m_mutex);
    m_grabbing = false;
    return true;
}

QString FakeControl::GetLoginPassword()
{
    QMutexLocker lock(&m_mutex);
    return m_loginPassword;
}

bool FakeControl::CheckLoginPassword(const char* password)
{
    QMutexLocker lock(&m_mutex);
    return password && m_loginPassword.toLocal8Bit() == QByteArray(password);
}

// Modules

bool FakeControl::IsValidModule(const Module& module)
{
    return module.id >= 0;
}

TqLoControlInterface::Module FakeControl::AddModule(const QString& moduleName, int preModuleId)
{
    if (!Enter("AddModule", Args(moduleName, preModuleId)))
        return Module();
    Module added;
    added.name = moduleName;
    added.id = Result("AddModule", 0).toInt();
    QMutexLocker lock(&m_mutex);
    for (const Module& module : m_modules)
        added.id = std::max(added.id, module.id + 1);
    m_modules.append(added);
    return added;
}

TqLoControlInterface::Module FakeControl::FindModuleByID(int id)
{
    Enter("FindModuleByID", Args(id));
    QMutexLocker lock(&m_mutex);
    const Module* found = FindModule(m_modules, id);
    return found ? *found : Module();
}

TqLoControlInterface::Module FakeControl::FindModuleByName(const QString& name)
{
    Enter("FindModuleByName", Args(name));
    QMutexLocker lock(&m_mutex);
    for (const Module& module : m_modules) {
        if (module.name == name)
            return module;
    }
    return Module();
}

bool FakeControl::DeleteModule(int id)
{
    if (!Enter("DeleteModule", Args(id)))
        return false;
    QMutexLocker lock(&m_mutex);
    Module removed;
    removed.id = id;
    m_modules.removeAll(removed);
    // Gone from the class lists too, sub-modules of a branch included.
    const std::function<void(QList<Module>&)> drop = [&](QList<Module>& modules) {
        modules.removeAll(removed);
        for (Module& module : modules)
            drop(module.subModules);
    };
    for (QList<Module>& modules : m_classfyModules)
        drop(modules);
    return true;
}

TqLoControlInterface::Module FakeControl::DuplicateModule(int id)
{
    if (!Enter("DuplicateModule", Args(id)))
        return Module();
    QMutexLocker lock(&m_mutex);
    const Module* source = FindModule(m_modules, id);
    if (!source)
        return Module();
    Module copy = *source;
    for (const Module& module : m_modules)
        copy.id = std::max(copy.id, module.id + 1);
    m_modules.append(copy);
    return copy;
}

bool FakeControl::SetModuleCustomName(int id, const char* name)
{
    if (!Enter("SetModuleCustomName", Args(id, name)))
        return false;
    QMutexLocker lock(&m_mutex);
    if (Module* module = FindModule(m_modules, id))
        module->customName = QString::fromUtf8(name ? name : "");
    return true;
}

bool FakeControl::SetModuleResultDrawEnable(const QMap<int, bool>& enable)
{
    if (!Enter("SetModuleResultDrawEnable", Args(enable.size())))
        return false;
    QMutexLocker lock(&m_mutex);
    for (auto it = enable.begin(); it != enable.end(); ++it) {
        if (Module* module = FindModule(m_modules, it.key()))
            module->resultDrawEnable = it.value() ? 1 : 0;
    }
    return true;
}

int FakeControl::SelectModuleByName(const QString& name)
{
    if (!Enter("SelectModuleByName", Args(name)))
        return -1;
    QMutexLocker lock(&m_mutex);
    for (const Module& module : m_modules) {
        if (module.name == name)
            return m_currentModuleId = module.id;
    }
    return -1;
}

bool FakeControl::SetCurrentModule(int id)
{
    if (!Enter("SetCurrentModule", Args(id)))
        return false;
    QMutexLocker lock(&m_mutex);
    m_currentModuleId = id;
    return true;
}

int FakeControl::GetCurrentModuleID()
{
    if (!Enter("GetCurrentModuleID"))
        return -1;
    QMutexLocker lock(&m_mutex);
    return m_currentModuleId;
}

#define FAKE_CLASSFY(N)                                                                                    \
    QList<TqLoControlInterface::ModuleAbility> FakeControl::GetClassfyAbilities##N()                     \
    {                                                                                                      \
        Enter("GetClassfyAbilities" #N);                                                                   \
        QMutexLocker lock(&m_mutex);                                                                       \
        return m_abilities.value(N);                                                                       \
    }                                                                                                      \
    QList<TqLoControlInterface::Module> FakeControl::GetClassfyModules##N()                              \
    {                                                                                                      \
        Enter("GetClassfyModules" #N);                                                                     \
        QMutexLocker lock(&m_mutex);                                                                       \
        return m_classfyModules.value(N);                                                                  \
    }
FAKE_CLASSFY(1)
FAKE_CLASSFY(2)
FAKE_CLASSFY(3)
FAKE_CLASSFY(4)
FAKE_CLASSFY(5)
#undef FAKE_CLASSFY

// Nodes

bool FakeControl::ReadNode(const char* operation, const char* name, bool hasOut,
                           const std::function<bool(const QString&)>& load)
{
    if (!Enter(operation, Args(name)) || NodeFails(name) || !hasOut)
        return false;
    QMutexLocker lock(&m_mutex);
    return load(QString::fromUtf8(name));
}

bool FakeControl::WriteNode(const char* operation, const char* name, const QString& shown,
                            const std::function<void(const QString&)>& store)
{
    if (!Enter(operation, Args(name, shown)) || !name)
        return false;
    QMutexLocker lock(&m_mutex);
    store(QString::fromUtf8(name));
    return true;
}

bool FakeControl::GetIntegerNodeValue(const char* name, _OXA_STRUCT_INTVALUE_* out, bool flag)
{
    return ReadNode("GetIntegerNodeValue", name, out, [&](const QString& node) {
        return m_intNodes.contains(node) && (*out = m_intNodes[node], true);
    });
}

bool FakeControl::SetIntegerNodeValue(const char* name, qint64 value)
{
    return WriteNode("SetIntegerNodeValue", name, Describe(value),
                     [&](const QString& node) { m_intNodes[node].nCurValue = value; });
}

bool FakeControl::GetFloatNodeValue(const char* name, _OXA_STRUCT_FLOATVALUE_* out, int flag)
{
    return ReadNode("GetFloatNodeValue", name, out, [&](const QString& node) {
        return m_floatNodes.contains(node) && (*out = m_floatNodes[node], true);
    });
}

bool FakeControl::SetFloatNodeValue(const char* name, float value)
{
    return WriteNode("SetFloatNodeValue", name, Describe(value),
                     [&](const QString& node) { m_floatNodes[node].fCurValue = value; });
}

bool FakeControl::GetEnumNodeValue(const char* name, _OXA_STRUCT_ENUMVALUE_* out, int flag)
{
    return ReadNode("GetEnumNodeValue", name, out, [&](const QString& node) {
        if (!m_enumNodes.contains(node))
            return false;
        const EnumNode& entry = m_enumNodes[node];
        *out = _OXA_STRUCT_ENUMVALUE_{};
        out->nCurValue = entry.value;
        for (unsigned value : entry.supported) {
            if (out->nSupportedNum == OXA_MAX_ENUM_ENTRIES)
                break;
            out->nSupportValue[out->nSupportedNum++] = value;
        }
        return true;
    });
}

bool FakeControl::SetEnumNodeValue(const char* name, unsigned value)
{
    return WriteNode("SetEnumNodeValue", name, Describe(value),
                     [&](const QString& node) { m_enumNodes[node].value = value; });
}

bool FakeControl::GetBoolNodeValue(const char* name, bool* out, int flag)
{
    return ReadNode("GetBoolNodeValue", name, out, [&](const QString& node) {
        return m_boolNodes.contains(node) && (*out = m_boolNodes[node], true);
    });
}

bool FakeControl::SetBoolNodeValue(const char* name, bool value)
{
    return WriteNode("SetBoolNodeValue", name, Describe(value),
                     [&](const QString& node) { m_boolNodes[node] = value; });
}

bool FakeControl::GetStringNodeValue(const char* name, QString* out, int* maxLength, bool flag)
{
    return ReadNode("GetStringNodeValue", name, out, [&](const QString& node) {
        if (!m_stringNodes.contains(node))
            return false;
        *out = m_stringNodes[node];
        if (maxLength)
            *maxLength = 255;
        return true;
    });
}

bool FakeControl::SetQStringNodeValue(const char* name, const QString& value)
{
    return WriteNode("SetQStringNodeValue", name, value, [&](const QString& node) { m_stringNodes[node] = value; });
}

bool FakeControl::SetStringNodeValue(const char* name, const char* value)
{
    const QString text = QString::fromUtf8(value ? value : "");
    return WriteNode("SetStringNodeValue", name, text, [&](const QString& node) { m_stringNodes[node] = text; });
}

// Run state and callbacks

bool FakeControl::StartGrabbing()
{
    if (!Enter("StartGrabbing"))
        return false;
    QMutexLocker lock(&m_mutex);
    m_grabbing = true;
    return true;
}

bool FakeControl::StopGrabbing()
{
    if (!Enter("StopGrabbing"))
        return false;
    QMutexLocker lock(&m_mutex);
    m_grabbing = false;
    return true;
}

bool FakeControl::GetStateFlag()
{
    QMutexLocker lock(&m_mutex);
    return m_grabbing;
}

bool FakeControl::GetRuntimeInfo(RuntimeInfo* out)
{
    if (!Enter("GetRuntimeInfo", Args(out)) || !out)
        return false;
    QMutexLocker lock(&m_mutex);
    *out = m_runtimeInfo;
    return true;
}

void FakeControl::SetImageCallback(ImageCallback fn, void* user)
{
    Enter("SetImageCallback", Args(fn != nullptr));
    QMutexLocker lock(&m_mutex);
    m_imageCallback = fn;
    m_imageUser = user;
    // As the control object does: no call of the old callback runs on another thread after this.
    while (std::any_of(m_imageCallsInFlight.cbegin(), m_imageCallsInFlight.cend(),
                       [](QThread* thread) { return thread != QThread::currentThread(); }))
        m_imageCallsDone.wait(&m_mutex);
}

bool FakeControl::SetExceptionCallback(ExceptionCallback fn, void* user)
{
    Enter("SetExceptionCallback", Args(fn != nullptr));
    QMutexLocker lock(&m_mutex);
    m_exceptionCallback = fn;
    m_exceptionUser = user;
    return true;
}

bool FakeControl::SetEventCallback(EventCallback fn, void* user)
{
    Enter("SetEventCallback", Args(fn != nullptr));
    QMutexLocker lock(&m_mutex);
    m_eventCallback = fn;
    m_eventUser = user;
    return true;
}

bool FakeControl::GetFeatureTranslate(QMap<QString, QStringList>* out)
{
    if (!Enter("GetFeatureTranslate", Args(out)) || !out)
        return false;
    QMutexLocker lock(&m_mutex);
    *out = m_featureTranslate;
    return true;
}

int FakeControl::LocalUpgrade(const char* filePath)
{
    return Enter("LocalUpgrade", Args(filePath)) ? 0 : static_cast<int>(GetLastErrorCode());
}

int FakeControl::GetUpgradeProgress(unsigned* percent)
{
    if (!Enter("GetUpgradeProgress", Args(percent)))
        return static_cast<int>(GetLastErrorCode());
    if (percent)
        *percent = Result("GetUpgradeProgress", 100).toUInt();
    return 0;
}

// Everything else only logs, may fail as scripted and returns its scripted
// result (an empty text or 0 unless set).

bool FakeControl::SetDeviceUserID(const char* name)
{
    return Enter("SetDeviceUserID", Args(name));
}

QString FakeControl::GetErrorDescription(unsigned code)
{
    return Enter("GetErrorDescription", Args(code)) ? Result("GetErrorDescription").toString() : QString();
}

bool FakeControl::ForceIP(unsigned ip, unsigned mask, unsigned gateway)
{
    return Enter("ForceIP", Args(ip, mask, gateway));
}

bool FakeControl::ForceIPType(unsigned type)
{
    return Enter("ForceIPType", Args(type));
}

bool FakeControl::ResetPassword(const char* keyFilePath)
{
    return Enter("ResetPassword", Args(keyFilePath));
}

bool FakeControl::RefreshModuleList()
{
    return Enter("RefreshModuleList");
}

QString FakeControl::GetModuleXml(const QString& moduleName)
{
    if (!Enter("GetModuleXml", Args(moduleName)))
        return {};
    QMutexLocker lock(&m_mutex);
    const auto it = m_moduleXml.constFind(moduleName);
    if (it != m_moduleXml.constEnd())
        return *it;
    return m_results.value(QStringLiteral("GetModuleXml")).toString();
}

bool FakeControl::CheckBaseImageExist()
{
    return Enter("CheckBaseImageExist");
}

bool FakeControl::SetCurrentImageAsBaseImage()
{
    return Enter("SetCurrentImageAsBaseImage");
}

bool FakeControl::WriteBaseImage(const char* name, const void* data, int size)
{
    return Enter("WriteBaseImage", Args(name, data, size));
}

bool FakeControl::ImportSavedImageAsBaseImage(const char* name)
{
    return Enter("ImportSavedImageAsBaseImage", Args(name));
}

QString FakeControl::GetImageMask()
{
    return Enter("GetImageMask") ? Result("GetImageMask").toString() : QString();
}

QString FakeControl::GetModuleRoi()
{
    return Enter("GetModuleRoi") ? Result("GetModuleRoi").toString() : QString();
}

bool FakeControl::SetModuleRoi(const QString& json)
{
    return Enter("SetModuleRoi", Args(json));
}

QString FakeControl::GetModelRoi()
{
    return Enter("GetModelRoi") ? Result("GetModelRoi").toString() : QString();
}

bool FakeControl::SetModelRoi(const QString& json)
{
    return Enter("SetModelRoi", Args(json));
}

bool FakeControl::ImportDlModel(const QString& localPath)
{
    return Enter("ImportDlModel", Args(localPath));
}

bool FakeControl::ExportDlModel(const QString& deviceName, const QString& localPath)
{
    return Enter("ExportDlModel", Args(deviceName, localPath));
}

QString FakeControl::GetModelMng()
{
    return Enter("GetModelMng") ? Result("GetModelMng").toString() : QString();
}

QString FakeControl::GetHistJson()
{
    return Enter("GetHistJson") ? Result("GetHistJson").toString() : QString();
}

QString FakeControl::GetEdgePointJson()
{
    return Enter("GetEdgePointJson") ? Result("GetEdgePointJson").toString() : QString();
}

int FakeControl::GetModelImageSize()
{
    return Enter("GetModelImageSize") ? Result("GetModelImageSize", 0).toInt() : 0;
}

bool FakeControl::ReadModelImage(void* buffer, int size)
{
    if (!Enter("ReadModelImage", Args(buffer, size)))
        return false;
    // A scripted QByteArray result is the picture's bytes.
    const QByteArray bytes = Result("ReadModelImage").toByteArray();
    if (buffer && size > 0)
        std::memcpy(buffer, bytes.constData(), size_t(qMin(size, int(bytes.size()))));
    return true;
}

bool FakeControl::UploadTrainImage(const QString& localPath)
{
    return Enter("UploadTrainImage", Args(localPath));
}

bool FakeControl::GetTrainImage(const QString& name, QImage* out)
{
    if (!Enter("GetTrainImage", Args(name, out)))
        return false;
    const QVariant image = Result("GetTrainImage");
    if (out && image.canConvert<QImage>())
        *out = image.value<QImage>();
    return true;
}

QString FakeControl::GetAlgoPrivate()
{
    return Enter("GetAlgoPrivate") ? Result("GetAlgoPrivate").toString() : QString();
}

bool FakeControl::ImportTrainImage(bool typeFlag, bool fromLocalFile, const QString& path)
{
    return Enter("ImportTrainImage", Args(typeFlag, fromLocalFile, path));
}

bool FakeControl::GetTrainImageUtf8(const QString& name, QImage* out)
{
    if (!Enter("GetTrainImageUtf8", Args(name, out)))
        return false;
    const QVariant image = Result("GetTrainImageUtf8");
    if (out && image.canConvert<QImage>())
        *out = image.value<QImage>();
    return true;
}

bool FakeControl::RunExternImage(const QString& imageName)
{
    return Enter("RunExternImage", Args(imageName));
}

bool FakeControl::DeleteAnomalyTrainImage(const QString& name)
{
    return Enter("DeleteAnomalyTrainImage", Args(name));
}

bool FakeControl::SetAnomalyDelTrainImgType(bool flag)
{
    return Enter("SetAnomalyDelTrainImgType", Args(flag));
}

bool FakeControl::DeleteAnomalyModel(const QString& name)
{
    return Enter("DeleteAnomalyModel", Args(name));
}

QString FakeControl::GetAlgoPrivateA()
{
    return Enter("GetAlgoPrivateA") ? Result("GetAlgoPrivateA").toString() : QString();
}

bool FakeControl::SetAlgoPrivate(const QString& json)
{
    return Enter("SetAlgoPrivate", Args(json));
}

QString FakeControl::GetAlgoPrivateB()
{
    return Enter("GetAlgoPrivateB") ? Result("GetAlgoPrivateB").toString() : QString();
}

bool FakeControl::SetAlgoPrivateA(const QString& json)
{
    return Enter("SetAlgoPrivateA", Args(json));
}

QString FakeControl::GetScriptFile()
{
    return Enter("GetScriptFile") ? Result("GetScriptFile").toString() : QString();
}

bool FakeControl::SetScriptFile(const QString& text)
{
    return Enter("SetScriptFile", Args(text));
}

bool FakeControl::GetFileAccessProgress(qint64* total, qint64* current)
{
    if (!Enter("GetFileAccessProgress", Args(total, current)))
        return false;
    const QVariantList amounts = Result("GetFileAccessProgress").toList();
    if (amounts.size() == 2 && total && current) {
        *total = amounts[0].toLongLong();
        *current = amounts[1].toLongLong();
    }
    return true;
}

bool FakeControl::GetPushInfo(int* type, int* state, qint64* rate)
{
    if (!Enter("GetPushInfo", Args(type, state, rate)) || !type || !state || !rate)
        return false;
    // The push features as scripted integer nodes; unscripted ones read 0.
    QMutexLocker lock(&m_mutex);
    *type = static_cast<int>(m_intNodes.value(QStringLiteral("LoPushType")).nCurValue);
    *state = static_cast<int>(m_intNodes.value(QStringLiteral("LoPushState")).nCurValue);
    *rate = m_intNodes.value(QStringLiteral("LoPushRate")).nCurValue;
    return true;
}

bool FakeControl::InvalidateNodes()
{
    return Enter("InvalidateNodes");
}

bool FakeControl::SetCommandNodeValue(const char* name)
{
    return Enter("SetCommandNodeValue", Args(name));
}

bool FakeControl::SetNodeValue(const char* name, unsigned type, void* value)
{
    return Enter("SetNodeValue", Args(name, type, value));
}

bool FakeControl::GetNodeValue(const char* name, void* value, unsigned size)
{
    return Enter("GetNodeValue", Args(name, value, size));
}

bool FakeControl::GetValueFromReg(qint64 address, void* buffer, qint64 length)
{
    return Enter("GetValueFromReg", Args(address, buffer, length));
}

bool FakeControl::SetValueFromReg(qint64 address, const void* buffer, qint64 length)
{
    return Enter("SetValueFromReg", Args(address, buffer, length));
}

bool FakeControl::GetNodeAccessMode(const char* name, int* mode)
{
    if (!Enter("GetNodeAccessMode", Args(name, mode)) || !mode)
        return false;
    QMutexLocker lock(&m_mutex);
    const auto it = m_accessModes.constFind(QString::fromUtf8(name ? name : ""));
    if (it == m_accessModes.constEnd()) {
        m_lastErrorCode = kDefaultFailure;
        m_lastErrorString = QStringLiteral("No access mode scripted for %1").arg(QString::fromUtf8(name ? name : ""));
        return false;
    }
    *mode = *it;
    return true;
}

bool FakeControl::GetNodeFeature(const char* name, NODE_FEATURE* out)
{
    if (!Enter("GetNodeFeature", Args(name, out)) || !out)
        return false;
    QMutexLocker lock(&m_mutex);
    const QString feature = QString::fromUtf8(name ? name : "");
    const auto it = m_featureNodes.constFind(feature);
    if (it == m_featureNodes.constEnd()) {
        m_lastErrorCode = kDefaultFailure;
        m_lastErrorString = QStringLiteral("Unknown feature %1").arg(feature);
        return false;
    }
    std::memset(out, 0, sizeof *out);
    const auto put = [](char* field, size_t size, const QString& text) {
        const QByteArray bytes = text.toUtf8().left(int(size) - 1);
        std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    };
    put(out->name, sizeof out->name, feature);
    put(out->implementedNode, sizeof out->implementedNode, it->implemented);
    put(out->availableNode, sizeof out->availableNode, it->available);
    put(out->lockedNode, sizeof out->lockedNode, it->locked);
    return true;
}

bool FakeControl::GetNodeEnumNameValue(const char* name, ENUM_NAME_VALUE_LIST* out)
{
    if (!Enter("GetNodeEnumNameValue", Args(name, out)) || !out || !name)
        return false;
    QMutexLocker lock(&m_mutex);
    // An unscripted node succeeds and leaves the caller's record as it was.
    const auto entries = m_enumEntries.constFind(QString::fromUtf8(name));
    if (entries == m_enumEntries.constEnd())
        return true;
    std::memset(out, 0, sizeof *out);
    for (const auto& entry : *entries) {
        if (out->count == OXA_JSON2UIXML_MAX_ENTRIES)
            break;
        const QByteArray text = entry.first.toUtf8().left(OXA_JSON2UIXML_NAME_SIZE - 1);
        std::memcpy(out->names[out->count], text.constData(), size_t(text.size()));
        out->values[out->count++] = entry.second;
    }
    return true;
}

bool FakeControl::GetProjectList(void** buffer, int* length)
{
    if (!Enter("GetProjectList", Args(buffer, length)) || !buffer || !length)
        return false;
    QMutexLocker lock(&m_mutex);
    QByteArray& kept = m_handedFiles[QStringLiteral("GetProjectList")];
    kept = m_deviceFiles.value(QStringLiteral("GetProjectList"));
    *buffer = kept.data();
    *length = kept.size();
    return true;
}

QString FakeControl::GetCurrentSolutionName()
{
    return Enter("GetCurrentSolutionName") ? Result("GetCurrentSolutionName").toString() : QString();
}

bool FakeControl::CreateProject()
{
    return Enter("CreateProject");
}

bool FakeControl::SaveProject(const char* name, bool* flag)
{
    return Enter("SaveProject", Args(name, flag));
}

bool FakeControl::DeleteProject(const char* name)
{
    return Enter("DeleteProject", Args(name));
}

bool FakeControl::LoadProject(const char* name)
{
    return Enter("LoadProject", Args(name));
}

bool FakeControl::GetDISwitchSrcList(void** buffer, int* length)
{
    if (!Enter("GetDISwitchSrcList", Args(buffer, length)) || !buffer || !length)
        return false;
    QMutexLocker lock(&m_mutex);
    QByteArray& kept = m_handedFiles[QStringLiteral("GetDISwitchSrcList")];
    kept = m_deviceFiles.value(QStringLiteral("GetDISwitchSrcList"));
    *buffer = kept.data();
    *length = kept.size();
    return true;
}

bool FakeControl::UpdateModuleList()
{
    return Enter("UpdateModuleList");
}

bool FakeControl::CopyProject(const char* source, const char* target)
{
    return Enter("CopyProject", Args(source, target));
}

bool FakeControl::RenameProject(const char* source, const char* target)
{
    return Enter("RenameProject", Args(source, target));
}

bool FakeControl::SaveProjectAs(const char* target)
{
    return Enter("SaveProjectAs", Args(target));
}

bool FakeControl::ImportSolution(const QString& localPath)
{
    return Enter("ImportSolution", Args(localPath));
}

int FakeControl::GetSolutionFileSize(const char* name)
{
    return Enter("GetSolutionFileSize", Args(name)) ? Result("GetSolutionFileSize", 0).toInt() : 0;
}

bool FakeControl::ExportSolution(const char* name, const QString& localPath, int size)
{
    return Enter("ExportSolution", Args(name, localPath, size));
}

bool FakeControl::SwitchSolutionParam(const char* name)
{
    return Enter("SwitchSolutionParam", Args(name));
}

int FakeControl::GetBaseThumbnailSize(const char* name)
{
    if (!Enter("GetBaseThumbnailSize", Args(name)))
        return 0;
    QMutexLocker lock(&m_mutex);
    const QVariant scripted = m_results.value(QStringLiteral("GetBaseThumbnailSize"));
    return scripted.isValid() ? scripted.toInt() : m_thumbnails.value(QString::fromUtf8(name ? name : "")).size();
}

bool FakeControl::ReadBaseThumbnail(const char* name, void* buffer, int size)
{
    if (!Enter("ReadBaseThumbnail", Args(name, buffer, size)) || !buffer || size < 0)
        return false;
    QMutexLocker lock(&m_mutex);
    const QByteArray bytes = m_thumbnails.value(QString::fromUtf8(name ? name : ""));
    std::memcpy(buffer, bytes.constData(), size_t(std::min(size, int(bytes.size()))));
    return true;
}

bool FakeControl::SetImageJpegMode(bool jpeg, float maxDisplayFps)
{
    return Enter("SetImageJpegMode", Args(jpeg, maxDisplayFps));
}

bool FakeControl::IsContinuousRunning()
{
    return Enter("IsContinuousRunning");
}

bool FakeControl::StartContinuousRun()
{
    return Enter("StartContinuousRun");
}

bool FakeControl::RunOnce()
{
    return Enter("RunOnce");
}

bool FakeControl::StopRun()
{
    return Enter("StopRun");
}

bool FakeControl::RunTestImageOnce()
{
    return Enter("RunTestImageOnce");
}

bool FakeControl::StopAcquisition()
{
    return Enter("StopAcquisition");
}

bool FakeControl::PauseGrabbing()
{
    return Enter("PauseGrabbing");
}

bool FakeControl::RecoverGrabbing()
{
    return Enter("RecoverGrabbing");
}

bool FakeControl::RunSingleModule()
{
    return Enter("RunSingleModule");
}

bool FakeControl::RunBaseImageMode()
{
    return Enter("RunBaseImageMode");
}

bool FakeControl::IsBaseImageRunning()
{
    return Enter("IsBaseImageRunning");
}

bool FakeControl::RefreshRender(bool force)
{
    return Enter("RefreshRender", Args(force));
}

void FakeControl::ClearRender()
{
    Enter("ClearRender");
}

bool FakeControl::StartSaveImage()
{
    return Enter("StartSaveImage");
}

bool FakeControl::ResetRunCount()
{
    return Enter("ResetRunCount");
}

bool FakeControl::QueryDeviceLog(const LogQuery* query, void** buffer, int* length)
{
    const QStringList args = query ? Args(LogDate(query->start), LogDate(query->end), query->type, query->page,
                                          query->pageNumber)
                                   : Args(query);
    if (!Enter("QueryDeviceLog", args) || !query || !buffer || !length)
        return false;
    QMutexLocker lock(&m_mutex);
    const QString key = QStringLiteral("QueryDeviceLog");
    QByteArray& kept = m_handedFiles[key];
    kept = m_deviceFiles.value(key);
    if (kept.isEmpty())
        kept = DeviceLogPage(m_deviceLogs, *query);
    *buffer = kept.data();
    *length = kept.size();
    return true;
}

bool FakeControl::GetAllDeviceLog(void** buffer, int* length)
{
    if (!Enter("GetAllDeviceLog", Args(buffer, length)) || !buffer || !length)
        return false;
    QMutexLocker lock(&m_mutex);
    QByteArray& kept = m_handedFiles[QStringLiteral("GetAllDeviceLog")];
    kept = m_deviceFiles.value(QStringLiteral("GetAllDeviceLog"));
    *buffer = kept.data();
    *length = kept.size();
    return true;
}

bool FakeControl::PrepareAllDeviceLog(const LogRange* range)
{
    return Enter("PrepareAllDeviceLog", range ? Args(LogDate(range->start), LogDate(range->end)) : Args(range));
}

bool FakeControl::QuerySaveImage(const ImageQuery* query, void** buffer, int* length)
{
    if (!Enter("QuerySaveImage", Args(query ? query->page : 0, query ? query->pageNumber : 0)) || !query || !buffer
        || !length)
        return false;
    QMutexLocker lock(&m_mutex);
    const QString key = QStringLiteral("QuerySaveImage");
    QByteArray& kept = m_handedFiles[key];
    kept = m_deviceFiles.value(key);
    if (kept.isEmpty())
        kept = StoredImagePage(m_storedImages, *query);
    *buffer = kept.data();
    *length = kept.size();
    return true;
}

bool FakeControl::ReadSaveImage(const char* name, void* buffer, int size, unsigned* length)
{
    if (!Enter("ReadSaveImage", Args(name, size)) || !name || !length)
        return false;
    QMutexLocker lock(&m_mutex);
    for (const StoredImage& image : m_storedImages) {
        if (image.name != QString::fromUtf8(name))
            continue;
        *length = unsigned(image.bytes.size());
        if (buffer && size >= image.bytes.size())
            std::memcpy(buffer, image.bytes.constData(), size_t(image.bytes.size()));
        return true;
    }
    *length = 0;
    return true;
}

bool FakeControl::DeleteSaveImage(const char* name)
{
    if (!Enter("DeleteSaveImage", Args(name)))
        return false;
    QMutexLocker lock(&m_mutex);
    const QString wanted = QString::fromUtf8(name ? name : "");
    for (int i = 0; i < m_storedImages.size(); ++i) {
        if (m_storedImages[i].name == wanted) {
            m_storedImages.removeAt(i);
            return true;
        }
    }
    return Refuse(QStringLiteral("No stored image %1").arg(wanted));
}

bool FakeControl::QueryTestImage(const ImageQuery* query, void** buffer, int* length)
{
    if (!Enter("QueryTestImage", Args(query, buffer, length)) || !query || !buffer || !length)
        return false;
    QMutexLocker lock(&m_mutex);
    QByteArray& kept = m_handedFiles[QStringLiteral("QueryTestImage")];
    kept = StoredImagePage(m_testImages, *query);
    *buffer = kept.data();
    *length = kept.size();
    return true;
}

bool FakeControl::ReadTestImage(const char* name, void* buffer, int size, unsigned* length)
{
    if (!Enter("ReadTestImage", Args(name, buffer, size, length)) || !length)
        return false;
    QMutexLocker lock(&m_mutex);
    const int at = TestImageAt(name);
    if (at < 0)
        return Refuse(QStringLiteral("No test image %1").arg(QString::fromUtf8(name ? name : "")));
    const QByteArray& bytes = m_testImages[at].bytes;
    const QVariant claimed = m_results.value(QStringLiteral("ReadTestImage"));
    *length = claimed.isValid() ? claimed.toUInt() : unsigned(bytes.size());
    if (buffer && size >= bytes.size())
        std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    return true;
}

bool FakeControl::DeleteTestImage(const char* name)
{
    if (!Enter("DeleteTestImage", Args(name)))
        return false;
    QMutexLocker lock(&m_mutex);
    const int at = TestImageAt(name);
    if (at < 0)
        return Refuse(QStringLiteral("No test image %1").arg(QString::fromUtf8(name ? name : "")));
    m_testImages.removeAt(at);
    return true;
}

bool FakeControl::CleanAllTestImages()
{
    if (!Enter("CleanAllTestImages"))
        return false;
    QMutexLocker lock(&m_mutex);
    m_testImages.clear();
    return true;
}

bool FakeControl::ChangePassword(const char* oldPassword, const char* newPassword)
{
    return Enter("ChangePassword");
}

bool FakeControl::ResetDevice(const char* password)
{
    return Enter("ResetDevice");
}

bool FakeControl::RebootDevice()
{
    return Enter("RebootDevice");
}

bool FakeControl::ImportDevGlobalConfig(const QString& localPath)
{
    return Enter("ImportDevGlobalConfig", Args(localPath));
}

bool FakeControl::ExportDevGlobalConfig(const char* name, const QString& localPath)
{
    return Enter("ExportDevGlobalConfig", Args(name, localPath));
}

bool FakeControl::GetSubscribeSource(QJsonObject* out)
{
    return Enter("GetSubscribeSource", Args(out));
}

bool FakeControl::getOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows)
{
    if (!Enter("getOperatorExitedEditList", Args(moduleId, mode, rows)))
        return false;
    // A scripted (or written) QVariantMap: "mode" and "rows" (string lists).
    const QVariantMap list = Result("getOperatorExitedEditList").toMap();
    if (mode)
        *mode = list.value(QStringLiteral("mode")).toInt();
    if (rows)
        for (const QVariant& row : list.value(QStringLiteral("rows")).toList())
            rows->append(row.toStringList());
    return !list.value(QStringLiteral("rows")).toList().isEmpty();
}

bool FakeControl::setOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows)
{
    if (!Enter("setOperatorExitedEditList",
               Args(moduleId, mode ? *mode : -1, rows ? QString::number(rows->size()) : QStringLiteral("null"))))
        return false;
    QVariantList written;
    for (const QStringList& row : rows ? *rows : QVector<QStringList>())
        written << row;
    SetResult("getOperatorExitedEditList",
              QVariantMap{{QStringLiteral("mode"), mode ? *mode : 0}, {QStringLiteral("rows"), written}});
    return true;
}

bool FakeControl::getFormatEditList(FormatEditList* out)
{
    if (!Enter("getFormatEditList", Args(out)) || !out)
        return false;
    QMutexLocker lock(&m_mutex);
    for (auto it = m_formatList.params.cbegin(); it != m_formatList.params.cend(); ++it)
        out->params.insert(it.key(), it.value());
    for (auto it = m_formatList.arrayParams.cbegin(); it != m_formatList.arrayParams.cend(); ++it)
        out->arrayParams.insert(it.key(), it.value());
    // A document without entries reads as a failure, as the camera's does.
    return !m_formatList.params.isEmpty() || !m_formatList.arrayParams.isEmpty();
}

bool FakeControl::setFormatEditList(const FormatEditList* list)
{
    if (!Enter("setFormatEditList", Args(list)) || !list)
        return false;
    QMutexLocker lock(&m_mutex);
    m_formatList = *list;
    return true;
}

void FakeControl::SetFormatList(const FormatEditList& list)
{
    QMutexLocker lock(&m_mutex);
    m_formatList = list;
}

TqLoControlInterface::FormatEditList FakeControl::FormatList() const
{
    QMutexLocker lock(&m_mutex);
    return m_formatList;
}

bool FakeControl::GetModuleBoolNodeValue(const QString& module, const QString& node, bool* out)
{
    if (!Enter("GetModuleBoolNodeValue", Args(module, node, out)) || !out)
        return false;
    QMutexLocker lock(&m_mutex);
    const QString name = ModuleNodeName(module, node);
    return m_boolNodes.contains(name) && (*out = m_boolNodes[name], true);
}

bool FakeControl::SetModuleBoolNodeValue(const QString& module, const QString& node, const bool& value)
{
    if (!Enter("SetModuleBoolNodeValue", Args(module, node, value)))
        return false;
    QMutexLocker lock(&m_mutex);
    m_boolNodes[ModuleNodeName(module, node)] = value;
    return true;
}

bool FakeControl::GetModuleEnumNodeValue(const QString& module, const QString& node, _OXA_STRUCT_ENUMVALUE_* out)
{
    if (!Enter("GetModuleEnumNodeValue", Args(module, node, out)) || !out)
        return false;
    QMutexLocker lock(&m_mutex);
    const QString name = ModuleNodeName(module, node);
    if (!m_enumNodes.contains(name))
        return false;
    *out = _OXA_STRUCT_ENUMVALUE_{};
    out->nCurValue = m_enumNodes[name].value;
    for (unsigned value : m_enumNodes[name].supported)
        if (out->nSupportedNum < OXA_MAX_ENUM_ENTRIES)
            out->nSupportValue[out->nSupportedNum++] = value;
    return true;
}

bool FakeControl::SetModuleEnumNodeValue(const QString& module, const QString& node, unsigned value)
{
    if (!Enter("SetModuleEnumNodeValue", Args(module, node, value)))
        return false;
    QMutexLocker lock(&m_mutex);
    m_enumNodes[ModuleNodeName(module, node)].value = value;
    return true;
}

bool FakeControl::WriteTestImage(const char* name, const void* data, int size)
{
    if (!Enter("WriteTestImage", Args(name, data, size)))
        return false;
    QMutexLocker lock(&m_mutex);
    if (!name || !*name || !data || size <= 0)
        return Refuse(QStringLiteral("Invalid test image"));
    PutTestImage({QString::fromUtf8(name), QStringLiteral("2026-12-01 08:00:00"), QStringLiteral("-1"),
                  QByteArray(static_cast<const char*>(data), size)});
    return true;
}

bool FakeControl::GetAllTestImages(void** buffer, int* length)
{
    if (!Enter("GetAllTestImages", Args(buffer, length)) || !buffer || !length)
        return false;
    QMutexLocker lock(&m_mutex);
    ImageQuery all;
    all.page = 1;
    all.pageNumber = std::max(int(m_testImages.size()), 1);
    const QString key = QStringLiteral("GetAllTestImages");
    QByteArray& kept = m_handedFiles[key];
    kept = m_deviceFiles.value(key);
    if (kept.isEmpty())
        kept = StoredImagePage(m_testImages, all);
    *buffer = kept.data();
    *length = kept.size();
    return true;
}

bool FakeControl::SetTestImageEnable(bool enable)
{
    return Enter("SetTestImageEnable", Args(enable));
}

bool FakeControl::GetTestImageEnable(bool* out)
{
    if (!Enter("GetTestImageEnable", Args(out)))
        return false;
    QMutexLocker lock(&m_mutex);
    const QString node = QStringLiteral("TestImageEnable");
    if (out && m_boolNodes.contains(node))
        *out = m_boolNodes.value(node);
    return true;
}

bool FakeControl::SetTestImageRunPos(int position)
{
    return Enter("SetTestImageRunPos", Args(position));
}

bool FakeControl::GetTestImageRunPos(int* out)
{
    return Enter("GetTestImageRunPos", Args(out));
}

bool FakeControl::ChangeTestImagePos(int currentPos, int movePos)
{
    if (!Enter("ChangeTestImagePos", Args(currentPos, movePos)))
        return false;
    QMutexLocker lock(&m_mutex);
    const int count = m_testImages.size();
    if (currentPos < 1 || currentPos > count || movePos < 1 || movePos > count)
        return Refuse(QStringLiteral("Invalid test image position"));
    m_testImages.move(currentPos - 1, movePos - 1);
    return true;
}

bool FakeControl::ImportSavedImageAsTestImage(const char* name)
{
    if (!Enter("ImportSavedImageAsTestImage", Args(name)))
        return false;
    QMutexLocker lock(&m_mutex);
    const QString wanted = QString::fromUtf8(name ? name : "");
    for (const StoredImage& stored : qAsConst(m_storedImages)) {
        if (stored.name != wanted)
            continue;
        StoredImage image = stored;
        image.runStatus = QStringLiteral("-1");
        PutTestImage(image);
        return true;
    }
    return Refuse(QStringLiteral("No stored image %1").arg(wanted));
}

bool FakeControl::GetSubscribeSourceByID(const QString& filter, int moduleId, QJsonObject* out)
{
    if (!Enter("GetSubscribeSourceByID", Args(filter, moduleId, out)))
        return false;
    // A scripted QJsonObject result is the sources document.
    const QVariant sources = Result("GetSubscribeSourceByID");
    if (out && sources.type() == QVariant::Map)
        *out = QJsonObject::fromVariantMap(sources.toMap());
    return true;
}

bool FakeControl::GetSubscribeSourceByName(const QString& filter, const QString& module, QJsonObject* out)
{
    if (!Enter("GetSubscribeSourceByName", Args(filter, module, out)))
        return false;
    // A scripted QVariantMap result is the sources document.
    const QVariant sources = Result("GetSubscribeSourceByName");
    if (out && sources.type() == QVariant::Map)
        *out = QJsonObject::fromVariantMap(sources.toMap());
    return true;
}

bool FakeControl::SetModuleBoolNodeValueByID(int moduleId, const QString& node, bool value)
{
    if (!Enter("SetModuleBoolNodeValueByID", Args(moduleId, node, value)))
        return false;
    QMutexLocker lock(&m_mutex);
    m_boolNodes[ModuleNodeName(moduleId, node)] = value;
    return true;
}

bool FakeControl::GetModuleBoolNodeValueByID(int moduleId, const QString& node, bool* out)
{
    if (!Enter("GetModuleBoolNodeValueByID", Args(moduleId, node, out)))
        return false;
    QMutexLocker lock(&m_mutex);
    const QString name = ModuleNodeName(moduleId, node);
    if (out && m_boolNodes.contains(name))
        *out = m_boolNodes[name];
    return true;
}

bool FakeControl::SubscribeModule(int subId, const char* subName, int pubId, const char* pubName)
{
    return Enter("SubscribeModule", Args(subId, subName, pubId, pubName));
}

bool FakeControl::GetModuleIntegrity(const QString& module, bool* complete)
{
    if (!Enter("GetModuleIntegrity", Args(module, complete)) || !complete)
        return false;
    QMutexLocker lock(&m_mutex);
    const QString name = ModuleNodeName(module, QStringLiteral("LoModuleIntegrityState"));
    return m_enumNodes.contains(name) && (*complete = m_enumNodes[name].value == 0, true);
}

// The failure prompt lives in the nodes "FormatAbnormalEnable" and
// "FormatAbnormalString"; unscripted, they read false and empty.
bool FakeControl::GetFormatAbnormal(bool* enable, QString* text)
{
    if (!Enter("GetFormatAbnormal", Args(enable, text)))
        return false;
    QMutexLocker lock(&m_mutex);
    if (enable)
        *enable = m_boolNodes.value(QStringLiteral("FormatAbnormalEnable"), false);
    if (text)
        *text = m_stringNodes.value(QStringLiteral("FormatAbnormalString"));
    return true;
}

bool FakeControl::SetFormatAbnormal(bool enable, const QString& text)
{
    if (!Enter("SetFormatAbnormal", Args(enable, text)))
        return false;
    QMutexLocker lock(&m_mutex);
    m_boolNodes[QStringLiteral("FormatAbnormalEnable")] = enable;
    m_stringNodes[QStringLiteral("FormatAbnormalString")] = text;
    return true;
}

bool FakeControl::getCombinationJudgeExitedEditList(int moduleId, QJsonObject* out)
{
    if (!Enter("getCombinationJudgeExitedEditList", Args(moduleId, out)))
        return false;
    // A scripted (or written) QVariantMap is the document.
    const QVariant document = Result("getCombinationJudgeExitedEditList");
    if (out && document.type() == QVariant::Map)
        *out = QJsonObject::fromVariantMap(document.toMap());
    return out && !out->isEmpty();
}

bool FakeControl::setCombinationJudgeExitedEditList(int moduleId, const QJsonObject& list)
{
    if (!Enter("setCombinationJudgeExitedEditList", Args(moduleId, list)))
        return false;
    SetResult("getCombinationJudgeExitedEditList", list.toVariantMap());
    return true;
}

bool FakeControl::GetCameraCalibData(int moduleId, QBuffer* out)
{
    if (!Enter("GetCameraCalibData", Args(moduleId, out)))
        return false;
    if (out)
        out->setData(Result("GetCameraCalibData", QByteArray()).toByteArray());
    return true;
}

bool FakeControl::GetCameraCalibPoint(int moduleId, QString* out)
{
    if (!Enter("GetCameraCalibPoint", Args(moduleId, out)))
        return false;
    if (out)
        *out = Result("GetCameraCalibPoint", QString()).toString();
    return true;
}

bool FakeControl::SetCameraCalibPoint(int moduleId, const QString& json, const QString& triggerNode)
{
    return Enter("SetCameraCalibPoint", Args(moduleId, json, triggerNode));
}

bool FakeControl::GetTemplateTrainLabelData(int moduleId, QJsonObject* out)
{
    if (!Enter("GetTemplateTrainLabelData", Args(moduleId, out)))
        return false;
    const QVariant document = Result("GetTemplateTrainLabelData");
    if (out && document.type() == QVariant::Map)
        *out = QJsonObject::fromVariantMap(document.toMap());
    return true;
}

bool FakeControl::ImportModel(int moduleId, const QString& localPath)
{
    return Enter("ImportModel", Args(moduleId, localPath));
}

bool FakeControl::ExportModel(int moduleId, const QString& deviceName, const QString& localPath)
{
    return Enter("ExportModel", Args(moduleId, deviceName, localPath));
}

bool FakeControl::GetRegExpRule(int moduleId, QString* out)
{
    if (!Enter("GetRegExpRule", Args(moduleId, out)))
        return false;
    if (out)
        *out = NodeValue(ModuleNodeName(moduleId, QStringLiteral("AlgoRegExp"))).toString();
    return true;
}

bool FakeControl::SetRegExpRule(int moduleId, const QString& rule)
{
    if (!Enter("SetRegExpRule", Args(moduleId, rule)))
        return false;
    SetStringNode(ModuleNodeName(moduleId, QStringLiteral("AlgoRegExp")), rule);
    return true;
}

} // namespace lotqr::test
