// The script and the variable calculator computing in the scheme engine:
// a script's outputs from its inputs in their declared types, everything the
// sandbox refuses or stops (each an NG with the Lua message, within the
// budget), the calculator's values as each variable's type and decimals ask,
// and what later modules read of both.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>

#include "EngineFixtures.h"
#include "device/CalculatorExpression.h"
#include "device/FormatText.h"
#include "device/SchemeEngine.h"
#include "device/VariableTools.h"
#include "lotqr/testsupport/TempDir.h"
#include "script/ScriptMessages.h"

namespace camsim {
namespace {

using namespace enginetest;
using enginetest::parse; // beside the parse() of other cases in the same unit

constexpr int kBlobs = 6; // on the squares

// A script module bound to the blob count ("in0", an int) and the edge
// ("edge", a float), with `outputs` ("name:type,...") and `code`.
ModuleInstance scriptModule(const std::string& code, const std::string& outputs)
{
    Json::Value doc = parse(R"({"ModuleID": 4,
        "InputList": [{"VariableName": "in0", "DataType": "int", "ParamValue": "2 blobcount.BlobCount"},
                      {"VariableName": "edge", "DataType": "float", "ParamValue": "3 edgefind.EdgePosition"}]})");
    doc["OutputList"] = Json::Value(Json::arrayValue);
    for (size_t at = 0; at < outputs.size();) {
        const size_t comma = std::min(outputs.find(',', at), outputs.size());
        const std::string entry = outputs.substr(at, comma - at);
        Json::Value v(Json::objectValue);
        v["VariableName"] = entry.substr(0, entry.find(':'));
        v["DataType"] = entry.substr(entry.find(':') + 1);
        doc["OutputList"].append(v);
        at = comma + 1;
    }
    Json::Value params = written(doc);
    params[kEditingKey]["ScriptFile"] = code;
    return module(4, "script", params);
}

std::string text(const ModuleOutcome& o, const std::string& name)
{
    const Json::Value* p = paramNamed(o, name);
    return p && !(*p)["pStringValue"].empty() ? (*p)["pStringValue"][0]["strValue"].asString() : std::string("-");
}

ModuleOutcome runScript(SchemeEngine& engine, const std::string& code, const std::string& outputs)
{
    std::vector<ModuleInstance> scheme = measuredScheme();
    scheme.push_back(scriptModule(code, outputs));
    return engine.run(scheme, squares()).modules[3];
}

TEST(CamsimScriptTool, OutputsComeFromTheInputsInTheirDeclaredTypes)
{
    SchemeEngine engine;
    const ModuleOutcome twice = runScript(engine, "out0 = in0 * 2", "out0:int");
    ASSERT_TRUE(twice.ok) << text(twice, "SINGLE_rst_string_en");
    EXPECT_EQ(firstNumber(twice, "out0"), 2 * kBlobs);
    EXPECT_EQ(text(twice, "InputResult").rfind("in0$6$$edge$", 0), 0u) << text(twice, "InputResult");
    EXPECT_EQ(text(twice, "OutputResult"), "out0$12");
    EXPECT_EQ(text(twice, "SINGLE_rst_string_en"), "out0=12") << "the card shows the computed value";

    const ModuleOutcome typed = runScript(engine, R"(
        label = "n=" .. in0
        quarter = in0 / 4
        whole = 3.0
        shown = in0 .. "")",
                                          "label:string,quarter:float,whole:int,shown:string");
    ASSERT_TRUE(typed.ok) << text(typed, "SINGLE_rst_string_en");
    EXPECT_EQ(text(typed, "label"), "n=6");
    EXPECT_DOUBLE_EQ(firstNumber(typed, "quarter"), 1.5);
    EXPECT_EQ(firstNumber(typed, "whole"), 3) << "a float with no fraction is an int";
    EXPECT_EQ(firstNumber(runScript(engine, "out0 = #(('x'):rep(1024 * 1024))", "out0:int"), "out0"), 1 << 20)
        << "a MiB is well within the state's memory";
    EXPECT_EQ(text(typed, "shown"), "6");
    EXPECT_EQ(text(typed, "OutputResult"), "label$n=6$$quarter$1.500$$whole$3$$shown$6");
    EXPECT_EQ(typed.variables, (std::vector<std::string>{"label", "quarter", "whole", "shown"}));

    // A module after it reads the outputs as it reads any tool's.
    std::vector<ModuleInstance> scheme = measuredScheme();
    scheme.push_back(scriptModule("out0 = in0 * 2 label = 'L' .. in0", "out0:int,label:string"));
    Json::Value format = written(parse(R"({"SubParamList": [
        {"ParamValue": "<4 script.out0(%0d)>[0]", "Separator": ";"},
        {"ParamValue": "<4 script.label(%s)>[0]", "Separator": ""}]})"));
    format[kEditingKey][kEnteredKey] = true;
    format["FormatEnable"] = true;
    scheme.push_back(module(5, "format", format));
    const SchemeRun run = engine.run(scheme, squares());
    EXPECT_EQ(builtFormatText(run.modules.back()), std::optional<std::string>("12;L6"));
    const std::vector<ModuleOutput> published = publishedOutputs(scheme[3]);
    ASSERT_GE(published.size(), 2u);
    EXPECT_EQ(published[published.size() - 2].name, "out0");
    EXPECT_EQ(published.back().type, "string");
}

TEST(CamsimScriptTool, TheStateOfAModuleLastsFromRunToRunUntilItsCodeChangesOrFails)
{
    SchemeEngine engine;
    const std::string counter = "n = (n or 0) + 1 out0 = n";
    EXPECT_EQ(firstNumber(runScript(engine, counter, "out0:int"), "out0"), 1);
    EXPECT_EQ(firstNumber(runScript(engine, counter, "out0:int"), "out0"), 2);
    EXPECT_EQ(firstNumber(runScript(engine, counter + " ", "out0:int"), "out0"), 1) << "new code, new state";
    const std::string failsSecond = counter + " if n == 2 then error('two') end";
    EXPECT_TRUE(runScript(engine, failsSecond, "out0:int").ok);
    EXPECT_FALSE(runScript(engine, failsSecond, "out0:int").ok);
    EXPECT_EQ(firstNumber(runScript(engine, failsSecond, "out0:int"), "out0"), 1) << "a failed run leaves no state";
    // A scheme without the module forgets its state.
    EXPECT_EQ(firstNumber(runScript(engine, counter, "out0:int"), "out0"), 1);
    EXPECT_EQ(firstNumber(runScript(engine, counter, "out0:int"), "out0"), 2);
    engine.run(measuredScheme(), squares());
    EXPECT_EQ(firstNumber(runScript(engine, counter, "out0:int"), "out0"), 1);
}

TEST(CamsimScriptTool, EveryFailureIsAnNgWithTheMessageWithinTheBudget)
{
    const struct {
        const char* what;
        const char* code;
        const char* outputs;
        const char* message; // a part of the status text
    } cases[] = {
        {"syntax", "out0 = = 1", "out0:int", "script:1:"},
        {"runtime", "out0 = nothing.field", "out0:int", "attempt to index a nil value (global 'nothing')"},
        {"endless loop", "while true do end", "", "time bound of"},
        {"endless table", "t = {} while true do t[#t + 1] = ('x'):rep(1000) .. #t end", "", "not enough memory"},
        {"one string twice the cap", "s = ('x'):rep(16 * 1024 * 1024)", "", "not enough memory"},
        {"os", "os.execute('touch ' .. probe)", "", "global 'os'"},
        {"io", "io.open('/etc/passwd')", "", "global 'io'"},
        {"dofile", "dofile('/etc/passwd')", "", "global 'dofile'"},
        {"loadfile", "loadfile('/etc/passwd')", "", "global 'loadfile'"},
        {"require", "require('os')", "", "global 'require'"},
        {"debug", "debug.sethook()", "", "global 'debug'"},
        {"binary chunk", "local f, e = load(string.dump(function() end), 'x', 'b') assert(f, e)", "",
         "attempt to load a binary chunk"},
        {"finalizer", "setmetatable({}, {__gc = function() while true do end end})", "", "finalizers"},
        {"error object", "error({})", "", "(error object is a table value)"},
        {"not set", "", "out0:int", "out0 was not set"},
        {"fraction for an int", "out0 = 2.5", "out0:int", "out0 is an int and got a number with a fraction"},
        {"text for an int", "out0 = 'x'", "out0:int", "out0 is an int and got a string"},
        {"table for a string", "out0 = {}", "out0:string", "got a table"},
        {"no finite float", "out0 = 1 / 0", "out0:float", "no finite number"},
        {"unknown type", "out0 = 1", "out0:bool", "out0 is a bool"},
    };
    // Where a script that reached the system would leave its mark: this run's own.
    const lotqr::test::TempDir folder;
    const std::string probe = folder.filePath("script-ran").toStdString();
    SchemeEngine engine;
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const ModuleOutcome o = runScript(engine, "probe = '" + probe + "' " + c.code, c.outputs);
        EXPECT_FALSE(o.ok) << c.what;
        EXPECT_TRUE(o.ran) << c.what;
        const std::string status = text(o, "SINGLE_rst_string_en");
        EXPECT_NE(status.find(c.message), std::string::npos) << c.what << ": " << status;
        EXPECT_LE(status.size(), script::kMessageLimit + 3) << c.what;
        EXPECT_TRUE(o.variables.empty()) << c.what << ": nothing is published";
        // Not a speed target: a hang would never get here at all.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << c.what;
    }
    EXPECT_FALSE(std::ifstream(probe).good());
    // The module runs again once the code is mended.
    EXPECT_TRUE(runScript(engine, "out0 = in0", "out0:int").ok);
}

TEST(CamsimScriptTool, ALongMessageIsCutWhole)
{
    SchemeEngine engine;
    const ModuleOutcome o = runScript(engine, "error(('\xe6\x95\xb0'):rep(200), 0)", "");
    const std::string status = text(o, "SINGLE_rst_string_en");
    EXPECT_LE(status.size(), script::kMessageLimit + 3);
    EXPECT_EQ(status.substr(status.size() - 3), "...");
    EXPECT_EQ((status.size() - 3) % 3, 0u) << "no character cut in half";
}

ModuleInstance calculatorModule(const char* entries)
{
    Json::Value doc = parse((std::string(R"({"ModuleID": 4, "CurrentDataList": )") + entries + "}").c_str());
    return module(4, "calculator", written(doc));
}

TEST(CamsimCalculatorTool, EachVariableIsPublishedWithItsTypeAndDecimals)
{
    std::vector<ModuleInstance> scheme = measuredScheme();
    scheme.push_back(calculatorModule(R"([
        {"ParamName": "doubled", "ParamValue": "<2 blobcount.BlobCount(%0d)>[0] * 2", "OutputType": 0},
        {"ParamName": "ratio", "ParamValue": "(1 + 2) / 7", "OutputType": 1, "Accuracy": 3},
        {"ParamName": "half", "ParamValue": "7 / 2", "OutputType": 0},
        {"ParamName": "shifted", "ParamValue": "-<3 edgefind.EdgePosition(%1.3f)>[0] + .5", "OutputType": 1,
         "Accuracy": 1}])"));
    const SchemeRun run = SchemeEngine().run(scheme, squares());
    const ModuleOutcome& calc = run.modules[3];
    ASSERT_TRUE(calc.ok) << text(calc, "SINGLE_rst_string_en");
    const double edge = firstNumber(run.modules[2], "SINGLE_rst_measure");
    EXPECT_EQ(firstNumber(calc, "doubled"), 2 * kBlobs);
    EXPECT_DOUBLE_EQ(firstNumber(calc, "ratio"), 0.429);
    EXPECT_EQ(firstNumber(calc, "half"), 4) << "an int rounds halves away from zero";
    EXPECT_DOUBLE_EQ(firstNumber(calc, "shifted"), std::round((-edge + 0.5) * 10) / 10);
    EXPECT_EQ(paramNamed(calc, "doubled")->get("nParamType", 0).asInt(), 1);
    EXPECT_EQ(paramNamed(calc, "ratio")->get("nParamType", 0).asInt(), 2);
    EXPECT_EQ(text(calc, "SINGLE_rst_string_en").substr(0, 30), "doubled=12 ratio=0.429 half=4 ");
    EXPECT_EQ(calc.variables, (std::vector<std::string>{"doubled", "ratio", "half", "shifted"}));

    // The data menus offer them, typed; a format sends them.
    const std::vector<ModuleOutput> outputs = publishedOutputs(scheme[3]);
    ASSERT_EQ(outputs.size(), 6u) << "its status, its verdict and the four";
    EXPECT_EQ(outputs[2].name, "doubled");
    EXPECT_EQ(outputs[2].type, "int");
    EXPECT_EQ(outputs[3].type, "float");
    const auto values = publishedValues(calc, "ratio");
    ASSERT_TRUE(values);
    EXPECT_EQ(formatValue((*values)[0], "(%1.3f)"), "0.429");
}

TEST(CamsimCalculatorTool, AFloatIsItsDoubleRoundedToItsDecimalsHalvesAwayFromZero)
{
    const struct {
        const char* expression;
        int decimals;
        double value;
    } cases[] = {
        {"0.0045", 3, 0.004}, // the double lies below 0.0045, though 0.0045 * 1000 gives 4.5
        {"2.675", 2, 2.67},   // as 0.0045
        {"0.125", 2, 0.13},   // a double exactly half-way
        {"-0.125", 2, -0.13},
        {"2.5", 0, 3},
        {"0.1 * 3", 1, 0.3},
        {"1 / 3", 6, 0.333333},
        {"100000000000000000000.5", 2, 1e20}, // past the places a double has
    };
    for (const auto& c : cases) {
        Json::Value entry = parse(R"({"ParamName": "x", "OutputType": 1})");
        entry["ParamValue"] = c.expression;
        entry["Accuracy"] = c.decimals;
        Json::Value doc(Json::objectValue);
        doc["CurrentDataList"].append(entry);
        std::vector<ModuleInstance> scheme = measuredScheme();
        scheme.push_back(module(4, "calculator", written(doc)));
        const ModuleOutcome calc = SchemeEngine().run(scheme, squares()).modules[3];
        ASSERT_TRUE(calc.ok) << c.expression;
        EXPECT_EQ(firstNumber(calc, "x"), c.value) << c.expression;
    }
}

TEST(CamsimCalculatorTool, AnEntryThatCannotBeComputedIsAnNgWithItsReason)
{
    const struct {
        const char* expression;
        const char* reason;
    } cases[] = {
        {"1 / (2 - 2)", "x: division by zero at character 5"},
        {"<9 blobcount.BlobCount(%0d)>[0] + 1", "x: <9 blobcount.BlobCount(%0d)>[0] has no value this run"},
        {"<2 blobcount.BlobCount(%0d)>[1]", "has no value this run"},
        {"(1 + 2", "a parenthesis has no partner"},
        {"1 +", "not valid at character 4"},
        {"", "the expression is empty"},
    };
    for (const auto& c : cases) {
        std::vector<ModuleInstance> scheme = measuredScheme();
        Json::Value entries(Json::arrayValue);
        entries.append(parse(R"({"ParamName": "ok", "ParamValue": "1", "OutputType": 0})"));
        Json::Value bad = parse(R"({"ParamName": "x", "OutputType": 1, "Accuracy": 2})");
        bad["ParamValue"] = c.expression;
        entries.append(bad);
        Json::Value doc(Json::objectValue);
        doc["CurrentDataList"] = entries;
        scheme.push_back(module(4, "calculator", written(doc)));
        const ModuleOutcome calc = SchemeEngine().run(scheme, squares()).modules[3];
        EXPECT_FALSE(calc.ok) << c.expression;
        EXPECT_NE(text(calc, "SINGLE_rst_string_en").find(c.reason), std::string::npos)
            << c.expression << ": " << text(calc, "SINGLE_rst_string_en");
        EXPECT_FALSE(text(calc, "SINGLE_rst_string_cn").empty());
        EXPECT_EQ(calc.variables, std::vector<std::string>{"ok"}) << "what could be computed is published";
    }
}

TEST(CamsimCalculatorExpression, TheKeypadsArithmetic)
{
    const ReferenceResolver three = [](const std::string& r) -> std::optional<double> {
        if (r == "<1 m.v(%0d)>[0]")
            return 3;
        return std::nullopt;
    };
    const struct {
        const char* text;
        double value;
        ExpressionError error;
    } cases[] = {
        {"1 + 2 * 3", 7, ExpressionError::None},
        {"(1 + 2) * 3", 9, ExpressionError::None},
        {"8 / 4 / 2", 1, ExpressionError::None},
        {"2 - 3 - 4", -5, ExpressionError::None},
        {"-2 * -3", 6, ExpressionError::None},
        {"+.5 + 5.", 5.5, ExpressionError::None},
        // Each number is the double nearest its decimal, sums as doubles add.
        {"0.3", 0.3, ExpressionError::None},
        {"0.1 + 0.2", 0.1 + 0.2, ExpressionError::None},
        {"123456.789012", 123456.789012, ExpressionError::None},
        {"0.0000000000000000000000001", 1e-25, ExpressionError::None},
        {" <1 m.v(%0d)>[0]*<1 m.v(%0d)>[0] ", 9, ExpressionError::None},
        {"1.2.3", 0, ExpressionError::Unexpected},
        {"1 2", 0, ExpressionError::Unexpected},
        {"1,5", 0, ExpressionError::Unexpected},
        {"a", 0, ExpressionError::Unexpected},
        {"1)", 0, ExpressionError::Unbalanced},
        {"((1)", 0, ExpressionError::Unbalanced},
        {"()", 0, ExpressionError::Unbalanced},
        {"  ", 0, ExpressionError::Empty},
        {"1/0", 0, ExpressionError::DivisionByZero},
        {"<2 m.v(%0d)>[0]", 0, ExpressionError::NoValue},
        {"<1 m.v(%0d)>", 0, ExpressionError::Unexpected},
        {"1e308 * 10", 0, ExpressionError::Unexpected},
        {"1 + 0.0.1", 0, ExpressionError::Unexpected},
    };
    for (const auto& c : cases) {
        const ExpressionResult r = evaluateExpression(c.text, three);
        EXPECT_EQ(r.error, c.error) << c.text;
        if (c.error == ExpressionError::None) {
            EXPECT_EQ(r.value, c.value) << c.text;
        }
    }
    std::string deep(kMaxExpressionDepth + 1, '(');
    deep += "1" + std::string(kMaxExpressionDepth + 1, ')');
    EXPECT_EQ(evaluateExpression(deep, three).error, ExpressionError::TooDeep);
    EXPECT_EQ(evaluateExpression(std::string(100000, '-') + "1", three).error, ExpressionError::TooDeep);
    std::string huge = "1";
    for (int i = 0; i < 40; ++i)
        huge += "*100000000000";
    EXPECT_EQ(evaluateExpression(huge, three).error, ExpressionError::NotFinite);
    const ExpressionResult tooLong = evaluateExpression("2 * 1" + std::string(400, '0'), three);
    EXPECT_EQ(tooLong.error, ExpressionError::NotFinite);
    EXPECT_EQ(tooLong.position, 4u) << "the number written is out of range";
}

} // namespace
} // namespace camsim
