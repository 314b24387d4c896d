// The control object's modules through the whole chain against a simulated
// camera: module and ability lists, add/duplicate/delete/select, custom
// names, a module's UI XML, per-module draw flags and module-scoped calls
// from several threads.
#include "ControlChainFixture.h"
#include "ControlErrorCodes.h"

#include <QSet>
#include <QXmlStreamReader>

#include <atomic>
#include <thread>

namespace lotqr::chain {
namespace {

using Module = TqLoControlInterface::Module;

QStringList namesOf(const QList<TqLoControlInterface::ModuleAbility>& abilities)
{
    QStringList names;
    for (const auto& a : abilities)
        names << a.moduleName;
    return names;
}

QList<int> idsOf(const QList<Module>& modules)
{
    QList<int> ids;
    for (const auto& m : modules)
        ids << m.id;
    return ids;
}

class ControlModules : public ControlChainFixture {
protected:
    Module add(const char* kind, int pre = 0)
    {
        const Module m = control()->AddModule(QString::fromLatin1(kind), pre);
        EXPECT_TRUE(control()->IsValidModule(m)) << kind << ": " << lastError();
        return m;
    }
};

TEST_F(ControlModules, LoginReadsTheModuleAndAbilityLists)
{
    EXPECT_EQ(namesOf(control()->GetClassfyAbilities1()), QStringList{"image"});
    EXPECT_EQ(namesOf(control()->GetClassfyAbilities2()),
              (QStringList{"blobcount", "edgefind", "intensitymeasure", "coderecog", "ocr", "anomalydetect",
                           "colorrecognition", "colorarea", "colormatch", "patternmatch", "matchcalib", "ifmodule",
                           "conditionjudge", "logicjudge", "combinationjudge", "calculator", "script"}));
    EXPECT_EQ(namesOf(control()->GetClassfyAbilities3()), (QStringList{"tcpserver", "tcpclient", "udp", "serial"}));
    EXPECT_TRUE(control()->GetClassfyAbilities4().isEmpty());
    EXPECT_EQ(namesOf(control()->GetClassfyAbilities5()), (QStringList{"format", "iomodule", "logic", "saveimage"}));
    const auto blob = control()->GetClassfyAbilities2().first();
    EXPECT_EQ(blob.displayName, "Blob count");
    EXPECT_EQ(blob.displayNameCn, QString::fromUtf8("斑点计数"));
    EXPECT_EQ(blob.subClassName, "Count");
    EXPECT_EQ(blob.subClassFeatureCn, QString::fromUtf8("有无检测"));
    EXPECT_FALSE(blob.description.isEmpty());

    // A new camera's scheme holds its image source.
    const Module image = control()->FindModuleByName("image");
    ASSERT_TRUE(control()->IsValidModule(image)) << lastError();
    EXPECT_EQ(image.parentId, -1);
    EXPECT_EQ(image.displayName, "Image source");
    EXPECT_EQ(image.resultDrawEnable, 1);
    EXPECT_EQ(idsOf(control()->GetClassfyModules1()), QList<int>{image.id});
    EXPECT_FALSE(control()->IsValidModule(control()->FindModuleByName("Image"))) << "names compare exactly";
}

TEST_F(ControlModules, AddsDuplicatesDeletesAndSelects)
{
    const Module blob = add("blobcount");
    EXPECT_EQ(blob.name, "blobcount");
    EXPECT_EQ(blob.parentId, -1);
    EXPECT_EQ(control()->GetCurrentModuleID(), blob.id);

    // Inside the branch, and after a module at the top level.
    const Module judge = add("ifmodule");
    const Module edge = add("edgefind", judge.id);
    EXPECT_EQ(edge.parentId, judge.id);
    EXPECT_EQ(idsOf(control()->FindModuleByID(judge.id).subModules), QList<int>{edge.id});
    EXPECT_EQ(control()->FindModuleByID(edge.id).name, "edgefind");
    const Module code = add("coderecog", blob.id);
    EXPECT_EQ(code.parentId, -1);
    const QList<int> order = idsOf(control()->GetClassfyModules2());
    EXPECT_EQ(order, (QList<int>{blob.id, code.id, judge.id})) << "the branch's tool is not a top-level module";

    const Module unknown = control()->AddModule("nosuchtool", 0);
    EXPECT_FALSE(control()->IsValidModule(unknown));
    EXPECT_NE(control()->GetLastErrorCode(), 0u);

    const Module copy = control()->DuplicateModule(blob.id);
    ASSERT_TRUE(control()->IsValidModule(copy)) << lastError();
    EXPECT_EQ(copy.name, "blobcount");
    EXPECT_NE(copy.id, blob.id);

    const Module copiedTool = control()->DuplicateModule(edge.id);
    ASSERT_TRUE(control()->IsValidModule(copiedTool)) << "a copy inside the branch: " << lastError();
    EXPECT_EQ(copiedTool.parentId, judge.id);
    EXPECT_EQ(copiedTool.name, "edgefind");
    ASSERT_TRUE(control()->DeleteModule(copiedTool.id)) << lastError();

    ASSERT_TRUE(control()->DeleteModule(copy.id)) << lastError();
    EXPECT_FALSE(control()->IsValidModule(control()->FindModuleByID(copy.id)));
    ASSERT_TRUE(control()->RefreshModuleList()) << lastError();
    EXPECT_FALSE(control()->IsValidModule(control()->FindModuleByID(copy.id))) << "deleted on the device too";
    ASSERT_TRUE(control()->DeleteModule(edge.id)) << lastError();
    EXPECT_TRUE(control()->FindModuleByID(judge.id).subModules.isEmpty());

    EXPECT_FALSE(control()->DeleteModule(9999));
    EXPECT_EQ(control()->GetLastErrorCode(), kCameraMissing);
    EXPECT_FALSE(control()->SetCurrentModule(9999));
    EXPECT_EQ(control()->GetLastErrorCode(), kCameraMissing);

    // A name the scheme lacks is added and made current.
    const int measured = control()->SelectModuleByName("intensitymeasure");
    ASSERT_GE(measured, 0) << lastError();
    EXPECT_EQ(control()->FindModuleByName("intensitymeasure").id, measured);
    EXPECT_EQ(control()->GetCurrentModuleID(), measured);
    ASSERT_TRUE(control()->SetCurrentModule(blob.id)) << lastError();
    EXPECT_EQ(control()->GetCurrentModuleID(), blob.id);
    EXPECT_EQ(control()->SelectModuleByName("blobcount"), blob.id);
}

TEST_F(ControlModules, CustomNameGoesToTheNamedModuleWhicheverIsCurrent)
{
    const Module left = add("blobcount");
    const Module right = add("blobcount");
    ASSERT_TRUE(control()->SetCurrentModule(right.id)) << lastError();
    const QByteArray name = QString::fromUtf8("左侧孔").toUtf8();
    ASSERT_TRUE(control()->SetModuleCustomName(left.id, name.constData())) << lastError();
    EXPECT_EQ(control()->FindModuleByID(left.id).customName, QString::fromUtf8("左侧孔"));

    ASSERT_TRUE(control()->RefreshModuleList()) << lastError();
    EXPECT_EQ(control()->FindModuleByID(left.id).customName, QString::fromUtf8("左侧孔"));
    EXPECT_EQ(control()->FindModuleByID(right.id).customName, QString());
    EXPECT_FALSE(control()->SetModuleCustomName(9999, "x"));
}

TEST_F(ControlModules, UiXmlOfAModuleHoldsItsParameters)
{
    const QString xml = control()->GetModuleXml("blobcount");
    ASSERT_FALSE(xml.isEmpty()) << lastError();
    QXmlStreamReader reader(xml);
    QSet<QString> params;
    QMap<QString, QString> types;
    QStringList polarityEntries;
    QString node;
    int groups = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = reader.attributes();
        if (reader.name() == QLatin1String("Group"))
            ++groups;
        if (reader.name() == QLatin1String("Node") || reader.name() == QLatin1String("SubNode")) {
            node = a.value("ui_param_name").toString();
            params << node;
            types[node] = a.value("ui_param_type").toString();
        }
        if (reader.name() == QLatin1String("EnumEntry") && node == "BlobcountPolarity")
            polarityEntries << a.value("Name").toString();
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << xml.toStdString();
    EXPECT_EQ(groups, 3) << "parameters, result judgement and the advanced ones";
    // The count limits are the sub-parameters of a row without a feature; so
    // are the find and the mask region, which share the region's name.
    EXPECT_EQ(params, (QSet<QString>{"BlobcountThreshold", "BlobcountPolarity", "BlobcountMinArea",
                                     "BlobcountIgnoreBorder", "", "BlobcountNumberLimitLow", "BlobcountNumberLimitHigh",
                                     "BlobcountLastCount", "BlobcountRoi", "CommandRegionHistogram"}));
    EXPECT_EQ(types["BlobcountIgnoreBorder"], "Boolean");
    EXPECT_EQ(types["BlobcountThreshold"], "Integer");
    EXPECT_EQ(polarityEntries, (QStringList{"Dark", "Bright"}));

    EXPECT_EQ(control()->GetModuleXml("blobcount"), xml) << "answered from the cache";
    EXPECT_TRUE(control()->GetModuleXml("nosuchtool").isEmpty());
    EXPECT_FALSE(control()->GetModuleXml("image").isEmpty());
}

TEST_F(ControlModules, DrawFlagsWrittenAsBooleansReadBackAsSet)
{
    const Module blob = add("blobcount");
    const Module edge = add("edgefind");
    ASSERT_TRUE(control()->RefreshModuleList()) << lastError();
    ASSERT_TRUE(control()->SetModuleResultDrawEnable({{blob.id, false}, {edge.id, true}})) << lastError();
    EXPECT_EQ(control()->FindModuleByID(blob.id).resultDrawEnable, 0);
    EXPECT_EQ(control()->FindModuleByID(edge.id).resultDrawEnable, 1);

    // The camera keeps the flags as the booleans written; with an empty
    // draw-enable map nothing overrides them at the next read.
    ASSERT_TRUE(control()->SetModuleResultDrawEnable({})) << lastError();
    EXPECT_EQ(control()->FindModuleByID(blob.id).resultDrawEnable, 0);
    EXPECT_EQ(control()->FindModuleByID(edge.id).resultDrawEnable, 1);
    EXPECT_EQ(control()->FindModuleByName("image").resultDrawEnable, 1);
}

TEST_F(ControlModules, ModuleScopedCallsFromTwoThreadsNeverInterleave)
{
    const Module left = add("blobcount");
    const Module right = add("blobcount");
    const Module edge = add("edgefind");
    std::atomic<int> failures{0};
    constexpr int kRounds = 60;
    const auto hammerById = [&](int id, bool value) {
        for (int i = 0; i < kRounds; ++i) {
            bool read = !value;
            if (!control()->SetModuleBoolNodeValueByID(id, "BlobcountIgnoreBorder", value) ||
                !control()->GetModuleBoolNodeValueByID(id, "BlobcountIgnoreBorder", &read) || read != value)
                ++failures;
        }
    };
    const auto hammerByName = [&] {
        for (int i = 0; i < kRounds; ++i) {
            _OXA_STRUCT_ENUMVALUE_ value{};
            const unsigned direction = unsigned(i % 2);
            if (!control()->SetModuleEnumNodeValue("edgefind", "EdgefindDirection", direction) ||
                !control()->GetModuleEnumNodeValue("edgefind", "EdgefindDirection", &value) ||
                value.nCurValue != direction)
                ++failures;
        }
    };
    std::thread a(hammerById, left.id, true);
    std::thread b(hammerById, right.id, false);
    std::thread c(hammerByName);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(failures.load(), 0) << lastError();

    bool value = false;
    ASSERT_TRUE(control()->GetModuleBoolNodeValueByID(left.id, "BlobcountIgnoreBorder", &value)) << lastError();
    EXPECT_TRUE(value);
    ASSERT_TRUE(control()->GetModuleBoolNodeValueByID(right.id, "BlobcountIgnoreBorder", &value)) << lastError();
    EXPECT_FALSE(value);
    EXPECT_FALSE(control()->GetModuleBoolNodeValueByID(edge.id, "BlobcountIgnoreBorder", &value))
        << "another kind's parameter is refused";
    EXPECT_EQ(control()->GetModuleBoolNodeValueByID(9999, "BlobcountIgnoreBorder", &value), false);
}

} // namespace
} // namespace lotqr::chain
