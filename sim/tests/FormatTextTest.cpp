// The output format's text: references, the value forms, symbols, custom
// and status texts, arrays, and the references that fail the text.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "device/FormatText.h"
#include "device/ModuleKinds.h"

namespace camsim {
namespace {

ModuleOutcome outcome(int id, const std::string& kind, bool ok, Json::Value params = Json::Value(Json::arrayValue))
{
    ModuleOutcome o;
    o.id = id;
    o.kind = kind;
    o.ran = true;
    o.ok = ok;
    o.paramsValid = true;
    o.resultCount = 1;
    o.params = params;
    return o;
}

// A blob count that counted 4 (OK or not), an edge at 12.75, a code read "1003".
std::vector<ModuleOutcome> run(bool blobOk = true)
{
    Json::Value blob(Json::arrayValue);
    blob.append(result::ints("SINGLE_rst_num", "rst_num", {4}));
    Json::Value edge(Json::arrayValue);
    edge.append(result::floats("SINGLE_rst_measure", "rst_measure", {12.75}));
    Json::Value code(Json::arrayValue);
    code.append(result::strings("CodeText", "code_text", {"1003"}));
    ModuleOutcome skipped = outcome(5, "intensitymeasure", true);
    skipped.ran = false;
    return {outcome(0, "image", true), outcome(2, "blobcount", blobOk, blob), outcome(3, "edgefind", true, edge),
            outcome(4, "coderecog", true, code), skipped};
}

Json::Value parse(const std::string& text)
{
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    Json::Value doc;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &doc, nullptr)) << text;
    return doc;
}

Json::Value single(const std::string& value, const std::string& separator, bool custom = false)
{
    Json::Value item(Json::objectValue);
    item["IsCustomEdit"] = custom;
    item["ParamValue"] = value;
    item["ShowValue_CN"] = value;
    item["ShowValue_EN"] = value;
    item["Separator"] = separator;
    item["ResultOKCustom"] = "OK";
    item["ResultNGCustom"] = "NG";
    return item;
}

Json::Value document(std::initializer_list<Json::Value> items)
{
    Json::Value doc(Json::objectValue);
    doc["ModuleID"] = 9;
    doc["ModuleName"] = "format";
    Json::Value& list = doc["SubParamList"] = Json::Value(Json::arrayValue);
    for (const Json::Value& item : items)
        list.append(item);
    return doc;
}

TEST(FormatReferences, AreReadByTheirParts)
{
    const auto r = parseFormatReference("<2 blobcount.BlobCount(%0d)>[0]");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->moduleId, 2);
    EXPECT_EQ(r->kind, "blobcount");
    EXPECT_EQ(r->output, "BlobCount");
    EXPECT_EQ(r->form, "(%0d)");
    EXPECT_EQ(r->index, std::optional<size_t>(0));
    const auto all = parseFormatReference("<12 edgefind.EdgePosition(%1.3f)>[*]");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->moduleId, 12);
    EXPECT_FALSE(all->index);
    const auto plain = parseFormatReference("<2 blobcount.Other>[3]");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->form, "");
    EXPECT_EQ(plain->index, std::optional<size_t>(3));
    for (const char* bad : {"", "<", "]", "2 blobcount.BlobCount(%0d)>[0]", "<2 blobcount.BlobCount(%0d)[0]",
                            "<2 blobcount.BlobCount(%0d)>[x]", "<2 blobcount.BlobCount(%0d)>[-1]",
                            "<2 blobcount.BlobCount(%0d)>[]", "<blobcount.BlobCount>[0]", "<2 blobcount>[0]",
                            "< blobcount.BlobCount>[0]", "<x blobcount.BlobCount>[0]", "<2 .BlobCount>[0]",
                            "<2 blobcount.>[0]", "<2 blobcount.A%0d)>[0]", "<99999999999 blobcount.A>[0]",
                            "<2 blobcount.A>[99999999999]"})
        EXPECT_FALSE(parseFormatReference(bad)) << bad;
}

TEST(FormatText, JoinsTheItemsWithTheirSeparators)
{
    Json::Value status = single("<2 blobcount.SINGLE_param_status_string(%s)>[0]", ",");
    status["ResultOKCustom"] = "PASS";
    status["ResultNGCustom"] = "FAIL";
    Json::Value array(Json::objectValue);
    array["Separator"] = ";";
    array["Array"].append(single("<3 edgefind.EdgePosition(%1.3f)>[*]", ","));
    array["Array"].append(single("<4 coderecog.CodeText(%s)>[*]", ","));
    const Json::Value doc = document({single("<2 blobcount.BlobCount(%0d)>[0]", ","), single("\\r\\n", ""),
                                      single("ID", ",", true), status, array, single("\\r", "")});
    EXPECT_EQ(buildFormatText(doc, run(true)), std::optional<std::string>("4,\r\nID,PASS,12.750,1003,;\r"));
    EXPECT_EQ(buildFormatText(doc, run(false)), std::optional<std::string>("4,\r\nID,FAIL,12.750,1003,;\r"));
    // Read back from its text, as the camera keeps it.
    Json::StreamWriterBuilder w;
    EXPECT_EQ(buildFormatText(parse(Json::writeString(w, doc)), run(true)), buildFormatText(doc, run(true)));
    // An empty list is an empty text.
    EXPECT_EQ(buildFormatText(document({}), run()), std::optional<std::string>(""));
}

TEST(FormatText, FormatsValuesByTheFormsSpelling)
{
    struct Case {
        const char* reference;
        const char* text;
    };
    const Case cases[] = {
        {"<2 blobcount.BlobCount(%0d)>[0]", "4"},
        {"<2 blobcount.BlobCount(%1.3f)>[0]", "4.000"},
        {"<2 blobcount.BlobCount(%s)>[0]", "4"},
        {"<3 edgefind.EdgePosition(%0d)>[0]", "12"},
        {"<3 edgefind.EdgePosition(%1.3f)>[0]", "12.750"},
        {"<3 edgefind.EdgePosition(%s)>[0]", "12.75"},
        // Another text there is taken as "(%s)": it never reaches printf.
        {"<3 edgefind.EdgePosition(%n%n%s%s%s)>[0]", "12.75"},
        {"<3 edgefind.EdgePosition(%999999f)>[0]", "12.75"},
        {"<4 coderecog.CodeText(%0d)>[0]", "1003"},
        {"<2 blobcount.ModuleStatus(%0d)>[0]", "1"},
        {"<0 image.ModuleStatus(%0d)>[*]", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildFormatText(document({single(c.reference, "")}), run()), std::optional<std::string>(c.text))
            << c.reference;
    PublishedValue huge;
    huge.number = 1e300;
    EXPECT_EQ(formatValue(huge, "(%s)"), "1e+300");
    huge.number = std::nan("");
    EXPECT_EQ(formatValue(huge, "(%0d)"), "");
}

TEST(FormatText, AReferenceThatDoesNotResolveFailsTheText)
{
    for (const char* reference : {
             "<7 blobcount.BlobCount(%0d)>[0]",                  // module gone
             "<3 blobcount.BlobCount(%0d)>[0]",                  // another kind under that id
             "<5 intensitymeasure.MeanGray(%1.3f)>[0]",          // did not run
             "<2 blobcount.MeanGray(%1.3f)>[0]",                 // no such output
             "<2 blobcount.BlobCount(%0d)>[1]",                  // no such value
             "<5 intensitymeasure.SINGLE_param_status_string(%s)>[0]", // status of a module that did not run
             "2 blobcount.BlobCount",                            // no reference at all
         }) {
        FormatFailure failure;
        EXPECT_FALSE(buildFormatText(document({single("ID", ",", true), single(reference, ",")}), run(), &failure))
            << reference;
        // The status text names the row and its item.
        EXPECT_EQ(failure.text(false), "row 2 (" + std::string(reference) + ") does not resolve");
        EXPECT_EQ(failure.text(true), "第2行（" + std::string(reference) + "）无法解析");
        Json::Value array(Json::objectValue);
        array["Array"].append(single(reference, ","));
        EXPECT_FALSE(buildFormatText(document({array}), run(), &failure)) << reference;
        EXPECT_EQ(failure.row, 1u);
        EXPECT_EQ(failure.item, reference);
    }
    // Documents without a list, or with an array that is none.
    EXPECT_FALSE(buildFormatText(parse(R"({"ModuleName":"format"})"), run()));
    EXPECT_FALSE(buildFormatText(parse(R"([1,2])"), run()));
    EXPECT_FALSE(buildFormatText(parse(R"({"SubParamList":[{"Array":"x","Separator":","}]})"), run()));
    // Elements that are no objects are passed over.
    EXPECT_EQ(buildFormatText(parse(R"({"SubParamList":[3,"x",{"IsCustomEdit":1,"ParamValue":"A","Separator":";"}]})"),
                              run()),
              std::optional<std::string>("A;"));
}

TEST(FormatText, ATextBeyondItsCapFailsAtTheRowThatTookItThere)
{
    // A code read of 100 KiB that an array names again and again.
    std::vector<ModuleOutcome> outcomes = run();
    const std::string longCode(100 * 1024, 'c');
    outcomes[3].params[0] = result::strings("CodeText", "code_text", {longCode});
    Json::Value array(Json::objectValue);
    for (int i = 0; i < 3; ++i)
        array["Array"].append(single("<4 coderecog.CodeText(%s)>[0]", "|"));
    const std::string most(kMaxFormatText - 1, 'x');
    const struct {
        const char* what;
        Json::Value doc;
        size_t failedRow; // 0: the text is built
    } cases[] = {
        {"up to the cap", document({single(most, ",", true)}), 0},
        {"a separator beyond it", document({single(most, ",,", true)}), 1},
        {"an item beyond it", document({single("ID", ",", true), single(most, "", true)}), 2},
        {"an array's value beyond it", document({single("ID", ",", true), array}), 2},
    };
    for (const auto& c : cases) {
        FormatFailure failure;
        const auto text = buildFormatText(c.doc, outcomes, &failure);
        if (c.failedRow == 0) {
            ASSERT_TRUE(text) << c.what;
            EXPECT_EQ(text->size(), kMaxFormatText) << c.what;
            continue;
        }
        EXPECT_FALSE(text) << c.what;
        EXPECT_TRUE(failure.tooLong) << c.what;
        EXPECT_EQ(failure.row, c.failedRow) << c.what;
    }
    // The status text names the row and shows the start of a long item,
    // cut between characters.
    FormatFailure failure;
    const std::string item = std::string(58, 'x') + "\xe6\x95\xb0" + most;
    buildFormatText(document({single("ID", ",", true), single(item, "", true)}), outcomes, &failure);
    EXPECT_EQ(failure.text(false),
              "row 2 (" + std::string(58, 'x') + "...) makes the text longer than 262144 bytes");
    EXPECT_EQ(failure.text(true), "第2行（" + std::string(58, 'x') + "...）使输出文本超过262144字节");
    buildFormatText(document({array}), outcomes, &failure);
    EXPECT_EQ(failure.text(false),
              "row 1 (<4 coderecog.CodeText(%s)>[0]) makes the text longer than 262144 bytes");
}

TEST(FormatText, EveryToolPublishesItsStatusText)
{
    std::vector<ModuleOutcome> outcomes = run(false);
    const auto ng = publishedValues(outcomes[1], "SINGLE_param_status_string");
    ASSERT_TRUE(ng);
    ASSERT_EQ(ng->size(), 1u);
    EXPECT_EQ((*ng)[0].text, "NG");
    EXPECT_EQ((*publishedValues(run(true)[1], "SINGLE_param_status_string"))[0].text, "OK");
    // Only tools: the image source and the output modules have none.
    EXPECT_FALSE(publishedValues(outcomes[0], "SINGLE_param_status_string"));
    for (const ModuleKind& kind : moduleKinds()) {
        bool has = false;
        for (const ModuleOutput& o : moduleOutputs(kind.name))
            has = has || (o.name == "SINGLE_param_status_string" && o.type == "string");
        EXPECT_EQ(has, kind.classfy == 2) << kind.name;
    }
}

} // namespace
} // namespace camsim
