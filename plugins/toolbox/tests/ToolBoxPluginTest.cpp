// The tool box plugin over a scripted control object: the catalogue and the
// module tool list it keeps, the display-name rule, the add-tool filters,
// duplicate, delete, result drawing, and the plugin's identity.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPluginLoader>

#include "ModuleTools.h"
#include "ToolBoxTestSupport.h"
#include "TqLoAddToolDialog.h"
#include "TqLoToolBoxInterface.h"
#include "ZEVCustomModalHook.h"
#include "lotqr/testsupport/FakeControl.h"

using TqLoToolBox::BaseToolInfo;
using toolboxtest::Ability;
using toolboxtest::Module;
using Modules = QList<TqLoControlInterface::Module>;

namespace {

QStringList NamesOf(const QList<BaseToolInfo>& tools)
{
    QStringList names;
    for (const BaseToolInfo& t : tools)
        names << t.strModuleName;
    return names;
}

QList<int> IdsOf(const QList<BaseToolInfo>& tools)
{
    QList<int> ids;
    for (const BaseToolInfo& t : tools)
        ids << t.nModuleID;
    return ids;
}

class ToolBoxPlugin : public ::testing::Test {
protected:
    void SetUp() override
    {
        control.SetAbilities(2, {Ability("blobcount", "Count", "Presence", "Blob count"),
                                 Ability("edgefind", "Measure", "Position"),
                                 Ability("intensitymeasure", "Measure", "Measure"),
                                 Ability("ifmodule", "Logic", "", "Branch"),
                                 Ability("colormatch", "Match", "Appearance"),
                                 Ability("patternmatch", "Match", "Appearance"),
                                 Ability("matchcalib", "Calibration", "")});
        control.SetFeatureTranslate({{"Blob count", {"Blob counter", QString::fromUtf8("斑点计数")}},
                                     {"Branch", {"Branch", QString::fromUtf8("分支")}}});
        SetSchemeModules({Module(1, "blobcount", "Blob count"),
                          Module(2, "ifmodule", "Branch", {Module(3, "edgefind"), Module(4, "coderecog")}),
                          Module(5, "intensitymeasure")});
    }

    // What the camera's module list holds, for the fake's own lookups and
    // for the tool box's top-level list alike.
    void SetSchemeModules(const Modules& modules)
    {
        control.SetModules(modules);
        control.SetClassfyModules(2, modules);
    }

    lotqr::test::FakeControl control;
    TqLoToolBoxInterface box;
};

TEST_F(ToolBoxPlugin, CatalogueGroupsTheAbilitiesInDeviceOrder)
{
    box.SetControl(&control);
    const TqLoToolBox::ToolMaps& c = box.Catalogue();
    EXPECT_EQ(c.categories.keys(), (QStringList{"Calibration", "Count", "Logic", "Match", "Measure"}));
    EXPECT_EQ(NamesOf(c.categories["Measure"]), (QStringList{"edgefind", "intensitymeasure"}));
    EXPECT_EQ(NamesOf(c.features["Appearance"]), (QStringList{"colormatch", "patternmatch"}));
    EXPECT_EQ(NamesOf(c.features[QString()]), (QStringList{"ifmodule", "matchcalib"}))
        << "abilities without a feature group gather under the empty key";

    const BaseToolInfo blob = c.categories["Count"].first();
    EXPECT_EQ(blob.nModuleID, -1);
    EXPECT_EQ(blob.nParentModuleID, -1);
    EXPECT_EQ(blob.strClassfyNameCn, "Count-cn");
    EXPECT_EQ(blob.strClassfyFeature, "Presence");
    EXPECT_EQ(blob.strClassfyFeatureCn, "Presence-cn");
    EXPECT_EQ(blob.strDescription, "blobcount description");
    EXPECT_EQ(blob.strDescriptionCn, QString::fromUtf8("blobcount 说明"));
    EXPECT_EQ(blob.strDisplayName, "Blob counter");
    EXPECT_EQ(blob.strDisplayNameCn, QString::fromUtf8("斑点计数"));
    EXPECT_TRUE(blob.strCustomName.isEmpty() && blob.subTools.isEmpty());

    control.SetAbilities(2, {Ability("blobcount", "", "Presence")});
    box.SetControl(&control);
    EXPECT_EQ(box.Catalogue().categories.keys(), QStringList{QString()}) << "rebuilt anew, empty name as key";
}

TEST_F(ToolBoxPlugin, DisplayNamesFollowTheTranslationEntry)
{
    struct Case {
        const char* what;
        QStringList entry; // empty: no entry at all
        QString en, cn;
    } const cases[] = {
        {"both names", {"Counter", QString::fromUtf8("计数器")}, "Counter", QString::fromUtf8("计数器")},
        {"empty Chinese name", {"Counter", ""}, "Counter", "Counter"},
        {"English name only", {"Counter"}, "Counter", "Counter"},
        {"empty English name", {"", QString::fromUtf8("计数器")}, "Device name", QString::fromUtf8("计数器")},
        {"no entry: the device's Chinese name is not used", {}, "Device name", "Device name"},
    };
    for (const Case& c : cases) {
        TqLoToolBox::FeatureTranslations translations;
        if (!c.entry.isEmpty())
            translations.insert("Device name", c.entry);
        BaseToolInfo tool;
        TqLoToolBox::ApplyDisplayNames(tool, "Device name", translations);
        EXPECT_EQ(tool.strDisplayName, c.en) << c.what;
        EXPECT_EQ(tool.strDisplayNameCn, c.cn) << c.what;
    }
}

TEST_F(ToolBoxPlugin, AddToolFiltersRemoveEmptyFeaturesAndOneBranchToolPerMapInsideABranch)
{
    box.SetControl(&control);
    TqLoToolBox::ToolMaps top = box.Catalogue();
    TqLoToolBox::FilterForAddTool(top, 0);
    EXPECT_FALSE(top.features.contains(QString()));
    EXPECT_EQ(NamesOf(top.categories["Logic"]), QStringList{"ifmodule"}) << "the top level offers the branch";

    // A branch tool under two categories and a feature group.
    control.SetAbilities(2, {Ability("ifmodule", "Logic", "Branching"), Ability("ifmodule", "Flow", "Branching"),
                             Ability("blobcount", "Flow", "")});
    box.SetControl(&control);
    TqLoToolBox::ToolMaps inside = box.Catalogue();
    TqLoToolBox::FilterForAddTool(inside, 7);
    EXPECT_EQ(NamesOf(inside.categories["Flow"]), QStringList{"blobcount"}) << "first key in ascending order";
    EXPECT_EQ(NamesOf(inside.categories["Logic"]), QStringList{"ifmodule"}) << "at most one removal per map";
    EXPECT_EQ(NamesOf(inside.features["Branching"]), QStringList{"ifmodule"});
    EXPECT_FALSE(inside.features.contains(QString()));

    control.SetAbilities(2, {Ability("ifmodule", "Logic", "Branching")});
    box.SetControl(&control);
    inside = box.Catalogue();
    TqLoToolBox::FilterForAddTool(inside, 7);
    EXPECT_TRUE(inside.categories.contains("Logic")) << "an emptied list keeps its key";
    EXPECT_TRUE(inside.categories["Logic"].isEmpty());
    EXPECT_EQ(NamesOf(box.Catalogue().categories["Logic"]), QStringList{"ifmodule"}) << "the plugin's own maps stay";
}

TEST_F(ToolBoxPlugin, ModuleToolListNestsBranchesAndChangesOnlyInRebuilds)
{
    EXPECT_TRUE(box.GetModuleToolList(false).isEmpty()) << "nothing before a control object";
    box.SetControl(&control);
    const QList<BaseToolInfo>& tools = box.GetModuleToolList(false);
    ASSERT_EQ(IdsOf(tools), (QList<int>{1, 2, 5}));
    EXPECT_EQ(tools[0].nParentModuleID, -1);
    EXPECT_EQ(tools[0].strDisplayName, "Blob counter");
    EXPECT_TRUE(tools[0].bResultDrawEnable);
    EXPECT_TRUE(tools[0].strClassfyName.isEmpty() && tools[0].strDescription.isEmpty());
    ASSERT_EQ(IdsOf(tools[1].subTools), (QList<int>{3, 4}));
    for (const BaseToolInfo& sub : tools[1].subTools)
        EXPECT_EQ(sub.nParentModuleID, 2);
    EXPECT_EQ(tools[1].strDisplayNameCn, QString::fromUtf8("分支"));
    EXPECT_EQ(TqLoToolBox::FindToolInfo(tools, 4).strModuleName, "coderecog") << "depth-first lookup";
    EXPECT_FALSE(TqLoToolBox::FindToolInfo(tools, 44).IsValid());

    TqLoControlInterface::Module renamed = Module(1, "blobcount");
    renamed.customName = "Holes";
    renamed.resultDrawEnable = 0;
    SetSchemeModules({renamed});
    EXPECT_EQ(box.GetModuleToolList(false).size(), 3) << "no refresh, no rebuild";
    control.ClearCallLog();
    EXPECT_EQ(&box.GetModuleToolList(true), &tools) << "always the plugin's own list";
    EXPECT_EQ(control.CallCount("RefreshModuleList"), 1);
    ASSERT_EQ(tools.size(), 1);
    EXPECT_EQ(tools[0].strCustomName, "Holes");
    EXPECT_FALSE(tools[0].bResultDrawEnable);

    box.SetControl(nullptr);
    EXPECT_EQ(box.GetModuleToolList(true).size(), 1) << "the last camera's list stays";
    EXPECT_EQ(box.Catalogue().categories.size(), 5);
}

TEST_F(ToolBoxPlugin, FindToolInfoTakesTheParentBeforeItsSubModules)
{
    BaseToolInfo branch;
    branch.nModuleID = 6;
    branch.strModuleName = "ifmodule";
    BaseToolInfo clash;
    clash.nModuleID = 6;
    clash.strModuleName = "blobcount";
    branch.subTools << clash;
    EXPECT_EQ(TqLoToolBox::FindToolInfo({branch}, 6).strModuleName, "ifmodule");
}

TEST_F(ToolBoxPlugin, DuplicateReturnsTheOriginalsRecordWithTheNewId)
{
    box.SetControl(&control);
    // The copy (id 6: the fake takes the next free one) follows its original.
    control.SetCallHook("DuplicateModule", [this] {
        control.SetClassfyModules(
            2, {Module(1, "blobcount"), Module(2, "ifmodule", "Branch", {Module(3, "edgefind"), Module(4, "coderecog")}),
                Module(6, "ifmodule", "Branch", {Module(7, "edgefind"), Module(8, "coderecog")}),
                Module(5, "intensitymeasure")});
    });
    const BaseToolInfo copy = box.DuplicateModule(2);
    EXPECT_EQ(copy.nModuleID, 6);
    EXPECT_EQ(copy.nParentModuleID, -1);
    EXPECT_EQ(IdsOf(copy.subTools), (QList<int>{3, 4})) << "the copied branch's own sub-modules";
    EXPECT_EQ(control.CallLog().filter("DuplicateModule"), QStringList{"DuplicateModule(2)"});
    const BaseToolInfo rebuilt = TqLoToolBox::FindToolInfo(box.GetModuleToolList(false), 6);
    EXPECT_EQ(IdsOf(rebuilt.subTools), (QList<int>{7, 8})) << "the list holds the copy with its own sub-modules";
}

TEST_F(ToolBoxPlugin, DuplicateOfAnUnknownOrNegativeIdAsksNothingAndARefusalKeepsTheList)
{
    box.SetControl(&control);
    for (qint16 id : {qint16(99), qint16(-1), qint16(-32768)}) {
        EXPECT_FALSE(box.DuplicateModule(id).IsValid()) << id;
    }
    EXPECT_EQ(control.CallCount("DuplicateModule"), 0);

    control.FailCall("DuplicateModule");
    SetSchemeModules({Module(1, "blobcount")});
    EXPECT_FALSE(box.DuplicateModule(1).IsValid());
    EXPECT_EQ(control.CallCount("DuplicateModule"), 1);
    EXPECT_EQ(box.GetModuleToolList(false).size(), 3) << "a refusal does not rebuild";
}

TEST_F(ToolBoxPlugin, DeleteWithoutRefreshLeavesTheListForOneRebuildLater)
{
    box.SetControl(&control);
    SetSchemeModules({Module(1, "blobcount"), Module(5, "intensitymeasure")});
    box.DeleteModule(2, false);
    EXPECT_EQ(box.GetModuleToolList(false).size(), 3);
    box.DeleteModule(-5, true);
    EXPECT_EQ(control.CallLog().filter("DeleteModule"), (QStringList{"DeleteModule(2)", "DeleteModule(-5)"}))
        << "the id reaches the camera widened with its sign";
    EXPECT_EQ(IdsOf(box.GetModuleToolList(false)), (QList<int>{1, 5}));

    control.FailCall("DeleteModule");
    SetSchemeModules({Module(1, "blobcount")});
    box.DeleteModule(5, true);
    EXPECT_EQ(box.GetModuleToolList(false).size(), 1) << "the rebuild shows what the camera holds";
}

TEST_F(ToolBoxPlugin, ResultDrawingRebuildsOnlyWhenTheCameraTookIt)
{
    box.SetControl(&control);
    SetSchemeModules({Module(1, "blobcount")});
    control.FailCall("SetModuleResultDrawEnable", lotqr::test::FakeControl::kDefaultFailure, 1);
    EXPECT_FALSE(box.SetModuleResultDrawEnable({{1, false}}));
    EXPECT_EQ(box.GetModuleToolList(false).size(), 3);
    EXPECT_TRUE(box.SetModuleResultDrawEnable({{1, false}, {3, true}}));
    EXPECT_EQ(box.GetModuleToolList(false).size(), 1);
}

TEST_F(ToolBoxPlugin, EveryOperationWithoutAControlDoesNothing)
{
    ZEVCustomModalHook hook;
    EXPECT_FALSE(box.SetModuleResultDrawEnable({{1, true}}));
    EXPECT_FALSE(box.ExecAddToolDialog(1, nullptr, 0).IsValid());
    EXPECT_EQ(hook.count(), 0) << "no dialog shown";
    EXPECT_EQ(TqLoAddToolDialog::Current(), nullptr);
    EXPECT_FALSE(box.DuplicateModule(1).IsValid());
    box.DeleteModule(1, true);
    box.DeleteAddToolDialog();
    box.CloseToolEditDialog();
    EXPECT_EQ(box.OpenToolEditDialog(1, false, false, nullptr), nullptr);
    EXPECT_EQ(box.GetEditModuleID(), -1);
    EXPECT_EQ(box.GetEditParamWidget(), nullptr);
    EXPECT_TRUE(box.GetModuleToolList(true).isEmpty());
    EXPECT_TRUE(control.CallLog().isEmpty());
}

TEST(ToolBoxPluginFile, LoadsByInterfaceIdWithItsMetadata)
{
    QPluginLoader loader(toolboxtest::AppDir() + QStringLiteral("/plugins/TqLoToolBox"));
    const QJsonObject meta = loader.metaData();
    EXPECT_EQ(meta.value("IID").toString(), "org.zevnautics.lotqr.ITqLoToolBoxInterface");
    EXPECT_EQ(meta.value("className").toString(), "TqLoToolBoxInterface");
    EXPECT_EQ(meta.value("MetaData").toObject().value("name").toString(), "TqLoToolBox");
    EXPECT_EQ(meta.value("MetaData").toObject().value("version").toString(), "1.0.0");

    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto* box = qobject_cast<ITqLoToolBoxInterface*>(instance);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(instance->qt_metacast("TqLoToolBoxInterface"), instance);
    EXPECT_EQ(instance->qt_metacast("ITqLoToolBoxInterface"), box);
    EXPECT_EQ(instance->qt_metacast(ITqLoToolBoxInterface_iid), box);
    EXPECT_EQ(QPluginLoader(loader.fileName()).instance(), instance) << "one instance per process";
    EXPECT_TRUE(box->GetModuleToolList(false).isEmpty());
}

} // namespace
