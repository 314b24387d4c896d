#pragma once
// Real-chain tests of the control object: a simulated camera on a loopback
// address of its own, and a control object made the way the main program
// makes one: the TqLoControl plugin loaded from the build's application
// folder, the camera found by enumeration through the interface factory and
// the smart camera plugin, then CreateControl, SetDeviceInfo and Login.
//
//   class MyChain : public lotqr::chain::ControlChainFixture {};
//   TEST_F(MyChain, Something) {
//       ASSERT_TRUE(control()->SetIntegerNodeValue("ModuleID", 2)) << lastError();
//       camera().status(); camera().stateFolder(); ...
//   }
//   // A second camera and control object on 127.0.0.3 at the same time:
//   auto other = makeChain(chainOptions("127.0.0.3", "SIM0003"));
//   ASSERT_TRUE(other->ready()) << other->error();
//
// Override firstChainOptions() for another password, series, a kept state
// folder or a fixture that logs in itself (options.login = false, then
// chain().login()). CapturedLog collects log lines for checks on them.
// Test files go into an executable declared in plugins/control/CMakeLists.txt
// with lotqr_control_chain_test(name SOURCES ...): it links this fixture,
// runs each case in its own network namespace and lives in an application
// folder of its own whose Plugins/ and plugins/ are the build's.
#include <gtest/gtest.h>

#include <QPluginLoader>
#include <QString>

#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "OxaDeviceInfo.h"
#include "OxaLog.h"
#include "TqLoControlPluginInterface.h"
#include "camsim/SimulatedCamera.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {

inline constexpr const char* kUser = "admin";
inline constexpr const char* kPassword = "Chain-Pass-1";

struct ChainOptions {
    camsim::CameraOptions camera;
    bool login = true;
    // False: the camera is another chain's (a second client on the same PC);
    // this chain only finds it and makes its own control object.
    bool ownCamera = true;
};
// A camera at `address` with `serial`, user kUser and password kPassword,
// its state in a fresh temporary folder unless camera.stateFolder is set.
ChainOptions chainOptions(const char* address = "127.0.0.2", const char* serial = "SIM0002");
// "0x<code> <text>" of the object's last error, for failure messages.
std::string describeLastError(TqLoControlInterface* control);

// One simulated camera and one control object bound to it. Tear-down logs
// out (when logged in), releases the control object and stops the camera.
class ControlChain {
public:
    explicit ControlChain(ChainOptions options);
    ~ControlChain();
    ControlChain(const ControlChain&) = delete;
    ControlChain& operator=(const ControlChain&) = delete;

    // Everything up to the options' login went well; error() says what did not.
    bool ready() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    TqLoControlInterface* control() const { return m_control; }
    // The chain's own camera (not for a chain made with ownCamera false).
    camsim::SimulatedCamera& camera() const { return *m_camera; }
    // The device record the control object was given (as enumerated).
    const OXA_STRUCT_DEVICE_INFO& device() const { return m_device; }

    // Login with the chain's credentials (or the ones given); remembers it for tear-down.
    bool login(const char* user = nullptr, const char* password = nullptr);
    bool logout();

private:
    bool start();

    ChainOptions m_options;
    std::unique_ptr<test::TempDir> m_state;
    std::unique_ptr<camsim::SimulatedCamera> m_camera;
    TqLoControlPluginInterface* m_plugin = nullptr;
    TqLoControlInterface* m_control = nullptr;
    OXA_STRUCT_DEVICE_INFO m_device{};
    bool m_loggedIn = false;
    std::string m_error;
};

class ControlChainFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { m_chain.reset(); }
    // The options of the first chain; override for other ones.
    virtual ChainOptions firstChainOptions() { return chainOptions(); }

    // Starts another camera and control object; check ready() before use.
    static std::unique_ptr<ControlChain> makeChain(ChainOptions options)
    {
        return std::make_unique<ControlChain>(std::move(options));
    }

    ControlChain& chain() const { return *m_chain; }
    TqLoControlInterface* control() const { return m_chain->control(); }
    camsim::SimulatedCamera& camera() const { return m_chain->camera(); }
    // "0x<code> <text>" of the control object's last error, for failure messages.
    std::string lastError() const;
    // Follows the camera's long operation until it ended (or 30 s passed):
    // its type, state and rate.
    std::tuple<int, int, qint64> waitForOperation() const;

private:
    std::unique_ptr<ControlChain> m_chain;
};

// Collects every log line written through the log front end while it lives
// (the control plugin, the smart camera plugin and the SDK all log there).
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& text) const;

private:
    class Sink;
    std::shared_ptr<Sink> m_sink;
    std::shared_ptr<oxalog::Sink> m_previous;
};

} // namespace lotqr::chain
