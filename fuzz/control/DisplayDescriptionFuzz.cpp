// A module's display description as the camera hands it over, read when a
// frame's result names the module, then filled with that frame's values in
// both languages.
#include <cstdint>

#include "DisplaySourceStandIn.h"
#include "TqLoParseResult.h"

namespace {

constexpr char kResult[] =
    R"({"CurrentData":[{"DisplayName":"Blobs","ModuleName":"blobcount","fAlgorithmTime":1,"fModuleTime":1,)"
    R"("nModuleID":2,"nResultNum":2,"nStatus":1,"pInfo":[)"
    R"({"nParamType":1,"nValueNum":1,"nValueStatus":1,"pIntValue":[1],"strEnName":"status","strParamName":"SINGLE_status"},)"
    R"({"nParamType":1,"nValueNum":2,"nValueStatus":1,"pIntValue":[10,30],"strEnName":"blob_center_x",)"
    R"("strParamName":"SINGLE_rst_group_value_x"},)"
    R"({"nParamType":2,"nValueNum":2,"nValueStatus":1,"pFloatValue":[1.5,-2.25],"strEnName":"edge_position",)"
    R"("strParamName":"SINGLE_rst_value"},)"
    R"({"nParamType":3,"nValueNum":2,"nValueStatus":1,"pStringValue":[{"nLen":3,"strValue":"abc"},)"
    R"({"nLen":2,"strValue":"好"}],"strEnName":"code_text","strParamName":"SINGLE_rst_string_en"},)"
    R"({"nParamType":1,"nValueNum":1,"nValueStatus":1,"pIntValue":[2],"strEnName":"blob_count",)"
    R"("strParamName":"SINGLE_rst_num"}]}],)"
    R"("FrameID":1,"LoDeviceCurrentSolutionName":"Seeds","LoDeviceSolutionNgNumber":0,)"
    R"("LoDeviceSolutionProcessTime":3,"LoDeviceSolutionRunningResult":0,"LoDeviceSolutionTotalNumber":1})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DisplaySourceStandIn source(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    static TqLoParseResult parser(nullptr); // its read buffer is kept, as the control object keeps it
    static const TqLoParseResult forgetful(nullptr);
    parser.CopyFrom(forgetful); // no display cache carries over from the last input
    parser.SetOwner(&source);
    const RESULT_BUFFER buffer{reinterpret_cast<unsigned char*>(const_cast<char*>(kResult)), sizeof kResult - 1,
                               sizeof kResult - 1};
    SOLUTION_RESULT result;
    parser.ParseResult(&buffer, &result);
    return 0;
}
