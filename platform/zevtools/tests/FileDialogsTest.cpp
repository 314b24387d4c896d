#include <gtest/gtest.h>

#include "ZevToolsDialogs.h"

namespace {

TEST(ZevToolsFileDialogs, AnswerHookReplacesTheDialogs)
{
    std::vector<TQRInterface::FileDialogRequest> asked;
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest& request) {
        asked.push_back(request);
        return request.kind == TQRInterface::FileDialogRequest::Open ? QString("/tmp/in.lua") : QString();
    });
    EXPECT_EQ("/tmp/in.lua", TQRInterface::getOpenFileName(nullptr, "Select Code File", QString(),
                                                           "file(*.txt *.lua)"));
    EXPECT_EQ("", TQRInterface::getSaveFileName(nullptr, "Export Rule XML", "./", "RegularRule.xml",
                                                "File (*.xml)"));
    TQRInterface::setFileDialogAnswer(nullptr);

    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ(TQRInterface::FileDialogRequest::Open, asked[0].kind);
    EXPECT_EQ("Select Code File", asked[0].caption);
    EXPECT_EQ("file(*.txt *.lua)", asked[0].filter);
    EXPECT_EQ(TQRInterface::FileDialogRequest::Save, asked[1].kind);
    EXPECT_EQ("./", asked[1].directory);
    EXPECT_EQ("RegularRule.xml", asked[1].suggestedName);
    EXPECT_EQ("File (*.xml)", asked[1].filter);
}

} // namespace
