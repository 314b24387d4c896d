#include "device/FormatText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "device/Judgements.h"
#include "device/ModuleKinds.h"

namespace camsim {

namespace {
constexpr const char* kStatusText = "SINGLE_param_status_string";
constexpr const char* kCarriageReturn = "\\r";
constexpr const char* kLineEnd = "\\r\\n";
constexpr const char* kBuiltText = "FormatText";

std::string textOf(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

bool publishes(const std::string& kind, const std::string& output)
{
    for (const ModuleOutput& o : moduleOutputs(kind))
        if (o.name == output)
            return true;
    return false;
}

const ModuleOutcome* outcomeOf(const FormatReference& r, const std::vector<ModuleOutcome>& run)
{
    for (const ModuleOutcome& o : run)
        if (o.id == r.moduleId)
            return o.kind == r.kind ? &o : nullptr;
    return nullptr;
}

// The values a reference names, formatted; none when it names nothing.
std::optional<std::vector<std::string>> referencedTexts(const std::string& text, const std::vector<ModuleOutcome>& run)
{
    const auto reference = parseFormatReference(text);
    if (!reference)
        return std::nullopt;
    const ModuleOutcome* outcome = outcomeOf(*reference, run);
    if (!outcome)
        return std::nullopt;
    const auto values = publishedValues(*outcome, reference->output);
    if (!values)
        return std::nullopt;
    std::vector<std::string> texts;
    if (reference->index) {
        if (*reference->index >= values->size())
            return std::nullopt;
        texts.push_back(formatValue((*values)[*reference->index], reference->form));
    } else {
        for (const PublishedValue& v : *values)
            texts.push_back(formatValue(v, reference->form));
    }
    return texts;
}

// A status item sends its OK or NG text by the module's last verdict.
std::optional<std::string> statusText(const Json::Value& item, const std::vector<ModuleOutcome>& run)
{
    const auto reference = parseFormatReference(textOf(item["ParamValue"]));
    if (!reference || reference->output != kStatusText)
        return std::nullopt;
    const ModuleOutcome* outcome = outcomeOf(*reference, run);
    if (!outcome || !outcome->ran)
        return std::nullopt;
    return textOf(item[outcome->judged() ? "ResultOKCustom" : "ResultNGCustom"]);
}

std::optional<std::string> singleItemText(const Json::Value& item, const std::vector<ModuleOutcome>& run)
{
    const std::string value = textOf(item["ParamValue"]);
    const Json::Value& custom = item["IsCustomEdit"];
    if ((custom.isBool() && custom.asBool()) || (custom.isNumeric() && custom.asDouble() > 0))
        return value;
    if (value == kCarriageReturn)
        return std::string("\r");
    if (value == kLineEnd)
        return std::string("\r\n");
    if (value.find(kStatusText) != std::string::npos)
        return statusText(item, run);
    const auto texts = referencedTexts(value, run);
    if (!texts)
        return std::nullopt;
    std::string joined;
    for (const std::string& t : *texts)
        joined += t;
    return joined;
}

// Appends `piece` unless that takes the text beyond kMaxFormatText.
bool appendWithin(std::string& out, std::string_view piece)
{
    if (out.size() + piece.size() > kMaxFormatText)
        return false;
    out += piece;
    return true;
}

// Appends an array's values to `out`, each checked (an array may name a
// long output many times); false, with the item, when one does not resolve
// or would take the text beyond kMaxFormatText (`tooLong`).
bool appendArray(const Json::Value& array, const std::vector<ModuleOutcome>& run, std::string& out,
                 std::string* failedItem, bool* tooLong)
{
    for (const Json::Value& item : array) {
        if (!item.isObject())
            continue;
        const auto texts = referencedTexts(textOf(item["ParamValue"]), run);
        *failedItem = textOf(item["ParamValue"]);
        if (!texts)
            return false;
        const std::string separator = textOf(item["Separator"]);
        for (const std::string& t : *texts) {
            *tooLong = !appendWithin(out, t) || !appendWithin(out, separator);
            if (*tooLong)
                return false;
        }
    }
    return true;
}

// At most kShownItem bytes of an item in a status text, cut between characters.
constexpr size_t kShownItem = 60;

std::string shownItem(const std::string& item)
{
    if (item.size() <= kShownItem)
        return item;
    size_t end = kShownItem;
    while (end > 0 && (static_cast<unsigned char>(item[end]) & 0xC0) == 0x80)
        --end; // not inside a UTF-8 sequence
    return item.substr(0, end) + "...";
}
} // namespace

std::optional<FormatReference> parseFormatReference(const std::string& text)
{
    // "<" module id, blank, kind "." output [form] ">" "[" index or "*" "]"
    if (text.size() < 2 || text.front() != '<' || text.back() != ']')
        return std::nullopt;
    const size_t open = text.rfind('[');
    if (open == std::string::npos || open == 0 || text[open - 1] != '>')
        return std::nullopt;
    FormatReference r;
    const std::string index = text.substr(open + 1, text.size() - open - 2);
    if (index != "*") {
        if (index.empty() || index.size() > 6 || index.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        r.index = size_t(std::strtoul(index.c_str(), nullptr, 10));
    }
    std::string body = text.substr(1, open - 2);
    if (!body.empty() && body.back() == ')') {
        const size_t form = body.rfind('(');
        if (form == std::string::npos)
            return std::nullopt;
        r.form = body.substr(form);
        body.erase(form);
    }
    const size_t blank = body.find(' ');
    const size_t dot = body.find('.', blank == std::string::npos ? 0 : blank);
    if (blank == std::string::npos || blank == 0 || blank > 9 || dot == std::string::npos)
        return std::nullopt;
    const std::string id = body.substr(0, blank);
    if (id.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    r.moduleId = int(std::strtol(id.c_str(), nullptr, 10));
    r.kind = body.substr(blank + 1, dot - blank - 1);
    r.output = body.substr(dot + 1);
    if (r.kind.empty() || r.output.empty())
        return std::nullopt;
    return r;
}

std::optional<std::vector<PublishedValue>> publishedValues(const ModuleOutcome& o, const std::string& output)
{
    const bool variable = std::find(o.variables.begin(), o.variables.end(), output) != o.variables.end();
    if (!o.ran || !(variable || publishes(o.kind, output)))
        return std::nullopt;
    PublishedValue v;
    if (output == kStatusText) {
        v.isText = true;
        v.text = o.judged() ? "OK" : "NG";
        return std::vector<PublishedValue>{v};
    }
    if (const auto number = publishedNumber(o, output)) {
        v.number = *number;
        return std::vector<PublishedValue>{v};
    }
    // A text output: the values of the result parameter of its name; a
    // module that read nothing publishes one empty text.
    std::vector<PublishedValue> values;
    for (const Json::Value& p : o.params) {
        if (p["strParamName"].asString() != output)
            continue;
        for (const Json::Value& s : p["pStringValue"]) {
            PublishedValue t;
            t.isText = true;
            t.text = textOf(s["strValue"]);
            values.push_back(t);
        }
    }
    if (values.empty()) {
        v.isText = true;
        values.push_back(v);
    }
    return values;
}

std::string formatValue(const PublishedValue& value, const std::string& form)
{
    if (value.isText)
        return value.text;
    if (!std::isfinite(value.number))
        return std::string();
    char out[64];
    if (form == "(%0d)")
        std::snprintf(out, sizeof out, "%lld", static_cast<long long>(std::trunc(value.number)));
    else if (form == "(%1.3f)")
        std::snprintf(out, sizeof out, "%.3f", value.number);
    else if (std::trunc(value.number) == value.number && std::fabs(value.number) < 1e15)
        std::snprintf(out, sizeof out, "%lld", static_cast<long long>(value.number));
    else
        std::snprintf(out, sizeof out, "%.6g", value.number);
    return out;
}

std::string FormatFailure::text(bool chinese) const
{
    if (row == 0)
        return chinese ? "输出格式没有列表" : "the output format has no list";
    const std::string number = std::to_string(row);
    const std::string shown = shownItem(item);
    if (tooLong) {
        const std::string cap = std::to_string(kMaxFormatText);
        return chinese ? "第" + number + "行（" + shown + "）使输出文本超过" + cap + "字节"
                       : "row " + number + " (" + shown + ") makes the text longer than " + cap + " bytes";
    }
    return chinese ? "第" + number + "行（" + shown + "）无法解析" : "row " + number + " (" + shown + ") does not resolve";
}

std::optional<std::string> buildFormatText(const Json::Value& doc, const std::vector<ModuleOutcome>& run,
                                           FormatFailure* failure)
{
    FormatFailure unused;
    FormatFailure& failed = failure ? *failure : unused;
    const Json::Value& list = doc.isObject() ? doc["SubParamList"] : Json::Value::null;
    if (!list.isArray()) {
        failed = FormatFailure();
        return std::nullopt;
    }
    std::string out;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& element = list[i];
        if (!element.isObject())
            continue;
        const Json::Value& array = element["Array"];
        std::string item = element.isMember("Array") ? std::string("Array") : textOf(element["ParamValue"]);
        bool tooLong = false;
        bool built = false;
        if (!element.isMember("Array")) {
            const auto text = singleItemText(element, run);
            tooLong = text && !appendWithin(out, *text);
            built = text && !tooLong;
        } else if (array.isArray()) {
            built = appendArray(array, run, out, &item, &tooLong);
        }
        tooLong = tooLong || (built && !appendWithin(out, textOf(element["Separator"])));
        if (!built || tooLong) {
            failed.row = i + 1;
            failed.item = item;
            failed.tooLong = tooLong;
            return std::nullopt;
        }
    }
    return out;
}

void runFormatModule(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, ModuleOutcome& o)
{
    o.ok = true;
    const auto doc = writtenDocument(m);
    if (!doc || !m.params[kEditingKey][kEnteredKey].asBool())
        return;
    FormatFailure failure;
    const auto text = buildFormatText(*doc, before, &failure);
    o.ok = text.has_value();
    if (text) {
        o.resultCount = 1;
        o.params.append(result::strings(kBuiltText, "format_text", {*text}));
    } else {
        markFailed(o, failure.text(false), failure.text(true));
    }
}

std::optional<std::string_view> builtFormatText(const ModuleOutcome& o)
{
    if (o.kind != "format")
        return std::nullopt;
    // Read in place: the run thread calls this at every run.
    const auto view = [](const Json::Value& v) -> std::string_view {
        const char* begin = nullptr;
        const char* end = nullptr;
        return v.isString() && v.getString(&begin, &end) ? std::string_view(begin, size_t(end - begin))
                                                         : std::string_view();
    };
    for (const Json::Value& p : o.params)
        if (view(p["strParamName"]) == kBuiltText && !p["pStringValue"].empty())
            return view(p["pStringValue"][0]["strValue"]);
    return std::nullopt;
}

} // namespace camsim
