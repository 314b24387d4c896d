#include "ControlChainFixture.h"

#include <chrono>
#include <thread>

#include <QByteArray>

#include <cstdio>
#include <cstring>

#include "CCamInterface.h"
#include "OxaInterface.h"

namespace lotqr::chain {

namespace {

// The smart camera plugin's interface id in the factory.
constexpr int kCameraInterface = 2;
// Device ids as the main program's enumeration hands them out.
constexpr int kDeviceIdBase = 10000;

TqLoControlPluginInterface* loadControlPlugin(std::string* error)
{
    // Loaded once and kept, as the main program keeps it.
    static QPluginLoader loader(QStringLiteral(LOTQR_TEST_APP_DIR "/plugins/libTqLoControl.so"));
    auto* plugin = qobject_cast<TqLoControlPluginInterface*>(loader.instance());
    if (!plugin)
        *error = "TqLoControl plugin: " + loader.errorString().toStdString();
    return plugin;
}

// The camera record of `serial` as the smart camera plugin enumerates it.
bool enumerate(const std::string& serial, OXA_STRUCT_CAMERA_INFO* found, std::string* error)
{
    CInterface* object = nullptr;
    const int created = OxaCreateInstance(kCameraInterface, &object);
    auto* camera = dynamic_cast<CCamInterface*>(object);
    if (created != 0 || !camera) {
        char text[80];
        std::snprintf(text, sizeof text, "no camera interface from the factory (0x%08X)", unsigned(created));
        *error = text;
        OxaReleaseInstance(object);
        return false;
    }
    // A loaded machine can let the camera's answer miss one discovery
    // window; ask again until a total deadline rather than fail at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool ok = false;
    while (!ok && std::chrono::steady_clock::now() < deadline) {
        OXA_STRUCT_CAMERA_INFO_LIST list{};
        const int code = camera->EnumDevices(OXA_TLAYER_VS, &list, 0);
        for (uint32_t i = 0; code == 0 && i < list.nDeviceNum && !ok; ++i) {
            if (list.pDeviceInfo[i] && serial == list.pDeviceInfo[i]->chSerialNumber) {
                *found = *list.pDeviceInfo[i];
                ok = true;
            }
        }
        if (!ok)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!ok)
        *error = "camera " + serial + " not enumerated";
    OxaReleaseInstance(object);
    return ok;
}

} // namespace

std::string describeLastError(TqLoControlInterface* control)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X ", control->GetLastErrorCode());
    return code + control->GetLastErrorString().toStdString();
}

ChainOptions chainOptions(const char* address, const char* serial)
{
    ChainOptions o;
    o.camera.bindAddress = address;
    o.camera.serial = serial;
    o.camera.userName = kUser;
    o.camera.password = kPassword;
    return o;
}

ControlChain::ControlChain(ChainOptions options) : m_options(std::move(options))
{
    if (start() && m_options.login && !login())
        m_error = "Login: " + describeLastError(m_control);
}

bool ControlChain::start()
{
    if (m_options.ownCamera) {
        if (m_options.camera.stateFolder.empty()) {
            m_state = std::make_unique<test::TempDir>();
            m_options.camera.stateFolder = m_state->path().toStdString();
        }
        m_camera = std::make_unique<camsim::SimulatedCamera>(m_options.camera);
        if (!m_camera->start(&m_error))
            return false;
    }
    m_plugin = loadControlPlugin(&m_error);
    if (!m_plugin)
        return false;

    static int nextDevice = 0;
    OXA_STRUCT_CAMERA_INFO found{};
    if (!enumerate(m_options.camera.serial, &found, &m_error))
        return false;
    m_device.nDeviceID = kDeviceIdBase + nextDevice++;
    m_device.stCameraInfo = found;
    if (!m_plugin->CreateControl(&m_control, m_device.nDeviceID) || !m_control) {
        m_error = "CreateControl failed";
        return false;
    }
    m_control->SetDeviceInfo(&m_device);
    return true;
}

ControlChain::~ControlChain()
{
    if (m_control) {
        if (m_loggedIn)
            m_control->Logout();
        m_plugin->ReleaseControl(m_control);
    }
    if (m_camera)
        m_camera->stop();
}

bool ControlChain::login(const char* user, const char* password)
{
    if (!m_control)
        return false;
    m_loggedIn = m_control->Login(user ? user : m_options.camera.userName.c_str(),
                                  password ? password : m_options.camera.password.c_str());
    return m_loggedIn;
}

bool ControlChain::logout()
{
    if (!m_control || !m_control->Logout())
        return false;
    m_loggedIn = false;
    return true;
}

void ControlChainFixture::SetUp()
{
    m_chain = makeChain(firstChainOptions());
    ASSERT_TRUE(m_chain->ready()) << m_chain->error();
}

std::string ControlChainFixture::lastError() const
{
    return describeLastError(control());
}

std::tuple<int, int, qint64> ControlChainFixture::waitForOperation() const
{
    int type = 0;
    int state = -1;
    qint64 rate = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(control()->GetPushInfo(&type, &state, &rate)) << lastError();
    } while (rate < 100 && state == 0 && std::chrono::steady_clock::now() < deadline);
    return {type, state, rate};
}

class CapturedLog::Sink : public oxalog::Sink {
public:
    void Write(int, const char* module, const char* message) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(std::string(module ? module : "") + " " + (message ? message : ""));
    }
    int SetConfigureFile(const char*) override { return 0; }
    int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return oxalog::kNotSupported; }

    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

CapturedLog::CapturedLog() : m_sink(std::make_shared<Sink>()), m_previous(oxalog::CurrentSink())
{
    oxalog::SetSink(m_sink);
}

CapturedLog::~CapturedLog()
{
    oxalog::SetSink(m_previous);
}

std::vector<std::string> CapturedLog::lines() const
{
    std::lock_guard<std::mutex> lock(m_sink->mutex);
    return m_sink->lines;
}

bool CapturedLog::contains(const std::string& text) const
{
    for (const std::string& line : lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace lotqr::chain
