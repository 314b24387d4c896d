// What a script cannot do to the camera: every run ends within the time
// bound whatever the code does, the next run has the whole bound again, a
// stop ends the run under way and every later one of its frame at once (a
// run it cut short is not kept), the control channel answers while a run
// goes on, outputs and their copies are bounded, and printed lines reach
// the log capped; a runner holds none of the camera's files, leaves no
// process behind, and ends itself should the camera be gone. Also: an int
// input takes a float source rounded.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "EngineFixtures.h"
#include "LoggedInFixture.h"
#include "StreamServer.h"
#include "device/ResultReport.h"
#include "device/SchemeEngine.h"
#include "device/ScriptProcess.h"
#include "device/ScriptTool.h"
#include "lotqr/testsupport/EndsWithin.h"
#include "lotqr/testsupport/LogCapture.h"
#include "script/ScriptMessages.h"

#include <OxaLog.h>

extern char** environ;

namespace camsim {
namespace {

using namespace enginetest;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Waits that only catch a hang: far above what any of it takes.
constexpr auto kHang = std::chrono::seconds(5);

std::string statusText(const ModuleOutcome& o, const char* name = "SINGLE_rst_string_en")
{
    const Json::Value* p = paramNamed(o, name);
    return p && !(*p)["pStringValue"].empty() ? (*p)["pStringValue"][0]["strValue"].asString() : std::string("-");
}

// A script module (id 4) with `outputs` ("name:type" each) and `inputs`
// (the document's "InputList").
ModuleInstance scriptTool(const std::string& code, const std::vector<std::string>& outputs = {},
                      const Json::Value& inputs = Json::Value(Json::arrayValue))
{
    Json::Value doc(Json::objectValue);
    doc["InputList"] = inputs;
    doc["OutputList"] = Json::Value(Json::arrayValue);
    for (const std::string& entry : outputs) {
        Json::Value v(Json::objectValue);
        v["VariableName"] = entry.substr(0, entry.find(':'));
        v["DataType"] = entry.substr(entry.find(':') + 1);
        doc["OutputList"].append(v);
    }
    Json::Value params = written(doc);
    params[kEditingKey]["ScriptFile"] = code;
    return module(4, "script", params);
}

ModuleOutcome runAlone(const SchemeEngine& engine, const ModuleInstance& m)
{
    return engine.run({module(1, "image"), m}, squares()).modules.back();
}

ScriptSettings bounded(milliseconds bound) { return ScriptSettings{std::string(), bound}; }

// Every road a script could take to outlast its run: each ends as NG at the
// bound, and the module's next run has the whole bound again.
TEST(CamsimScriptBounds, EveryRoadEndsAtTheTimeBound)
{
    const struct {
        const char* what;
        const char* code;
    } cases[] = {
        {"a loop", "while true do end"},
        {"a handler that loops", "xpcall(error, function() while true do end end)"},
        {"a loop that catches its end", "while true do pcall(function() while true do end end) end"},
        {"a costly library call in a loop", "while true do local s = ('x'):rep(4000000) end"},
        {"a string growing by concatenation", "local s = '' while true do s = s .. 'x' end"},
        {"a pattern that backtracks", "string.find(('a'):rep(100000), '.-.-.-.-.-b')"},
        {"a comparator that loops", "table.sort({3, 2, 1}, function() while true do end end)"},
        {"a metamethod that loops", "local t = setmetatable({}, {__index = function() while true do end end}) "
                                    "local x = t.x"},
        {"a compilation in a loop", "local c = ('x = 1 '):rep(20000) while true do load(c)() end"},
        {"a substitution over a long text", "while true do string.gsub(('ab'):rep(200000), 'a', 'xyz') end"},
    };
    const milliseconds bound(300);
    const SchemeEngine engine(bounded(bound));
    for (const auto& c : cases) {
        const auto start = Clock::now();
        const ModuleOutcome o = runAlone(engine, scriptTool(c.code));
        const auto took = Clock::now() - start;
        EXPECT_FALSE(o.ok) << c.what;
        EXPECT_EQ(statusText(o), "the script ran past its time bound of 300 ms") << c.what;
        EXPECT_EQ(statusText(o, "SINGLE_rst_string_cn"), "脚本运行超过了 300 毫秒的时限") << c.what;
        EXPECT_GE(took, bound) << c.what;
        EXPECT_LT(took, kHang) << c.what;
        const ModuleOutcome after = runAlone(engine, scriptTool("out0 = 7", {"out0:int"}));
        EXPECT_TRUE(after.ok) << c.what << ": " << statusText(after);
    }
}

// A bound that carried over from run to run would end the fifth run here:
// each run takes about a quarter of it.
TEST(CamsimScriptBounds, AHeavyScriptRunsAgainAndAgainEachWithTheWholeBound)
{
    const std::string heavy = "n = (n or 0) + 1 local s = 0 for i = 1, 10000000 do s = s + i % 7 end out0 = n";
    const SchemeEngine probe(bounded(std::chrono::seconds(30)));
    ASSERT_TRUE(runAlone(probe, scriptTool(heavy, {"out0:int"})).ok);
    const auto start = Clock::now();
    ASSERT_TRUE(runAlone(probe, scriptTool(heavy, {"out0:int"})).ok);
    const auto oneRun = std::chrono::duration_cast<milliseconds>(Clock::now() - start);

    const SchemeEngine engine(bounded(std::max(milliseconds(50), 4 * oneRun)));
    for (int run = 1; run <= 10; ++run) {
        const ModuleOutcome o = runAlone(engine, scriptTool(heavy, {"out0:int"}));
        ASSERT_TRUE(o.ok) << "run " << run << " of a script taking " << oneRun.count() << " ms: " << statusText(o);
        EXPECT_EQ(firstNumber(o, "out0"), run) << "one runner, its globals kept";
    }
}

// One stop gives the frame up: the run under way ends at once, and so does
// every later script run of that frame; a frame begun after it runs as usual.
TEST(CamsimScriptBounds, AStopEndsEveryRunOfItsFrameAtOnce)
{
    const SchemeEngine engine(bounded(std::chrono::seconds(30)));
    std::vector<ModuleInstance> modules{module(1, "image")};
    for (int id : {4, 5, 6}) {
        modules.push_back(scriptTool("while true do end"));
        modules.back().id = id;
    }
    auto running = std::async(std::launch::async, [&] { return engine.run(modules, squares()); });
    std::this_thread::sleep_for(milliseconds(300)); // the first runner started and loops
    engine.interruptScripts();
    ASSERT_EQ(running.wait_for(kHang), std::future_status::ready) << "a run of the given-up frame went on";
    const SchemeRun run = running.get();
    EXPECT_TRUE(run.abandoned) << "not the picture's own result";
    for (size_t i = 1; i < run.modules.size(); ++i) {
        EXPECT_FALSE(run.modules[i].ok);
        EXPECT_EQ(statusText(run.modules[i]), "the run was stopped") << "module " << run.modules[i].id;
    }
    const SchemeRun next = engine.run({module(1, "image"), scriptTool("out0 = 1", {"out0:int"})}, squares());
    EXPECT_TRUE(next.modules.back().ok) << "the next frame runs, afresh: " << statusText(next.modules.back());
    EXPECT_FALSE(next.abandoned);

    // A stop that comes before the runner is asked (between the frame's
    // start and the run's) ends that run too.
    ScriptProcess process(bounded(std::chrono::seconds(30)), nullptr);
    process.stop();
    EXPECT_EQ(process.load("x = 1", Clock::now() + kHang).en, "the run was stopped");
    process.resume();
    EXPECT_TRUE(process.load("x = 1", Clock::now() + kHang).ok);
}

// An int input takes its float source rounded, halves away from zero.
TEST(CamsimScriptBounds, AnIntInputTakesAFloatSourceRounded)
{
    const struct {
        const char* source;
        int64_t taken;
    } cases[] = {{"9.5", 10}, {"-9.5", -10}, {"2.4", 2}, {"-2.6", -3}, {"0.5", 1}};
    const SchemeEngine engine;
    for (const auto& c : cases) {
        Json::Value calculator(Json::objectValue);
        Json::Value entry(Json::objectValue);
        entry["ParamName"] = "x";
        entry["ParamValue"] = c.source;
        entry["OutputType"] = 1;
        entry["Accuracy"] = 1;
        calculator["CurrentDataList"].append(entry);
        Json::Value inputs(Json::arrayValue);
        Json::Value in(Json::objectValue);
        in["VariableName"] = "in0";
        in["DataType"] = "int";
        in["ParamValue"] = "2 calculator.x";
        inputs.append(in);
        const SchemeRun run = engine.run(
            {module(1, "image"), module(2, "calculator", written(calculator)),
             scriptTool("out0 = in0 out1 = math.type(in0) == 'integer' and 1 or 0", {"out0:int", "out1:int"}, inputs)},
            squares());
        const ModuleOutcome& o = run.modules.back();
        ASSERT_TRUE(o.ok) << c.source << ": " << statusText(o);
        EXPECT_EQ(firstNumber(o, "out0"), c.taken) << c.source;
        EXPECT_EQ(firstNumber(o, "out1"), 1) << c.source << ": an integer in the script";
    }
}

TEST(CamsimScriptBounds, OutputsAreBoundedAndCopiedOnlyShortened)
{
    const SchemeEngine engine;
    const std::string limit = std::to_string(script::kTextLimit);
    const ModuleOutcome atBound = runAlone(engine, scriptTool("out0 = ('x'):rep(" + limit + ")", {"out0:string"}));
    ASSERT_TRUE(atBound.ok) << statusText(atBound);
    EXPECT_EQ(statusText(atBound, "out0").size(), script::kTextLimit);

    const ModuleOutcome over = runAlone(engine, scriptTool("out0 = 1 out1 = ('x'):rep(" + limit + " + 1)",
                                                       {"out0:int", "out1:string"}));
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(statusText(over), "the output out1 holds 65537 bytes, more than the 65536 a string output may hold");
    EXPECT_NE(statusText(over, "SINGLE_rst_string_cn").find("out1"), std::string::npos);
    EXPECT_TRUE(over.variables.empty()) << "nothing is published";

    std::vector<std::string> outputs;
    for (size_t i = 0; i <= script::kVariableLimit; ++i)
        outputs.push_back("o" + std::to_string(i) + ":int");
    const ModuleOutcome tooMany = runAlone(engine, scriptTool("", outputs));
    EXPECT_FALSE(tooMany.ok);
    EXPECT_EQ(statusText(tooMany), "the output o32 is past the 32 outputs a script may have");

    // Every output at its bound: each goes into the result once whole, its
    // copies for the variable list and the card are short.
    outputs.pop_back();
    std::string code;
    for (size_t i = 0; i < outputs.size(); ++i) {
        outputs[i] = "o" + std::to_string(i) + ":string";
        code += "o" + std::to_string(i) + " = ('" + char('a' + i % 26) + "'):rep(" + limit + ") ";
    }
    const ModuleOutcome full = runAlone(engine, scriptTool(code, outputs));
    ASSERT_TRUE(full.ok) << statusText(full);
    EXPECT_EQ(full.variables.size(), script::kVariableLimit);
    EXPECT_LE(statusText(full).size(), ScriptStates::kShownTextBytes + 3);
    EXPECT_LE(statusText(full, "OutputResult").size(),
              script::kVariableLimit * (std::string("o00$$$").size() + ScriptStates::kShownValueBytes + 3));
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    const size_t resultBytes = Json::writeString(writer, full.params).size();
    EXPECT_GT(resultBytes, script::kVariableLimit * script::kTextLimit);
    EXPECT_LT(resultBytes, script::kVariableLimit * script::kTextLimit + 64 * 1024);
}

// Every input and output at its bound passes whole both ways: the
// requests and answers are far longer than one write on the runner's socket.
TEST(CamsimScriptBounds, VariablesAtTheirBoundsPassWholeBothWays)
{
    const std::string limit = std::to_string(script::kTextLimit);
    std::vector<std::string> outputs;
    Json::Value inputs(Json::arrayValue);
    std::string code;
    for (size_t i = 0; i < script::kVariableLimit; ++i) {
        const std::string n = std::to_string(i);
        outputs.push_back("o" + n + ":string");
        code += "o" + n + " = string.char(65 + " + n + " % 26):rep(" + limit + ") ";
        Json::Value in(Json::objectValue);
        in["VariableName"] = "in" + n;
        in["DataType"] = "string";
        in["ParamValue"] = "4 script.o" + n;
        inputs.append(in);
    }
    ModuleInstance reader = scriptTool("whole = 0 for i = 0, " + std::to_string(script::kVariableLimit - 1) +
                                           " do if _G['in' .. i] == string.char(65 + i % 26):rep(" + limit +
                                           ") then whole = whole + 1 end end",
                                       {"whole:int"}, inputs);
    reader.id = 5;
    const SchemeEngine engine;
    const SchemeRun run = engine.run({module(1, "image"), scriptTool(code, outputs), reader}, squares());
    ASSERT_TRUE(run.modules[1].ok) << statusText(run.modules[1]);
    ASSERT_TRUE(run.modules[2].ok) << statusText(run.modules[2]);
    EXPECT_EQ(firstNumber(run.modules[2], "whole"), double(script::kVariableLimit));
}

// A runner that is not what the camera expects ends the load in bounded
// time with the reason: one that claims an answer beyond every bound at
// once, before anything is buffered; one that never answers at the bound.
TEST(CamsimScriptBounds, ARunnerThatMisbehavesEndsItsLoad)
{
    const struct {
        const char* what;
        const char* body;
        const char* reason;
        bool atOnce;
    } cases[] = {
        {"claims 4 GiB", "printf '\\377\\377\\377\\377'; exec sleep 30", "the script runner answered out of turn", true},
        {"never answers", "exec sleep 30", "the script ran past its time bound of 300 ms", false},
        {"exits", "exit 3", "the script runner ended (status 3)", true},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::number(&c - cases));
        QFile runner(path);
        ASSERT_TRUE(runner.open(QIODevice::WriteOnly));
        runner.write(QByteArray("#!/bin/sh\n") + c.body + "\n");
        runner.close();
        runner.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        ScriptProcess process(ScriptSettings{path.toStdString(), milliseconds(300)}, nullptr);
        const auto start = Clock::now();
        const script::Outcome o = process.load("x = 1", start + milliseconds(300));
        const auto took = Clock::now() - start;
        EXPECT_EQ(o.en, c.reason) << c.what;
        EXPECT_FALSE(process.loaded()) << c.what;
        if (c.atOnce) {
            EXPECT_LT(took, milliseconds(300)) << c.what;
        }
        EXPECT_LT(took, kHang) << c.what;
    }
}

// Should the camera be gone in the middle of a run (killed, so that it
// cannot kill the runner), the runner ends itself a little past the run's
// bound instead of looping on alone.
TEST(CamsimScriptBounds, ARunnerWhoseCameraIsGoneEndsItselfSoonAfterTheBound)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const std::string runner = defaultScriptRunner();
    char bound[] = "100";
    char* const arguments[] = {const_cast<char*>(runner.c_str()), bound, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, runner.c_str(), &actions, nullptr, arguments, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    const std::string load = script::loadMessage("while true do end").bytes();
    ASSERT_EQ(::write(ends[0], load.data(), load.size()), ssize_t(load.size()));
    char answer[64];
    ASSERT_GT(::read(ends[0], answer, sizeof answer), 0) << "loaded";
    const std::string run = script::runMessage({}, {}).bytes();
    ASSERT_EQ(::write(ends[0], run.data(), run.size()), ssize_t(run.size()));
    std::this_thread::sleep_for(milliseconds(200)); // into the run, past its bound
    ::close(ends[0]); // the camera is gone
    const auto until = Clock::now() + kHang;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0 && Clock::now() < until)
        std::this_thread::sleep_for(milliseconds(20));
    if (Clock::now() >= until) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "the runner looped on past " << kHang.count() << " s";
    }
    EXPECT_TRUE(WIFSIGNALED(status));
}

// This process's children: runners alive, and any child ended but not reaped.
struct Children {
    std::vector<pid_t> runners;
    int unreaped = 0;
};

Children children()
{
    Children c;
    DIR* proc = opendir("/proc");
    while (dirent* e = proc ? readdir(proc) : nullptr) {
        const std::string pid = e->d_name;
        std::ifstream statFile("/proc/" + pid + "/stat");
        std::string stat;
        std::getline(statFile, stat);
        const size_t name = stat.find('('), nameEnd = stat.rfind(')');
        if (name == std::string::npos || nameEnd == std::string::npos)
            continue;
        char state = 0;
        long parent = 0;
        if (std::sscanf(stat.c_str() + nameEnd + 1, " %c %ld", &state, &parent) != 2 || parent != getpid())
            continue;
        if (state == 'Z')
            ++c.unreaped;
        else if (stat.substr(name + 1, nameEnd - name - 1) == "camsim-script")
            c.runners.push_back(pid_t(std::stol(pid)));
    }
    if (proc)
        closedir(proc);
    return c;
}

// Entries of /proc/<pid>/fd.
int openFiles(pid_t pid)
{
    int n = 0;
    DIR* fds = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    while (dirent* e = fds ? readdir(fds) : nullptr)
        n += e->d_name[0] != '.';
    if (fds)
        closedir(fds);
    return n;
}

// A runner holds nothing of the camera's but its own two ends, and every
// way a runner ends (killed from outside, past its bound, its code changed,
// its module gone) leaves no process and no unreaped child behind.
TEST(CamsimScriptBounds, ARunnerHoldsNothingOfTheCameraAndLeavesNothingBehind)
{
    const int inheritable = ::open("/dev/null", O_RDONLY); // as a camera's socket without close-on-exec
    ASSERT_GE(inheritable, 0);
    const size_t before = children().runners.size();
    const SchemeEngine engine(bounded(milliseconds(300)));
    const ModuleInstance counting = scriptTool("n = (n or 0) + 1 out0 = n", {"out0:int"});
    ASSERT_TRUE(runAlone(engine, counting).ok);
    Children now = children();
    ASSERT_EQ(now.runners.size(), before + 1) << "one runner, kept for the next run";
    EXPECT_EQ(openFiles(now.runners.back()), 3) << "its standard input, output and error only";
    ::close(inheritable);

    ::kill(now.runners.back(), SIGKILL);
    EXPECT_FALSE(runAlone(engine, counting).ok) << "its state is gone";
    EXPECT_FALSE(runAlone(engine, scriptTool("while true do end")).ok);
    EXPECT_TRUE(runAlone(engine, counting).ok) << "its code changed: a runner afresh";
    now = children();
    EXPECT_EQ(now.runners.size(), before + 1);
    EXPECT_EQ(now.unreaped, 0);

    engine.run({module(1, "image")}, squares());
    now = children();
    EXPECT_EQ(now.runners.size(), before) << "its module gone, the runner goes";
    EXPECT_EQ(now.unreaped, 0);
}

TEST(CamsimScriptBounds, PrintedLinesReachTheLogCapped)
{
    lotqr::test::LogCapture log;
    const SchemeEngine engine;
    EXPECT_TRUE(runAlone(engine, scriptTool("print('hello', 42)")).ok);
    EXPECT_EQ(log.Count(oxalog::Info, "script 4 printed: hello\\x0942"), 1) << "a tab is shown escaped";
    EXPECT_TRUE(runAlone(engine, scriptTool("print(('x'):rep(1000))")).ok);
    EXPECT_EQ(log.Count(oxalog::Info, "script 4 printed: " + QString(int(script::kPrintedBytes), 'x') + "... (1000 bytes)"),
              1);

    const ModuleInstance many = scriptTool("for i = 1, 1000 do print('line ' .. i) end");
    EXPECT_TRUE(runAlone(engine, many).ok);
    EXPECT_EQ(log.Count(oxalog::Info, "script 4 printed: line "), script::kPrintedPerSecond);
    std::this_thread::sleep_for(milliseconds(1100));
    EXPECT_TRUE(runAlone(engine, many).ok);
    EXPECT_EQ(log.Count(oxalog::Info, QString("script 4 printed %1 more lines in the last second")
                                          .arg(1000 - script::kPrintedPerSecond)),
              1);
}

} // namespace

namespace test {
namespace {

// A camera running a scheme of one script tool, and a second host that reads
// a register every 20 ms and times each answer.
class CamsimScriptOnCamera : public LoggedInFixture {
protected:
    static constexpr auto kAnswered = milliseconds(100);
    static constexpr uint32_t kBoundMs = 1000;

    void SetUp() override { start(kBoundMs); }
    void start(uint32_t boundMs)
    {
        options.scriptTimeLimitMs = boundMs;
        startLoggedIn(options);
        ASSERT_EQ(gvcp.writeReg(0x0938, 20000), 0); // no heartbeats here
        reader.target(ipv4("127.0.0.2"));
        m_watch = std::thread([this] { watch(); });
    }
    void TearDown() override
    {
        m_watching = false;
        if (m_watch.joinable())
            m_watch.join();
    }
    void load(const std::string& code) { load({camsim::scriptTool(code)}); }
    // The picture and `tools` after it.
    void load(const std::vector<ModuleInstance>& tools)
    {
        Json::Value scheme(Json::objectValue);
        scheme["name"] = "Scripted";
        Json::Value image(Json::objectValue);
        image["id"] = 1;
        image["kind"] = "image";
        scheme["modules"].append(image);
        for (const ModuleInstance& m : tools) {
            Json::Value tool(Json::objectValue);
            tool["id"] = m.id;
            tool["kind"] = m.kind;
            tool["params"] = m.params;
            scheme["modules"].append(tool);
        }
        std::string error;
        ASSERT_TRUE(camera->loadScheme(Json::writeString(Json::StreamWriterBuilder(), scheme), &error)) << error;
    }
    void startAcquisition()
    {
        ASSERT_EQ(gvcp.writeReg(0x50004, ipv4("127.0.0.1")), 0);
        ASSERT_EQ(gvcp.writeReg(0x50000, server.port()), 0);
        ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0);
        ASSERT_TRUE(server.accept(2000));
    }
    // The result JSON of the next frame, as text; empty when none came.
    std::string nextResult(int timeoutMs, size_t* payloadLength = nullptr)
    {
        Frame f;
        if (!server.read(f.header, 96, timeoutMs) || !server.read(f.payload, be32(f.header.data() + 88)))
            return std::string();
        if (payloadLength)
            *payloadLength = f.payload.size();
        auto chunks = chunksOf(Bytes(f.payload.begin() + f.pictureSize(), f.payload.end()));
        return std::string(chunks[1001].begin(), chunks[1001].end());
    }
    // How long the write took to be answered; its status in `status`.
    milliseconds timedWrite(const char* feature, uint16_t* status)
    {
        const auto start = Clock::now();
        *status = writeFeature(feature, 1);
        return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    }

    CameraOptions options = cameraOptions("127.0.0.2", "SIM0002"); // what start() starts
    StreamServer server;
    GvcpTestClient reader{"127.0.0.1"};
    std::atomic<int> m_reads{0}, m_late{0}, m_unanswered{0};
    std::atomic<long long> m_slowestMs{0};

private:
    void watch()
    {
        while (m_watching) {
            const auto start = Clock::now();
            const auto answer = reader.transact(ipv4("127.0.0.2"), 3966, readRegPacket(reader.nextId(), 0x0938), 2000);
            const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
            ++m_reads;
            if (!answer)
                ++m_unanswered;
            else if (took > kAnswered)
                ++m_late;
            m_slowestMs = std::max<long long>(m_slowestMs, took.count());
            std::this_thread::sleep_for(milliseconds(20));
        }
    }
    std::atomic<bool> m_watching{true};
    std::thread m_watch;
};

// Each road past the bound ends its run as NG within the bound while the
// control channel answers every read at once, and a stop that lands mid-run
// is answered at once.
TEST_F(CamsimScriptOnCamera, RunsPastTheBoundEndAsNgWhileTheControlChannelAnswers)
{
    const char* codes[] = {
        "xpcall(error, function() while true do end end)",
        "while true do local s = ('x'):rep(4000000) end",
        "string.find(('a'):rep(100000), '.-.-.-.-.-b')",
        "local s = '' while true do s = s .. 'x' end",
    };
    for (const char* code : codes) {
        load(code);
        startAcquisition();
        const std::string result = nextResult(int(kBoundMs) + 5000);
        EXPECT_NE(result.find("the script ran past its time bound of 1000 ms"), std::string::npos)
            << code << ": " << result.substr(0, 300);
        std::this_thread::sleep_for(milliseconds(300)); // into the next run
        uint16_t status = 0;
        const milliseconds stop = timedWrite("AcquisitionStop", &status);
        EXPECT_EQ(status, 0) << code;
        EXPECT_LT(stop, kAnswered) << code << ": the stop waited for the run";
        EXPECT_FALSE(camera->status().acquiring) << code;
    }
    EXPECT_GT(m_reads, 20);
    EXPECT_EQ(m_unanswered, 0);
    EXPECT_EQ(m_late, 0) << "slowest answer " << m_slowestMs << " ms";

    load("out0 = 1");
    startAcquisition();
    Json::Value result;
    ASSERT_TRUE(Json::Reader().parse(nextResult(5000), result));
    EXPECT_EQ(result["LoDeviceSolutionRunningResult"].asInt(), kRunOk) << "a normal run after them";
}

// A camera that stops (as on SIGTERM) ends the run under way at once, long
// before its bound.
class CamsimScriptOnStoppingCamera : public CamsimScriptOnCamera {
protected:
    void SetUp() override { start(60000); }
};

TEST_F(CamsimScriptOnStoppingCamera, AStoppingCameraEndsTheRunAtOnce)
{
    load("while true do end");
    startAcquisition();
    std::this_thread::sleep_for(milliseconds(300)); // into the run
    ASSERT_TRUE(camera->status().acquiring);
    TearDown(); // the reader goes first: it would read a camera that is gone
    EXPECT_TRUE(lotqr::test::EndsWithin(std::chrono::duration_cast<milliseconds>(kHang), [this] { stopCameras(); }));
}

// A camera whose folder holds one picture: the run of each folder picture
// is kept for its next frames, but not a run that a stop cut short.
class CamsimScriptOnOnePicture : public CamsimScriptOnCamera {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(enginetest::squares().save(m_folder.filePath("one.jpg"), "JPEG"));
        options.imageFolder = m_folder.path().toStdString();
        start(400);
    }
    QTemporaryDir m_folder;
};

TEST_F(CamsimScriptOnOnePicture, ARunAStopCutShortIsNotKeptForThePicture)
{
    load("while true do end");
    startAcquisition();
    std::this_thread::sleep_for(milliseconds(150)); // into the picture's first run
    uint16_t status = 0;
    timedWrite("AcquisitionStop", &status);
    ASSERT_EQ(status, 0);
    startAcquisition();
    const std::string result = nextResult(5000);
    EXPECT_NE(result.find("the script ran past its time bound of 400 ms"), std::string::npos)
        << "the picture's run made anew: " << result.substr(0, 300);
}

// Pictures as large as the payload size allows for, and results beyond the
// room left (three scripts of 32 outputs at their bound): the frame stays
// within the payload size that the host sizes its buffers by. The modules
// whose results take the most are NG with their texts cut, as many as it
// takes; a smaller one keeps its own, and the run counts as NG.
class CamsimScriptOnLargePictures : public CamsimScriptOnCamera {
protected:
    void SetUp() override
    {
        options.imageWidth = 2448;
        options.imageHeight = 2048;
        options.jpegBytes = 4u << 20;
        start(kBoundMs);
    }
};

TEST_F(CamsimScriptOnLargePictures, ResultsBeyondTheFramesRoomAreCutToFitIt)
{
    std::vector<std::string> outputs;
    std::string code;
    for (size_t i = 0; i < script::kVariableLimit; ++i) {
        outputs.push_back("o" + std::to_string(i) + ":string");
        code += "o" + std::to_string(i) + " = ('x'):rep(" + std::to_string(script::kTextLimit) + ") ";
    }
    std::vector<ModuleInstance> tools;
    for (int id : {4, 5, 6}) {
        tools.push_back(camsim::scriptTool(code, outputs));
        tools.back().id = id;
    }
    tools.push_back(camsim::scriptTool("kept = ('k'):rep(1000)", {"kept:string"}));
    tools.back().id = 7;
    load(tools);
    const uint32_t payloadSize = gvcp.readReg(addressOf("PayloadSize")).value_or(0);
    startAcquisition();
    size_t payload = 0;
    Json::Value result;
    ASSERT_TRUE(Json::Reader().parse(nextResult(5000, &payload), result));
    EXPECT_LE(payload, payloadSize);
    EXPECT_EQ(result["LoDeviceSolutionRunningResult"].asInt(), kRunNg);
    EXPECT_EQ(result["LoDeviceSolutionNgNumber"].asInt(), 1);
    std::map<int, std::map<std::string, std::string>> texts; // module, parameter: its first text
    for (const Json::Value& m : result["CurrentData"])
        for (const Json::Value& p : m["pInfo"])
            if (!p["pStringValue"].empty())
                texts[m["nModuleID"].asInt()][p["strParamName"].asString()] = p["pStringValue"][0]["strValue"].asString();
    EXPECT_NE(texts[4]["SINGLE_rst_string_en"].find("its frame has room for: this module's texts are cut"),
              std::string::npos)
        << texts[4]["SINGLE_rst_string_en"];
    EXPECT_EQ(texts[4]["o31"], std::string(kCutResultText, 'x') + "...");
    EXPECT_EQ(texts[5]["o31"].size(), script::kTextLimit) << "one cut module makes room enough";
    EXPECT_EQ(texts[7]["kept"], std::string(1000, 'k')) << "the largest are cut first";
}

} // namespace
} // namespace test
} // namespace camsim
