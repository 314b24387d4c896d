#include "TqLoLoginThread.h"

#include <cstring>

#include "AppGlobals.h"
#include "OxaCrypto.h"
#include "OxaLog.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZevTools.h"

namespace {

// The login field of the camera: 15 bytes of text and the terminating zero.
constexpr int kCredentialSize = 16;

// A credential buffer that is overwritten when it goes.
class CredentialBuffer {
public:
    CredentialBuffer() { std::memset(m_bytes, 0, sizeof m_bytes); }
    ~CredentialBuffer() { OXA_Crypto_Cleanse(m_bytes, sizeof m_bytes); }
    CredentialBuffer(const CredentialBuffer&) = delete;
    CredentialBuffer& operator=(const CredentialBuffer&) = delete;
    char* data() { return m_bytes; }

private:
    char m_bytes[kCredentialSize];
};

void Forget(QString& secret)
{
    if (!secret.isEmpty())
        secret.fill(QChar(0));
    secret.clear();
}

} // namespace

TqLoLoginThread::TqLoLoginThread(QObject* parent) : QThread(parent)
{
    if (connect(this, &TqLoLoginThread::SigThreadStart, this, &TqLoLoginThread::OnSigThreadStart))
        connect(this, &TqLoLoginThread::SigThreadEnd, this, &TqLoLoginThread::OnSigThreadEnd);
}

TqLoLoginThread::~TqLoLoginThread()
{
    quit();
    wait();
    for (LOGIN_REQUEST& request : m_loginQueue)
        Forget(request.password);
}

void TqLoLoginThread::StartLogin(const QMap<int, LOGIN_REQUEST>& requests, const QString& loadingText)
{
    {
        QMutexLocker lock(&m_queueMutex);
        if (!m_running) {
            for (LOGIN_REQUEST& stale : m_loginQueue)
                Forget(stale.password);
            m_loginQueue.clear();
        }
        for (auto it = requests.constBegin(); it != requests.constEnd(); ++it)
            m_loginQueue.insert(it.key(), it.value()); // before queued entries of the same id
    }
    Start(true, loadingText);
}

void TqLoLoginThread::StartLogout(const QList<int>& cameraIds, const QString& loadingText)
{
    {
        QMutexLocker lock(&m_queueMutex);
        if (!m_running)
            m_logoutQueue.clear();
        m_logoutQueue.append(cameraIds);
    }
    Start(false, loadingText);
}

void TqLoLoginThread::Start(bool loginMode, const QString& loadingText)
{
    if (!loadingText.isEmpty()) {
        m_loadingShown = true;
        ZEVCustomLoadingDialog::showLoading(loadingText, 0);
    }
    {
        QMutexLocker lock(&m_queueMutex);
        if (m_running)
            return; // the run picks the new entries up
        m_running = true;
        m_loginMode = loginMode;
        m_result.store(true);
    }
    // A run that has just given up taking requests has only its end signal
    // left to send: let it finish, so that this start is not swallowed.
    wait();
    start(QThread::InheritPriority);
}

bool TqLoLoginThread::GetResult() const
{
    return m_result.load();
}

void TqLoLoginThread::run()
{
    emit SigThreadStart();
    LOGIN_REQUEST request;
    int cameraId = -1;
    for (;;) {
        const Work work = TakeNext(request, cameraId);
        if (work == Work::None)
            break;
        if (work == Work::Login)
            LoginOne(request);
        else
            LogoutOne(cameraId);
    }
    emit SigThreadEnd();
}

TqLoLoginThread::Work TqLoLoginThread::TakeNext(LOGIN_REQUEST& request, int& cameraId)
{
    QMutexLocker lock(&m_queueMutex);
    // The kind of the running batch goes first; the other kind follows.
    if (m_loginMode ? m_loginQueue.isEmpty() : m_logoutQueue.isEmpty())
        m_loginMode = !m_loginMode;
    if (m_loginMode && !m_loginQueue.isEmpty()) {
        auto first = m_loginQueue.begin();
        request = first.value();
        m_loginQueue.erase(first); // the copy is now the password's only holder

        return Work::Login;
    }
    if (!m_loginMode && !m_logoutQueue.isEmpty()) {
        cameraId = m_logoutQueue.takeFirst();
        return Work::Logout;
    }
    m_running = false;
    return Work::None;
}

void TqLoLoginThread::LoginOne(LOGIN_REQUEST& request)
{
    const int cameraId = request.deviceRecord.nDeviceID;
    TqLoControlManager* registry = TqLoControlManager::Instance();
    // An object the camera already has may carry a session that pages use:
    // a failed login releases only an object made for it. (A negative id
    // would name the current camera.)
    TqLoControlInterface* existing = registry && cameraId >= 0 ? registry->FindControl(cameraId) : nullptr;
    TqLoControlInterface* control =
        existing ? existing : registry ? registry->GetOrCreateControl(&request.deviceRecord) : nullptr;
    if (!control) {
        // No host may take a camera without a control object for logged in.
        Forget(request.password);
        m_result.store(false);
        emit SigOneCameraLogin(cameraId, tr("Login failed."), kNoControlObject);
        return;
    }
    bool loggedIn = false;
    {
        CredentialBuffer user;
        CredentialBuffer password;
        TQRInterface::string2Char(request.password, password.data(), kCredentialSize, "UTF-8");
        Forget(request.password);
        loggedIn = control->Login(user.data(), password.data());
    }
    if (!loggedIn) {
        const QString error = control->GetLastErrorString();
        const unsigned code = control->GetLastErrorCode();
        if (!existing)
            registry->ReleaseControl(control);
        m_result.store(false);
        emit SigOneCameraLogin(cameraId, error, code);
        return;
    }
    CameraRunState state;
    bool testImageMode = false;
    control->GetTestImageEnable(&testImageMode);
    state.testImageMode = testImageMode;
    if (!testImageMode) {
        TqLoControlInterface::RuntimeInfo info;
        std::memset(&info, 0, sizeof info);
        control->GetRuntimeInfo(&info);
        // The camera was running before: it goes on running.
        if (info.runningState == 1 || info.runningState == 3)
            state.running = control->StartContinuousRun();
    }
    const quint16 packed = ToCameraState(state);
    SetCameraState(cameraId, &packed);
    emit SigOneCameraLogin(cameraId, QString(), 0);
}

void TqLoLoginThread::LogoutOne(int cameraId)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(cameraId) : nullptr;
    // A camera without an object is as good as logged out; its host still
    // hears of it, so that nobody waits for it.
    if (control && !control->Logout())
        LOTQR_LOG(oxalog::Error, "Logout Failed.");
    emit SigOneCameraLogout(cameraId);
}

void TqLoLoginThread::OnSigThreadStart() {}

void TqLoLoginThread::OnSigThreadEnd()
{
    if (m_loadingShown) {
        m_loadingShown = false;
        ZEVCustomLoadingDialog::hideLoading(0);
    }
}
