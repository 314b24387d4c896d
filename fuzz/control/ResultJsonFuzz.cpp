// A frame's result JSON, parsed as the result road parses every frame, with
// the display description of the camera's blob counter standing for every
// module's, so the display items are filled from the frame's values too.
// The road's own JSON reader must take and refuse texts as Qt's reader does.
#include <cstdint>
#include <cstdlib>

#include "CameraJson.h"
#include "CameraJsonReader.h"

#include "DisplaySourceStandIn.h"
#include "TqLoParseResult.h"

namespace {

constexpr char kDisplayDescription[] =
    R"({"EItems":[{"Features":[{"Mapping":"blob_center_x","Name":"CenterX","PositionType":"0","ValueType":"int",)"
    R"("bShowWhenToolSelect":"0"},{"Mapping":"blob_center_y","Name":"CenterY","PositionType":"0","ValueType":"int",)"
    R"("bShowWhenToolSelect":"0"},{"Mapping":"blob_width","Name":"Width","PositionType":"0","ValueType":"int",)"
    R"("bShowWhenToolSelect":"0"},{"Mapping":"blob_height","Name":"Height","PositionType":"0","ValueType":"int",)"
    R"("bShowWhenToolSelect":"0"}],"HotColor":"#FFFF00","IsDisplay":"true","LineType":"0","LineWidth":"2",)"
    R"("NGColor":"#FF0000","Name":"Blobs","OKColor":"#00FF00","Opacity":"80","Type":"rect"},)"
    R"({"Features":[{"Mapping":"blob_count","Name":"Content","PositionType":"1","Value_cn":"数量:d",)"
    R"("Value_en":"Count:d","ValueType":"string","bShowWhenToolSelect":"0"}],"HotColor":"#FFFF00",)"
    R"("IsDisplay":"true","LineType":"0","LineWidth":"2","NGColor":"#FF0000","Name":"Count",)"
    R"("OKColor":"#00FF00","Opacity":"80","Type":"text"}]})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static DisplaySourceStandIn source{QByteArray(kDisplayDescription)};
    static TqLoParseResult parser(&source);
    static const TqLoParseResult forgetful(nullptr);
    parser.CopyFrom(forgetful); // no display cache carries over from the last input
    parser.SetOwner(&source);
    const RESULT_BUFFER buffer{const_cast<uint8_t*>(data), uint32_t(size), uint32_t(size)};
    SOLUTION_RESULT result;
    parser.ParseResult(&buffer, &result);
    // And into a record that earlier inputs filled, as the render thread refills its records.
    static SOLUTION_RESULT refilled;
    parser.ParseResult(&buffer, &refilled);

    static CameraJsonReader reader;
    const bool read = reader.Read(reinterpret_cast<const char*>(data), size);
    const QJsonDocument qt = ReadCameraJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    if (read == qt.isNull())
        std::abort();
    return 0;
}
