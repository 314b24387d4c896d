// A module's parameter description (the camera's "Json" file) through the
// converter into UI XML.
#include <cstdint>
#include <string>
#include <vector>

#include "OxaJson2UiXml.h"

namespace {
const char kDescription[] = R"(<RegisterDescription>
  <Category Name="ModuleCapability"><pFeature>m</pFeature></Category>
  <Enumeration Name="Polarity">
    <EnumEntry Name="Dark"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Bright"><pIsAvailable>BrightOk</pIsAvailable><pIsLocked>Locked</pIsLocked><Value>1</Value></EnumEntry>
    <pValue>PolarityReg</pValue>
  </Enumeration>
</RegisterDescription>)";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static OXA_JSON2UIXML_HANDLE handle = [] {
        OXA_JSON2UIXML_HANDLE h = 0;
        OXA_JSON2UIXML_Create(&h, kDescription, sizeof kDescription);
        return h;
    }();
    const std::string json(reinterpret_cast<const char*>(data), size);
    if (OXA_JSON2UIXML_ParseJsonBuf(handle, "m", json.c_str(), unsigned(json.size())) != 0)
        return 0;
    std::vector<char> buffer(4 << 20);
    unsigned length = 0;
    OXA_JSON2UIXML_GetXmlData(handle, "m", buffer.data(), unsigned(buffer.size()), &length);
    return 0;
}
