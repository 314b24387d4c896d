// The communication modules' endpoints over real sockets. For each kind a
// listener of its own kind (a TCP client for "tcpserver", a TCP server for
// "tcpclient", a UDP socket, a reader of the pseudo-terminal) receives
// exactly the texts the runs composed; a changed port moves the endpoint,
// switching the module off closes it and a restart on the same state folder
// opens it again. A peer that never reads keeps neither the runs nor the
// camera's memory from their bounds; a port another holds fails the module,
// as a client without its server does until it connects.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "LoggedInFixture.h"
#include "StreamServer.h"
#include "device/FormatText.h"
#include "lotqr/testsupport/LogCapture.h"
#include "output/Endpoints.h"

namespace camsim::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kModule = 6;
constexpr int kWait = 5000;

// Polls `done` until it holds or `timeoutMs` passed.
bool eventually(const std::function<bool()>& done, int timeoutMs = kWait)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

sockaddr_in local(const char* ip, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(ipv4(ip));
    a.sin_port = htons(port);
    return a;
}

// Whether a connection to the camera's `port` is refused now.
bool refused(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in to = local("127.0.0.2", port);
    const bool refusal = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno == ECONNREFUSED;
    ::close(fd);
    return refusal;
}

// One end the camera's endpoint talks to.
class Listener {
public:
    virtual ~Listener() { close(); }
    // Connected (or open) as soon as the camera's endpoint lets it.
    virtual bool attach() = 0;
    // What arrived, cut as `expected` is (one piece per text); within the
    // wait. `arrived` gets when each piece was complete.
    virtual std::vector<std::string> receive(const std::vector<std::string>& expected,
                                             std::vector<Clock::time_point>* arrived = nullptr)
    {
        size_t total = 0;
        for (const auto& t : expected)
            total += t.size();
        std::string bytes;
        const auto end = Clock::now() + std::chrono::milliseconds(kWait);
        char buffer[4096];
        size_t pieceEnd = expected.empty() ? 0 : expected[0].size();
        while (bytes.size() < total && Clock::now() < end) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::read(m_fd, buffer, std::min(sizeof buffer, total - bytes.size()));
            if (n <= 0)
                break;
            bytes.append(buffer, size_t(n));
            while (arrived && arrived->size() < expected.size() && bytes.size() >= pieceEnd) {
                arrived->push_back(Clock::now());
                if (arrived->size() < expected.size())
                    pieceEnd += expected[arrived->size()].size();
            }
        }
        std::vector<std::string> pieces;
        size_t at = 0;
        for (const auto& t : expected) {
            pieces.push_back(bytes.substr(std::min(at, bytes.size()), t.size()));
            at += t.size();
        }
        return pieces;
    }
    // Whether anything more arrives within `ms`.
    virtual bool quiet(int ms)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return true;
        char b;
        return ::read(m_fd, &b, 1) <= 0; // an end is no text
    }
    // Whether the camera's end went away (end of stream, hang-up).
    virtual bool ended()
    {
        const auto end = Clock::now() + std::chrono::milliseconds(kWait);
        char buffer[4096];
        while (Clock::now() < end) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EAGAIN))
                return true;
        }
        return false;
    }
    int fd() const { return m_fd; }
    // Leaves: the connection or the terminal closes.
    void hangUp() { close(); }

protected:
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int m_fd = -1;
};

// A client of the camera's TCP server (with a receive buffer of
// `receiveBuffer` bytes, or the system's).
class ServerPeer : public Listener {
public:
    explicit ServerPeer(uint16_t port, int receiveBuffer = 0) : m_port(port), m_receiveBuffer(receiveBuffer) {}
    bool attach() override
    {
        return eventually([&] {
            close();
            m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (m_receiveBuffer > 0)
                ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &m_receiveBuffer, sizeof m_receiveBuffer);
            const sockaddr_in to = local("127.0.0.2", m_port);
            return ::connect(m_fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
        });
    }

private:
    uint16_t m_port;
    int m_receiveBuffer;
};

// The server the camera's TCP client connects to.
class ClientPeer : public Listener {
public:
    explicit ClientPeer(uint16_t port)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        const sockaddr_in at = local("127.0.0.1", port);
        EXPECT_EQ(::bind(m_listen, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
        EXPECT_EQ(::listen(m_listen, 2), 0);
    }
    ~ClientPeer() override { ::close(m_listen); }
    bool attach() override
    {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, kWait) <= 0)
            return false;
        sockaddr_in from{};
        socklen_t size = sizeof from;
        close();
        m_fd = ::accept(m_listen, reinterpret_cast<sockaddr*>(&from), &size);
        EXPECT_EQ(ntohl(from.sin_addr.s_addr), ipv4("127.0.0.2")) << "from the camera's own address";
        return m_fd >= 0;
    }

private:
    int m_listen = -1;
};

// The datagram target.
class DatagramPeer : public Listener {
public:
    explicit DatagramPeer(uint16_t port)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        const sockaddr_in at = local("127.0.0.1", port);
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    }
    bool attach() override { return true; }
    std::vector<std::string> receive(const std::vector<std::string>& expected,
                                     std::vector<Clock::time_point>* = nullptr) override
    {
        std::vector<std::string> datagrams;
        char buffer[65536];
        while (datagrams.size() < expected.size()) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, kWait) <= 0)
                break;
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
            EXPECT_EQ(ntohl(from.sin_addr.s_addr), ipv4("127.0.0.2"));
            datagrams.emplace_back(buffer, size_t(std::max<ssize_t>(n, 0)));
        }
        return datagrams;
    }
    bool ended() override { return true; } // datagrams have no end; quiet() tells
};

// A reader of the serial module's pseudo-terminal, found through the file
// the camera writes in its state folder.
class TerminalPeer : public Listener {
public:
    explicit TerminalPeer(std::string pathFile) : m_pathFile(std::move(pathFile)) {}
    bool attach() override
    {
        QFile file(QString::fromStdString(m_pathFile));
        if (!eventually([&] { return file.exists(); }) || !file.open(QIODevice::ReadOnly))
            return false;
        path = file.readAll().trimmed().toStdString();
        close();
        m_fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        return m_fd >= 0;
    }
    std::string path;

private:
    std::string m_pathFile;
};

struct KindCase {
    const char* kind;
    // Parameters of the module, its port `port` (where it has one).
    std::function<Json::Value(uint16_t port)> params;
    // The listener for port `port` of a camera with state folder `state`.
    std::function<std::unique_ptr<Listener>(uint16_t port, const std::string& state)> listener;
    // The feature that moves the endpoint (a port), or empty.
    const char* portFeature;
    // How a peer leaves and comes back: none (datagrams), the listener
    // (the camera waits), or the camera (it connects again by itself).
    enum { Stays, ListenerReturns, CameraReturns } comeback;
};

Json::Value portParams(const char* ipFeature, const char* portFeature, uint16_t port)
{
    Json::Value p(Json::objectValue);
    if (ipFeature)
        p[ipFeature] = "127.0.0.1";
    p[portFeature] = port;
    return p;
}

std::vector<KindCase> kindCases()
{
    return {
        {"tcpserver", [](uint16_t port) { return portParams(nullptr, "TcpserverPort", port); },
         [](uint16_t port, const std::string&) { return std::make_unique<ServerPeer>(port); }, "TcpserverPort",
         KindCase::ListenerReturns},
        {"tcpclient", [](uint16_t port) { return portParams("TcpclientServerIp", "TcpclientServerPort", port); },
         [](uint16_t port, const std::string&) { return std::make_unique<ClientPeer>(port); }, "TcpclientServerPort",
         KindCase::CameraReturns},
        {"udp", [](uint16_t port) { return portParams("UdpTargetIp", "UdpTargetPort", port); },
         [](uint16_t port, const std::string&) { return std::make_unique<DatagramPeer>(port); }, "UdpTargetPort",
         KindCase::Stays},
        {"serial", [](uint16_t) { return Json::Value(Json::objectValue); },
         [](uint16_t, const std::string& state) { return std::make_unique<TerminalPeer>(state + "/serial6.pty"); },
         nullptr, KindCase::ListenerReturns},
    };
}

// A communication module of the scheme.
struct LinkModule {
    int id;
    std::string kind;
    Json::Value params; // besides its "<kind>_enable", which is on
};

// Holes of the built-in parts and their lot number, a custom text and a
// line end: what the output format composes after each run.
std::string schemeWithLinks(const std::vector<LinkModule>& links, const std::string& custom = "ID")
{
    const std::string list =
        R"({"ModuleID":5,"ModuleName":"format","SubParamList":[)"
        R"({"IsCustomEdit":true,"ParamValue":")" + custom + R"(","Separator":","},)"
        R"({"IsCustomEdit":false,"ParamValue":"<2 blobcount.BlobCount(%0d)>[0]","Separator":","},)"
        R"({"IsCustomEdit":false,"ParamValue":"<3 coderecog.CodeText(%s)>[0]","Separator":""},)"
        R"({"IsCustomEdit":false,"ParamValue":"\\r\\n","Separator":""}]})";
    Json::Value scheme;
    Json::Reader().parse(R"({"name":"Untitled","modules":[{"id":1,"kind":"image"},
        {"id":2,"kind":"blobcount","params":{"BlobcountPolarity":0,"BlobcountThreshold":100}},
        {"id":3,"kind":"coderecog"}]})",
                         scheme);
    Json::Value format(Json::objectValue);
    format["id"] = 5;
    format["kind"] = "format";
    format["params"]["FormatEnable"] = true;
    format["params"]["Editing"]["AlgoPrivate"] = list;
    format["params"]["Editing"]["Entered"] = true;
    scheme["modules"].append(format);
    for (const LinkModule& l : links) {
        Json::Value link(Json::objectValue);
        link["id"] = l.id;
        link["kind"] = l.kind;
        link["params"] = l.params;
        link["params"][l.kind + "_enable"] = true;
        scheme["modules"].append(link);
    }
    return Json::FastWriter().write(scheme);
}

std::string schemeWith(const std::string& kind, const Json::Value& params, const std::string& custom = "ID")
{
    return schemeWithLinks({{kModule, kind, params}}, custom);
}

class CamsimCommunication : public LoggedInFixture {
protected:
    void SetUp() override { start(); }
    void start()
    {
        ASSERT_TRUE(m_state.isValid());
        CameraOptions o = cameraOptions("127.0.0.2", "SIM0002");
        o.stateFolder = m_state.path().toStdString();
        o.frameRate = 100;
        startLoggedIn(o);
        ASSERT_EQ(gvcp.writeReg(0x0938, 20000), 0); // no heartbeats here
        ASSERT_EQ(writeFeature("AcquisitionMode", 0), 0);
        m_streaming = false;
    }
    void restart()
    {
        camera->stop();
        start();
    }
    std::string state() const { return m_state.path().toStdString(); }

    // `n` runs, each composing and sending one text; the texts they sent.
    std::vector<std::string> run(int n)
    {
        const size_t before = camera->sentOutputs().size();
        for (int i = 0; i < n; ++i) {
            if (!m_streaming) {
                EXPECT_EQ(gvcp.writeReg(0x50004, ipv4("127.0.0.1")), 0);
                EXPECT_EQ(gvcp.writeReg(0x50000, m_stream.port()), 0);
                EXPECT_EQ(writeFeature("AcquisitionStart", 1), 0);
                EXPECT_TRUE(m_stream.accept(kWait));
                m_streaming = true;
            } else {
                EXPECT_EQ(writeFeature("AcquisitionStart", 1), 0);
            }
            Bytes header, payload;
            if (!m_stream.read(header, 96, kWait) || !m_stream.read(payload, be32(header.data() + 88), kWait)) {
                ADD_FAILURE() << "no frame for run " << i;
                break;
            }
            const auto chunks = chunksOf(Bytes(payload.begin() + be32(header.data() + 52), payload.end()));
            const auto result = chunks.find(1001);
            m_lastResult = Json::Value();
            if (result != chunks.end())
                Json::Reader().parse(std::string(result->second.begin(), result->second.end()), m_lastResult);
        }
        std::vector<std::string> texts;
        const auto sent = camera->sentOutputs();
        for (size_t i = before; i < sent.size(); ++i)
            texts.push_back(sent[i].text);
        return texts;
    }
    std::optional<OutputLink> link() const
    {
        for (const OutputLink& l : camera->outputLinks())
            if (l.moduleId == kModule)
                return l;
        return std::nullopt;
    }
    // The camera counts the listener as its peer.
    bool peered() { return eventually([&] { return link() && link()->peers == 1; }); }
    uint16_t select() { return writeFeature("ModuleID", kModule); }
    uint16_t writeText(const char* feature, const std::string& text)
    {
        Bytes b(text.begin(), text.end());
        b.resize(*description->length(feature), 0);
        return gvcp.writeMem(addressOf(feature), b);
    }
    // Stores the running (unsaved) scheme as `name`, so that a restart runs it.
    void save(const std::string& name)
    {
        ASSERT_EQ(writeText("SrcOperateSolutionName", name), 0);
        ASSERT_EQ(writeFeature("CommandProjectSave", 1), 0);
        ASSERT_TRUE(eventually([&] { return gvcp.readReg(addressOf("LoPushRate")).value_or(0) == 100; }));
    }

    // The status parameters of the module in the last run's result.
    Json::Value lastInfo(int id) const
    {
        for (const auto& m : m_lastResult["CurrentData"])
            if (m["nModuleID"].asInt() == id)
                return m["pInfo"];
        return Json::Value();
    }
    // What the last run reported of the module: "SINGLE_param_status" (-1
    // without one) and its English status text.
    std::pair<int, std::string> lastStatus(int id) const
    {
        std::pair<int, std::string> status{-1, std::string()};
        for (const auto& p : lastInfo(id)) {
            if (p["strParamName"].asString() == "SINGLE_param_status")
                status.first = p["pIntValue"][0].asInt();
            if (p["strParamName"].asString() == "SINGLE_rst_string_en")
                status.second = p["pStringValue"][0]["strValue"].asString();
        }
        return status;
    }
    // The Chinese status text of the module's last run.
    std::string lastChineseText(int id) const
    {
        for (const auto& p : lastInfo(id))
            if (p["strParamName"].asString() == "SINGLE_rst_string_cn")
                return p["pStringValue"][0]["strValue"].asString();
        return std::string();
    }

    // The text the output format built in the last run.
    std::string builtText() const
    {
        for (const auto& p : lastInfo(5))
            if (p["strParamName"].asString() == "FormatText" && !p["pStringValue"].empty())
                return p["pStringValue"][0]["strValue"].asString();
        return std::string();
    }

    QTemporaryDir m_state;
    StreamServer m_stream;
    bool m_streaming = false;
    Json::Value m_lastResult;
};

// Whether `got` is `want` text by text; a difference is told by where it
// starts, not by printing texts of hundreds of KiB.
::testing::AssertionResult sameTexts(const std::vector<std::string>& got, const std::vector<std::string>& want)
{
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " texts arrived, not " << want.size();
    for (size_t i = 0; i < want.size(); ++i) {
        if (got[i] == want[i])
            continue;
        const auto at = std::mismatch(got[i].begin(), got[i].end(), want[i].begin(), want[i].end());
        return ::testing::AssertionFailure() << "text " << i << " (" << want[i].size() << " bytes, " << got[i].size()
                                             << " arrived) differs from byte " << (at.first - got[i].begin());
    }
    return ::testing::AssertionSuccess();
}

// `size` bytes, "0000000;0000008;...": no stretch of it repeats another.
std::string countingText(size_t size)
{
    std::string text;
    for (size_t n = 0; text.size() < size; n += 8) {
        char counted[16];
        std::snprintf(counted, sizeof counted, "%07zu;", n);
        text += counted;
    }
    text.resize(size);
    return text;
}

TEST_F(CamsimCommunication, EachKindSendsExactlyTheComposedTextsFollowsItsPortClosesAndReopens)
{
    constexpr uint16_t kFirst = 6100, kSecond = 6101;
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.kind);
        restart();
        std::unique_ptr<Listener> peer = c.listener(kFirst, state());
        std::string error;
        ASSERT_TRUE(camera->loadScheme(schemeWith(c.kind, c.params(kFirst)), &error)) << error;
        ASSERT_TRUE(peer->attach());
        ASSERT_TRUE(peered());

        const std::vector<std::string> texts = run(4);
        ASSERT_EQ(texts.size(), 4u);
        for (const std::string& t : texts)
            EXPECT_TRUE(t.rfind("ID,", 0) == 0 && t.size() > 5 && t.substr(t.size() - 2) == "\r\n") << t;
        EXPECT_EQ(peer->receive(texts), texts);
        EXPECT_TRUE(peer->quiet(100)) << "nothing but the texts";
        EXPECT_TRUE(eventually([&] { return link() && link()->sentTexts == 4; }));

        if (c.comeback != KindCase::Stays) {
            // The peer leaves with a text unread and comes back: it gets
            // the texts of its time there, nothing of before or between.
            const uint64_t taken = link()->sentTexts;
            EXPECT_EQ(run(1).size(), 1u);
            ASSERT_TRUE(eventually([&] { return link() && link()->sentTexts == taken + 1; }));
            peer->hangUp();
            if (c.comeback == KindCase::ListenerReturns) {
                ASSERT_TRUE(eventually([&] { return link() && link()->peers == 0; }));
                EXPECT_EQ(run(1).size(), 1u) << "a run while nobody listens";
            }
            // A camera that comes back has noticed the end by then.
            ASSERT_TRUE(peer->attach());
            ASSERT_TRUE(peered());
            const std::vector<std::string> back = run(2);
            EXPECT_EQ(peer->receive(back), back);
            EXPECT_TRUE(peer->quiet(100));
        }

        ASSERT_EQ(select(), 0);
        if (c.portFeature) {
            // The endpoint moves: the old end goes, the new one takes the texts.
            std::unique_ptr<Listener> moved = c.listener(kSecond, state());
            ASSERT_EQ(writeFeature(c.portFeature, kSecond), 0);
            EXPECT_TRUE(peer->ended());
            ASSERT_TRUE(moved->attach());
            ASSERT_TRUE(peered());
            const std::vector<std::string> after = run(2);
            EXPECT_EQ(moved->receive(after), after);
            EXPECT_TRUE(peer->quiet(100)) << "the old port hears nothing more";
            if (std::string(c.kind) == "tcpserver") {
                EXPECT_TRUE(refused(kFirst)) << "nobody listens on the old port";
            }
            peer = std::move(moved);
        } else {
            // A serial line keeps its terminal; its rate is set on it (a
            // pseudo-terminal takes no parity: that one is kept and logged).
            ASSERT_EQ(writeFeature("SerialBaudRate", 9600), 0);
            ASSERT_EQ(writeFeature("SerialParity", 2), 0);
            EXPECT_EQ(gvcp.readReg(addressOf("SerialParity")), std::optional<uint32_t>(2));
            termios line{};
            ASSERT_TRUE(eventually([&] {
                return ::tcgetattr(peer->fd(), &line) == 0 && cfgetospeed(&line) == B9600;
            }));
            const std::vector<std::string> after = run(2);
            EXPECT_EQ(peer->receive(after), after);
            EXPECT_EQ(link()->endpoint, static_cast<TerminalPeer&>(*peer).path);
        }

        // Switched off: the endpoint closes, the texts go nowhere.
        ASSERT_EQ(writeFeature((std::string(c.kind) + "_enable").c_str(), 0), 0);
        EXPECT_TRUE(peer->ended());
        EXPECT_FALSE(link());
        EXPECT_TRUE(run(1).empty()) << "a module switched off sends nothing";
        EXPECT_TRUE(peer->quiet(100));
        if (std::string(c.kind) == "serial") {
            EXPECT_FALSE(QFile::exists(QString::fromStdString(state() + "/serial6.pty")));
        } else if (std::string(c.kind) == "tcpserver") {
            EXPECT_TRUE(refused(kSecond));
        }

        // On again: the next run sends; stored, a restart on the same state
        // folder opens it again.
        ASSERT_EQ(writeFeature((std::string(c.kind) + "_enable").c_str(), 1), 0);
        EXPECT_EQ(run(1).size(), 1u) << "a module switched on sends from the next run";
        save(std::string("Links ") + c.kind);
        peer.reset();
        restart();
        // Made after the restart: the camera before it must not find it.
        std::unique_ptr<Listener> again = c.listener(c.portFeature ? kSecond : kFirst, state());
        ASSERT_TRUE(again->attach());
        ASSERT_TRUE(peered());
        const std::vector<std::string> restarted = run(2);
        ASSERT_EQ(restarted.size(), 2u);
        EXPECT_EQ(again->receive(restarted), restarted);
    }
}

TEST_F(CamsimCommunication, EveryClientOfTheServerGetsEveryText)
{
    std::string error;
    ASSERT_TRUE(camera->loadScheme(schemeWith("tcpserver", portParams(nullptr, "TcpserverPort", 6100)), &error))
        << error;
    ServerPeer first(6100), second(6100);
    ASSERT_TRUE(first.attach() && second.attach());
    ASSERT_TRUE(eventually([&] { return link() && link()->peers == 2; }));
    const std::vector<std::string> both = run(2);
    EXPECT_EQ(first.receive(both), both);
    EXPECT_EQ(second.receive(both), both);
    first.hangUp();
    ASSERT_TRUE(eventually([&] { return link() && link()->peers == 1; }));
    const std::vector<std::string> one = run(1);
    EXPECT_EQ(second.receive(one), one) << "one leaving leaves the other alone";
}

TEST_F(CamsimCommunication, ADeletedModuleOrAnotherSchemeClosesItsEndpoint)
{
    const std::string scheme = schemeWith("tcpserver", portParams(nullptr, "TcpserverPort", 6100));
    std::string error;
    ASSERT_TRUE(camera->loadScheme(scheme, &error)) << error;
    ServerPeer peer(6100);
    ASSERT_TRUE(peer.attach());
    ASSERT_EQ(select(), 0);
    ASSERT_EQ(writeFeature("CommandAlgoModuleDel", 1), 0);
    EXPECT_TRUE(peer.ended());
    EXPECT_FALSE(link());
    EXPECT_TRUE(refused(6100));

    ASSERT_TRUE(camera->loadScheme(scheme, &error)) << error;
    ASSERT_TRUE(peer.attach());
    ASSERT_TRUE(camera->loadScheme(R"({"name":"Other","modules":[{"id":1,"kind":"image"}]})", &error)) << error;
    EXPECT_TRUE(peer.ended()) << "another scheme has no such module";
    EXPECT_TRUE(camera->outputLinks().empty());
}

TEST_F(CamsimCommunication, APeerThatNeverReadsSlowsNoRunAndItsQueueStaysBounded)
{
    // Texts of 64 KiB: the queue's budget is 16 of them.
    const std::string custom(64 * 1024, 'x');
    std::string error;
    ASSERT_TRUE(camera->loadScheme(schemeWith("tcpserver", portParams(nullptr, "TcpserverPort", 6200), custom), &error))
        << error;
    const int stalled = ::socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    ::setsockopt(stalled, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    const sockaddr_in to = local("127.0.0.2", 6200);
    ASSERT_TRUE(eventually([&] { return ::connect(stalled, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0; }));
    ASSERT_TRUE(peered());

    // 60 runs send 3.8 MiB to a peer that takes a few KiB: each run still
    // comes, and what waits stays within the budget and one text.
    const std::vector<std::string> texts = run(60);
    EXPECT_EQ(texts.size(), 60u);
    const OutputLink held = *link();
    EXPECT_LE(held.queuedBytes, (1u << 20) + custom.size() + 16);
    EXPECT_GT(held.droppedTexts, 0u);
    EXPECT_EQ(held.peers, 1u);
    ::close(stalled);
    EXPECT_TRUE(eventually([&] { return link() && link()->peers == 0 && link()->queuedBytes == 0; }))
        << "a peer that left takes its queue with it";
}

TEST_F(CamsimCommunication, APortAnotherHoldsFailsTheModuleWithItsReason)
{
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in at = local("127.0.0.2", 6300);
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    std::string error;
    ASSERT_TRUE(camera->loadScheme(schemeWith("tcpserver", portParams(nullptr, "TcpserverPort", 6300)), &error))
        << error;
    ASSERT_TRUE(link());
    EXPECT_NE(link()->failure.find("port 6300 on 127.0.0.2 is in use"), std::string::npos) << link()->failure;

    // The run reports the module as failed, with the reason as its status text.
    run(1);
    const auto [status, text] = lastStatus(kModule);
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("in use"), std::string::npos) << Json::FastWriter().write(lastInfo(kModule));
    EXPECT_EQ(lastChineseText(kModule), "127.0.0.2 上的端口 6300 已被其他模块或程序占用");

    // Freed, the next change of the scheme opens it.
    ASSERT_EQ(select(), 0);
    ::close(holder);
    ASSERT_EQ(writeFeature("TcpserverPort", 6300), 0);
    ServerPeer peer(6300);
    EXPECT_TRUE(peer.attach());
    EXPECT_TRUE(link()->failure.empty());
}

TEST_F(CamsimCommunication, ScheduledTextsGoOutOnceEachAfterTheDelayInRunOrder)
{
    constexpr auto kDelay = std::chrono::milliseconds(150);
    std::string error;
    ASSERT_TRUE(camera->loadScheme(schemeWith("tcpserver", portParams(nullptr, "TcpserverPort", 6400)), &error))
        << error;
    ServerPeer peer(6400);
    ASSERT_TRUE(peer.attach());
    ASSERT_TRUE(peered());
    ASSERT_EQ(writeFeature("LoScheduledTransTime", kDelay.count()), 0);
    ASSERT_EQ(writeFeature("LoScheduledTransEnable", 1), 0);
    std::vector<std::string> texts;
    std::vector<Clock::time_point> asked;
    const auto runOnce = [&] {
        asked.push_back(Clock::now());
        run(1);
        texts.push_back(builtText());
        EXPECT_FALSE(texts.back().empty());
    };
    // Runs apart: each text is out before the next run, so that the camera
    // has nothing due between them.
    for (int i = 0; i < 3; ++i) {
        runOnce();
        std::vector<Clock::time_point> arrived;
        ASSERT_TRUE(sameTexts(peer.receive({texts.back()}, &arrived), {texts.back()})) << "run " << i;
        EXPECT_GE(arrived.at(0) - asked.back(), kDelay) << "run " << i;
    }
    // Runs in a row: their texts wait together and go in run order.
    const size_t first = texts.size();
    for (int i = 0; i < 4; ++i)
        runOnce();
    const std::vector<std::string> inRow(texts.begin() + long(first), texts.end());
    std::vector<Clock::time_point> arrived;
    ASSERT_TRUE(sameTexts(peer.receive(inRow, &arrived), inRow));
    for (size_t i = 0; i < inRow.size(); ++i) {
        EXPECT_GE(arrived.at(i) - asked[first + i], kDelay) << "run " << first + i;
    }
    EXPECT_TRUE(peer.quiet(3 * int(kDelay.count()))) << "each text once";
}

TEST_F(CamsimCommunication, LongTextsArriveWholeAtAReaderAndAtAPeerThatReadsLate)
{
    // Three texts of 200 KiB, each many writes long; the late peer's small
    // buffer takes a few KiB at a time.
    const std::string custom = countingText(200 * 1024);
    std::string error;
    ASSERT_TRUE(camera->loadScheme(schemeWith("tcpserver", portParams(nullptr, "TcpserverPort", 6500), custom), &error))
        << error;
    ServerPeer reader(6500), late(6500, 4096);
    ASSERT_TRUE(reader.attach() && late.attach());
    ASSERT_TRUE(eventually([&] { return link() && link()->peers == 2; }));
    const std::vector<std::string> texts = run(3);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].substr(0, custom.size()), custom);
    EXPECT_TRUE(sameTexts(reader.receive(texts), texts));
    EXPECT_TRUE(sameTexts(late.receive(texts), texts));
    EXPECT_EQ(link()->droppedTexts, 0u);
}

TEST_F(CamsimCommunication, AFormatTextBeyondItsCapIsAnNgThatSendsNothing)
{
    std::string error;
    const std::string custom(kMaxFormatText, 'x');
    ASSERT_TRUE(camera->loadScheme(schemeWith("tcpserver", portParams(nullptr, "TcpserverPort", 6500), custom), &error))
        << error;
    ServerPeer peer(6500);
    ASSERT_TRUE(peer.attach());
    ASSERT_TRUE(peered());
    EXPECT_TRUE(run(1).empty());
    EXPECT_TRUE(peer.quiet(100));
    std::string status;
    for (const auto& p : lastInfo(5)) {
        EXPECT_NE(p["strParamName"].asString(), "FormatText") << "no text in the result";
        if (p["strParamName"].asString() == "SINGLE_param_status") {
            EXPECT_EQ(p["pIntValue"][0].asInt(), 0);
        }
        if (p["strParamName"].asString() == "SINGLE_rst_string_en")
            status = p["pStringValue"][0]["strValue"].asString();
    }
    EXPECT_EQ(status, "row 1 (" + std::string(60, 'x') + "...) makes the text longer than 262144 bytes");
    EXPECT_LT(Json::FastWriter().write(m_lastResult).size(), 64u * 1024) << "nothing of it in the frame";
}

TEST_F(CamsimCommunication, TheServerKeepsSixteenClientsAndClosesTheSeventeenthAtOnce)
{
    std::string error;
    ASSERT_TRUE(camera->loadScheme(schemeWith("tcpserver", portParams(nullptr, "TcpserverPort", 6600)), &error))
        << error;
    std::vector<std::unique_ptr<ServerPeer>> kept;
    for (size_t i = 0; i < kMaxServerPeers; ++i) {
        kept.push_back(std::make_unique<ServerPeer>(6600));
        ASSERT_TRUE(kept.back()->attach());
    }
    ASSERT_TRUE(eventually([&] { return link() && link()->peers == kMaxServerPeers; }));
    ServerPeer extra(6600);
    ASSERT_TRUE(extra.attach()) << "the kernel takes the connection";
    EXPECT_TRUE(extra.ended()) << "and the camera closes it";
    const std::vector<std::string> texts = run(2);
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(sameTexts(kept[i]->receive(texts), texts)) << "client " << i;
    EXPECT_EQ(link()->peers, kMaxServerPeers);
}

TEST_F(CamsimCommunication, TheLogNamesOnlyTheModulesThatTookATextAndTellsWhyTheOthersDidNot)
{
    // A server with a client, a client without a server, a server whose port another holds.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in at = local("127.0.0.2", 6702);
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    lotqr::test::LogCapture log;
    std::string error;
    ASSERT_TRUE(camera->loadScheme(
                    schemeWithLinks({{6, "tcpserver", portParams(nullptr, "TcpserverPort", 6700)},
                                     {7, "tcpclient", portParams("TcpclientServerIp", "TcpclientServerPort", 6701)},
                                     {8, "tcpserver", portParams(nullptr, "TcpserverPort", 6702)}}),
                    &error))
        << error;
    ServerPeer peer(6700);
    ASSERT_TRUE(peer.attach());
    ASSERT_TRUE(peered());
    const auto started = Clock::now();
    EXPECT_EQ(run(5).size(), 5u);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
    EXPECT_EQ(log.Count(oxalog::Info, "output sent by tcpserver 6: ID,"), 5);
    EXPECT_EQ(log.Count(oxalog::Info, "output sent by tcpserver 6, "), 0) << "nobody else took them";
    const int idle = log.Count(oxalog::Info, "output not sent by tcpclient 7: not connected to 127.0.0.1:6701; "
                                             "tcpserver 8: port 6702 on 127.0.0.2 is in use");
    EXPECT_GE(idle, 1);
    EXPECT_LE(idle, 1 + seconds) << "once a second at most";

    // The client leaves, and a module is switched off: a line each.
    peer.hangUp();
    EXPECT_TRUE(eventually([&] { return log.Count(oxalog::Info, "tcpserver 6: 127.0.0.1:") == 2; }))
        << "came and left";
    ASSERT_EQ(select(), 0);
    ASSERT_EQ(writeFeature("tcpserver_enable", 0), 0);
    EXPECT_EQ(log.Count(oxalog::Info, "tcpserver 6 closed: switched off or gone from the scheme"), 1);
    ::close(holder);
}

TEST_F(CamsimCommunication, AClientWithoutItsServerFailsTheModuleUntilItConnects)
{
    std::string error;
    ASSERT_TRUE(camera->loadScheme(
        schemeWith("tcpclient", portParams("TcpclientServerIp", "TcpclientServerPort", 6400)), &error))
        << error;
    run(1);
    const auto [refused, why] = lastStatus(kModule);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(why.rfind("not connected to 127.0.0.1:6400", 0), 0u) << why;
    EXPECT_EQ(lastChineseText(kModule).rfind("未连接到 127.0.0.1:6400（", 0), 0u) << lastChineseText(kModule);

    // Once its server is there, the client connects by itself and the runs report it well.
    ClientPeer server(6400);
    ASSERT_TRUE(server.attach());
    ASSERT_TRUE(peered());
    run(1);
    EXPECT_EQ(lastStatus(kModule), std::make_pair(1, std::string()));

    // The server leaving fails it again.
    server.hangUp();
    ASSERT_TRUE(eventually([&] { return link() && link()->peers == 0; }));
    run(1);
    const auto [dropped, whyNow] = lastStatus(kModule);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(whyNow.rfind("not connected to 127.0.0.1:6400", 0), 0u) << whyNow;
}

} // namespace
} // namespace camsim::test
