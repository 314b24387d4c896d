// The tool record: its empty form, validity, equality by id and kind, and
// copies that carry a branch's whole sub-tree.
#include <gtest/gtest.h>

#include "TqLoToolBoxInfo.h"

using TqLoToolBox::BaseToolInfo;

namespace {

BaseToolInfo Tool(int id, const QString& name)
{
    BaseToolInfo t;
    t.nModuleID = id;
    t.strModuleName = name;
    return t;
}

TEST(ToolRecord, EmptyRecordIsNoTool)
{
    const BaseToolInfo empty;
    EXPECT_EQ(empty.nModuleID, -1);
    EXPECT_EQ(empty.nParentModuleID, -1);
    EXPECT_FALSE(empty.bResultDrawEnable);
    EXPECT_TRUE(empty.strModuleName.isEmpty() && empty.strDisplayName.isEmpty() && empty.strCustomName.isEmpty());
    EXPECT_TRUE(empty.subTools.isEmpty());
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(Tool(0, "blobcount").IsValid());
    EXPECT_FALSE(Tool(-2, "blobcount").IsValid());
}

TEST(ToolRecord, EqualityTakesIdAndModuleNameOnly)
{
    struct Case {
        BaseToolInfo a, b;
        bool equal;
        const char* what;
    };
    BaseToolInfo renamed = Tool(4, "blobcount");
    renamed.strCustomName = "Holes";
    renamed.nParentModuleID = 9;
    renamed.subTools << Tool(5, "edgefind");
    const Case cases[] = {
        {BaseToolInfo(), Tool(-1, ""), true, "a default record equals any id -1 without name"},
        {Tool(-1, "blobcount"), Tool(-1, "edgefind"), false, "catalogue entries of two kinds"},
        {Tool(-1, "blobcount"), Tool(-1, "blobcount"), true, "catalogue entries of one kind"},
        {Tool(4, "blobcount"), renamed, true, "other fields take no part"},
        {Tool(4, "blobcount"), Tool(4, "Blobcount"), false, "names compare case-sensitively"},
        {Tool(4, "blobcount"), Tool(5, "blobcount"), false, "ids differ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
    }
}

TEST(ToolRecord, CopyCarriesTheWholeSubTreeApart)
{
    BaseToolInfo branch = Tool(3, "ifmodule");
    branch.strCustomName = "Left side";
    BaseToolInfo inner = Tool(4, "blobcount");
    inner.nParentModuleID = 3;
    inner.strDescription = "counts";
    branch.subTools << inner << Tool(5, "edgefind");

    BaseToolInfo copy = branch;
    ASSERT_EQ(copy.subTools.size(), 2);
    EXPECT_EQ(copy.subTools[0].strDescription, "counts");
    EXPECT_EQ(copy.strCustomName, "Left side");
    copy.subTools[0].strDescription = "changed";
    copy.subTools.removeLast();
    EXPECT_EQ(branch.subTools.size(), 2) << "the original keeps its sub-tools";
    EXPECT_EQ(branch.subTools[0].strDescription, "counts");

    BaseToolInfo assigned;
    assigned = branch;
    EXPECT_EQ(assigned.subTools.size(), 2);
    EXPECT_EQ(assigned.subTools[1].strModuleName, "edgefind");
}

} // namespace
