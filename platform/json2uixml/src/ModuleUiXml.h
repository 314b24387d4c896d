#pragma once
// A module's JSON parameter description turned into its UI XML.
//
// The JSON (the device's "Json" file of the module):
//   {"ModuleName": "...", "Groups": [{"Name", "DisplayName", "DisplayName_cn",
//     "Advanced" (0/1), "Attributes" ({"ui_...": "text"}), "Params": [param]}]}
//   param: {"Name", "Type", "DisplayType", "DisplayName", "DisplayName_cn",
//     "Polling" (0/1), "Relations" ([names]), "Entries" ([{"Name", "Value",
//     "DisplayName"}]), "Attributes" ({"ui_...": "text"}), "SubParams" ([param])}
// A group becomes a Group, a param a Node and its sub-parameters SubNodes.
// A param without "Name" is a row without a device feature. "Attributes"
// are written over the generated attributes; keys that are not "ui_" XML
// names and values that are not texts are skipped, as are keys not listed
// here. Enumeration entries come from the device description when it has
// the feature (with their implemented, available and locked nodes), else
// from "Entries".
#include <string>

namespace json2uixml {

class DeviceDescriptionIndex;

// Sub-parameters nest at most this deep; a deeper description is refused.
inline constexpr int kMaxSubParamDepth = 8;

// False with *error set when the JSON is not such a description.
bool moduleUiXml(const std::string& json, const DeviceDescriptionIndex& description, std::string* xml,
                 std::string* error);

} // namespace json2uixml
