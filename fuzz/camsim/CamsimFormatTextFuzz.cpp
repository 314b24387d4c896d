// The output format's document as an operator's client writes it: read as
// the camera keeps it and built into the text against one run (every kind
// of value a reference can name), and the text read as a reference alone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "device/FormatText.h"
#include "device/Judgements.h"

namespace {
camsim::ModuleOutcome Outcome(int id, const char* kind, Json::Value params)
{
    camsim::ModuleOutcome o;
    o.id = id;
    o.kind = kind;
    o.ran = o.ok = o.paramsValid = true;
    o.params = params;
    return o;
}

const std::vector<camsim::ModuleOutcome>& Run()
{
    static const std::vector<camsim::ModuleOutcome> run = [] {
        Json::Value blob(Json::arrayValue), edge(Json::arrayValue), code(Json::arrayValue);
        blob.append(camsim::result::ints("SINGLE_rst_num", "rst_num", {4}));
        edge.append(camsim::result::floats("SINGLE_rst_measure", "rst_measure", {12.75}));
        code.append(camsim::result::strings("CodeText", "code_text", {"1003", "1004"}));
        camsim::ModuleOutcome idle = Outcome(5, "intensitymeasure", Json::Value(Json::arrayValue));
        idle.ran = false;
        return std::vector<camsim::ModuleOutcome>{Outcome(0, "image", Json::Value(Json::arrayValue)),
                                                  Outcome(2, "blobcount", blob), Outcome(3, "edgefind", edge),
                                                  Outcome(4, "coderecog", code), idle};
    }();
    return run;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    camsim::ModuleInstance format;
    format.id = 9;
    format.kind = "format";
    format.params[camsim::kEditingKey][camsim::kAlgoPrivateKey] = text;
    if (const auto doc = camsim::writtenDocument(format))
        (void)camsim::buildFormatText(*doc, Run());
    (void)camsim::parseFormatReference(text);
    return 0;
}
