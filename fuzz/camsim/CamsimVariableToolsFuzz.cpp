// The variable calculator's and the script's documents as a client writes
// them, and the calculator's expressions: the input is read as one
// expression, then as the calculator's document and as the script's (its
// code empty), each run against the same outcomes of the tools before.
#include <cstddef>
#include <cstdint>
#include <string>

#include "device/CalculatorExpression.h"
#include "device/CalculatorTool.h"
#include "device/Judgements.h"
#include "device/ScriptTool.h"

namespace {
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

camsim::ModuleInstance Module(const char* kind, const std::string& document)
{
    camsim::ModuleInstance m;
    m.id = 4;
    m.kind = kind;
    m.params[camsim::kEditingKey][camsim::kAlgoPrivateKey] = document;
    return m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)camsim::evaluateExpression(
        text, [](const std::string& reference) { return camsim::typedReferenceNumber(reference, Before()); });
    camsim::ModuleOutcome calculated;
    camsim::runCalculator(Module("calculator", text), Before(), calculated);
    static camsim::ScriptStates scripts;
    camsim::ModuleOutcome scripted;
    scripts.run(Module("script", text), Before(), scripted);
    return 0;
}
