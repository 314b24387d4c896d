#include "SdkCodeTranslation.h"

#include "OxaCamDefine.h"

namespace smartcam {
namespace {

struct CodeRange {
    unsigned int first;
    unsigned int last;
    unsigned int target; // translation of first; the rest follow one by one
    bool allToTarget;    // every code of the range becomes target
};

const CodeRange kTable[] = {
    {0x80030000u, 0x80030004u, 0x90006100u, false}, {0x80030006u, 0x8003000Bu, 0x90006105u, false},
    {0x8003000Du, 0x8003000Eu, 0x9000610Cu, false}, {0x80030100u, 0x80030108u, 0x90006200u, false},
    {0x800301FFu, 0x800301FFu, 0x900062FFu, false}, {0x80030200u, 0x80030206u, 0x90006300u, false},
    {0x80030207u, 0x80030207u, 0x90006308u, false}, {0x8003020Cu, 0x8003020Cu, 0x90006309u, false},
    {0x80030400u, 0x80030403u, 0x90006500u, false}, {0x800304FFu, 0x800304FFu, 0x900065FFu, false},
    {0x80030500u, 0x8003050Eu, 0x90006600u, false}, {0x80030600u, 0x80030610u, 0x90006700u, false},
    {0x80030700u, 0x80030707u, 0x90006800u, false}, {0x80030708u, 0x8003070Au, 0x9000680Au, true},
    {0x8003070Bu, 0x8003070Du, 0x9000680Bu, false}, {0x80030800u, 0x80030814u, 0x90006900u, false},
};

} // namespace

int TranslateSdkCode(int sdkCode, const DescribedByDevice& described)
{
    if (sdkCode == 0)
        return 0;
    const unsigned int code = static_cast<unsigned int>(sdkCode);
    for (const CodeRange& range : kTable) {
        if (code >= range.first && code <= range.last)
            return static_cast<int>(range.allToTarget ? range.target : range.target + (code - range.first));
    }
    if (described && described(code))
        return sdkCode;
    return OXA_E_SDK_UNKNOWN;
}

} // namespace smartcam
