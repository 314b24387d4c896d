#pragma once
// The text the output module "format" builds after a run from the list the
// operator wrote ("SubParamList" of its "AlgoPrivate"): tool results named
// by reference, the line-end symbols, custom texts, status texts and
// arrays, each followed by its separator. The value forms the client names
// ("(%0d)", "(%1.3f)", "(%s)") are recognised by their spelling and
// formatted here; the document's text never reaches a printf-style call.
#include <json/json.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/SchemeEngine.h"

namespace camsim {

// "<id kind.output(form)>[i]", or "[*]" for every value of the output.
struct FormatReference {
    int moduleId = -1;
    std::string kind;
    std::string output;
    std::string form;                // "(%0d)", "(%1.3f)", "(%s)", another text or empty
    std::optional<size_t> index;     // none: every value
};
std::optional<FormatReference> parseFormatReference(const std::string& text);

// One value an output of a module that ran publishes.
struct PublishedValue {
    bool isText = false;
    double number = 0;
    std::string text;
};
// The values `output` of the module holds after its run (a status text
// "OK" or "NG" for "SINGLE_param_status_string"); none when the module did
// not run or publishes no such output.
std::optional<std::vector<PublishedValue>> publishedValues(const ModuleOutcome& o, const std::string& output);

// A value in the form the reference names; any form but the integer and
// the float one shows the value as it is.
std::string formatValue(const PublishedValue& value, const std::string& form);

// The longest text a format builds: one that would grow beyond it fails.
inline constexpr size_t kMaxFormatText = 256 * 1024;

// What made a text fail: the row of the list (from 1; 0 when the document
// has no list) and the item that did not resolve, or that took the text
// beyond kMaxFormatText.
struct FormatFailure {
    size_t row = 0;
    std::string item;
    bool tooLong = false;
    // "row 2 (<9 blobcount.BlobCount(%0d)>[0]) does not resolve", "row 3 (ID)
    // makes the text longer than 262144 bytes", in English or Chinese; a
    // long item shows its start.
    std::string text(bool chinese) const;
};

// The text of `doc` against the outcomes of one run; none when the document
// has no list, a reference does not resolve (module gone, not run, no
// such output, no such value) or the text would exceed kMaxFormatText, and
// then `failure` says which.
std::optional<std::string> buildFormatText(const Json::Value& doc, const std::vector<ModuleOutcome>& run,
                                           FormatFailure* failure = nullptr);

// The "format" module's run: once its list was entered ("CommandFormatEnsure")
// it builds the text from the outcomes before it and keeps it in its result
// ("FormatText"), NG when the text could not be built, with a status text
// that names the row.
void runFormatModule(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, ModuleOutcome& o);
// The text a "format" outcome built, as it stands in `o` (valid while `o`
// is unchanged); none when it built none.
std::optional<std::string_view> builtFormatText(const ModuleOutcome& o);

} // namespace camsim
