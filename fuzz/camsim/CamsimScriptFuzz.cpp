// A script tool's code, whatever it is: the input is the code of a script
// with fixed inputs (an int and a string from the tools before it) and
// outputs (an int, a float and a string). Every run ends within the time
// bound (and the runner's kill), and what enters the result stays within
// the outputs' bounds; the script's own memory is its runner's, capped there.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <json/json.h>

#include "device/Judgements.h"
#include "device/ScriptTool.h"
#include "script/ScriptMessages.h"

namespace {
constexpr auto kBound = std::chrono::milliseconds(200);
// Beyond the bound: killing and reaping the runner, and a loaded machine.
constexpr auto kSlack = std::chrono::seconds(3);

const std::vector<camsim::ModuleOutcome>& Before()
{
    static const std::vector<camsim::ModuleOutcome> before = [] {
        camsim::ModuleOutcome blob;
        blob.id = 2;
        blob.kind = "blobcount";
        blob.ran = blob.ok = blob.paramsValid = true;
        blob.params.append(camsim::result::ints("SINGLE_rst_num", "rst_num", {4}));
        camsim::ModuleOutcome code;
        code.id = 3;
        code.kind = "coderecog";
        code.ran = true;
        code.params.append(camsim::result::strings("CodeText", "code_text", {"1003"}));
        return std::vector<camsim::ModuleOutcome>{blob, code};
    }();
    return before;
}

camsim::ModuleInstance Script(const std::string& code)
{
    static const std::string document = R"({"InputList": [
        {"VariableName": "in0", "DataType": "int", "ParamValue": "2 blobcount.BlobCount"},
        {"VariableName": "s0", "DataType": "string", "ParamValue": "3 coderecog.CodeText"}],
      "OutputList": [{"VariableName": "out0", "DataType": "int"}, {"VariableName": "out1", "DataType": "float"},
                     {"VariableName": "out2", "DataType": "string"}]})";
    camsim::ModuleInstance m;
    m.id = 4;
    m.kind = "script";
    m.params[camsim::kEditingKey][camsim::kAlgoPrivateKey] = document;
    m.params[camsim::kEditingKey]["ScriptFile"] = code;
    return m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static camsim::ScriptStates scripts(camsim::ScriptSettings{std::string(), kBound});
    camsim::ModuleOutcome o;
    const auto start = std::chrono::steady_clock::now();
    scripts.run(Script(std::string(reinterpret_cast<const char*>(data), size)), Before(), o);
    if (std::chrono::steady_clock::now() - start > kBound + kSlack)
        std::abort(); // a run outlived its bound
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    // Three outputs at most at their bound, escaped, with their short copies.
    if (Json::writeString(writer, o.params).size() > 6 * 3 * camsim::script::kTextLimit + 64 * 1024)
        std::abort();
    return 0;
}
