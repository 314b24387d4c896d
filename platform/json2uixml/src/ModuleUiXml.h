#pragma once
// A module's JSON parameter description turned into its UI XML.
//
// The JSON (the device's "Json" file of the module):
//   {"ModuleName": "...", "Groups": [{"Name", "DisplayName", "DisplayName_cn",
//     "Advanced" (0/1), "Params": [{"Name", "Type", "DisplayType", "DisplayName",
//     "DisplayName_cn", "Polling" (0/1), "Relations" ([names]),
//     "Entries" ([{"Name", "Value", "DisplayName"}])}]}]}
// Enumeration entries come from the device description when it has the
// feature, else from "Entries".
#include <string>

namespace json2uixml {

class DeviceDescriptionIndex;

// False with *error set when the JSON is not such a description.
bool moduleUiXml(const std::string& json, const DeviceDescriptionIndex& description, std::string* xml,
                 std::string* error);

} // namespace json2uixml
