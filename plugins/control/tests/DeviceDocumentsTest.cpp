// The format module's list as the control object reads it from the camera's
// document and writes it back: what the reader takes, what it refuses, and
// that reading what the writer wrote gives the list again.
#include <gtest/gtest.h>

#include "TqLoDeviceDocuments.h"

namespace {

using FormatList = TqLoControlInterface::FormatEditList;

TEST(FormatDocument, WhatIsReadIsWrittenSoThatItReadsTheSame)
{
    const struct {
        const char* what;
        const char* document;
        bool read;
        int params, arrays;
    } cases[] = {
        {"an array of no object", R"({"SubParamList":[{"Array":[3]}]})", false, 0, 0},
        {"an empty array", R"({"SubParamList":[{"Array":[]}]})", false, 0, 0},
        {"an array that is no list", R"({"SubParamList":[{"Array":{"ParamValue":"X"}}]})", false, 0, 0},
        {"an array with one object among numbers", R"({"SubParamList":[{"Array":[3,{"ParamValue":"X"},4]}]})", true,
         0, 1},
        {"parameters around an array, an element that is no object",
         R"({"SubParamList":[{"ParamValue":"A","IsCustomEdit":1,"ResultOKCustom":"ok"},5,)"
         R"({"Array":[{"ParamValue":"X","Separator":","},{"ParamValue":"Y"}],"Separator":"|"},)"
         R"({"ParamValue":"B","IsCustomEdit":true,"Separator":" "}]})",
         true, 2, 1},
        {"blanks kept", R"({"SubParamList":[{"ParamValue":" ","ShowValue_CN":" ","Separator":" \r\n "}]})", true, 1, 0},
        {"no list", R"({"SubParamList":[]})", false, 0, 0},
        {"a list of no object", R"({"SubParamList":["LogicalMode",3]})", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormatList read;
        ASSERT_EQ(TqLoDeviceDocuments::ReadFormatEditList(QByteArray(c.document), &read), c.read);
        if (!c.read)
            continue;
        EXPECT_EQ(read.params.size(), c.params);
        EXPECT_EQ(read.arrayParams.size(), c.arrays);
        QByteArray written;
        ASSERT_TRUE(TqLoDeviceDocuments::WriteFormatEditList(read, 7, &written));
        FormatList again;
        ASSERT_TRUE(TqLoDeviceDocuments::ReadFormatEditList(written, &again)) << written.constData();
        EXPECT_TRUE(TqLoDeviceDocuments::SameFormatEditList(read, again)) << written.constData();
    }
}

TEST(FormatDocument, AListOrArrayWithoutItemsIsNotWritten)
{
    FormatList list;
    list.params[0].paramValue = "A";
    list.arrayParams[1].separator = "|";
    QByteArray written = "untouched";
    EXPECT_FALSE(TqLoDeviceDocuments::WriteFormatEditList(list, 7, &written));
    EXPECT_EQ(written, "untouched");
    EXPECT_FALSE(TqLoDeviceDocuments::WriteFormatEditList(FormatList(), 7, &written)) << "no parameter";
    EXPECT_EQ(written, "untouched");
    list.arrayParams[1].items[0].paramValue = "X";
    ASSERT_TRUE(TqLoDeviceDocuments::WriteFormatEditList(list, 7, &written));
    EXPECT_EQ(written, R"({"ModuleID":7,"ModuleName":"format","SubParamList":[{"IsCustomEdit":false,)"
                       R"("ParamValue":"A","ResultNGCustom":"","ResultOKCustom":"","Separator":"","ShowValue_CN":"",)"
                       R"("ShowValue_EN":""},{"Array":[{"ParamValue":"X","Separator":"","ShowValue_CN":"",)"
                       R"("ShowValue_EN":""}],"Separator":"|"}]})");
}

} // namespace
