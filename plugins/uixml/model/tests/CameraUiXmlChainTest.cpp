// The simulated camera's UI XML through the real control plugin: every
// kind's document is valid, reads into the node types and editor kinds its
// parameters ask for, names feature nodes the camera answers for, and its
// plain nodes fill from the camera's getters.
#include "ControlChainFixture.h"

#include "CameraTools.h"
#include "DocumentWalk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

#include "OxaCamDefine.h"
#include "OxaJson2UiXml.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoUiXmlDocument.h"
#include "lotqr/testsupport/TempDir.h"

namespace TqLoParseUIXml {
namespace {

using Module = TqLoControlInterface::Module;

struct ModuleTree {
    Node root;
    QList<Node*> flat;

    Node* find(const QString& name) const
    {
        for (Node* n : flat)
            if (n->strParamName == name)
                return n;
        return nullptr;
    }
    Node* group(const QString& displayName) const
    {
        for (Node* g : root.listChildren)
            if (g->strDisplayName == displayName)
                return g;
        return nullptr;
    }
};

int TypeOfKeyword(const QString& type)
{
    Node probe;
    probe.SetParamType(type);
    return probe.nType;
}

class CameraUiXml : public lotqr::chain::ControlChainFixture {
protected:
    QStringList kinds() const { return uixmltest::CameraToolKinds(control()); }

    std::unique_ptr<ModuleTree> read(const QString& kind)
    {
        auto tree = std::make_unique<ModuleTree>();
        const QString xml = control()->GetModuleXml(kind);
        EXPECT_FALSE(xml.isEmpty()) << kind.toStdString() << ": " << lastError();
        EXPECT_TRUE(BuildNodeTree(xml, control(), &tree->root, &tree->flat)) << xml.toStdString();
        return tree;
    }

    bool select(const QString& kind) { return uixmltest::SelectTool(control(), kind); }
};

TEST_F(CameraUiXml, EveryKindsTreeIsWhatAWalkOfItsDocumentTreeReads)
{
    int named = 0;
    for (const QString& kind : kinds()) {
        SCOPED_TRACE(kind.toStdString());
        const std::unique_ptr<ModuleTree> tree = read(kind);
        named += tree->flat.size();
        EXPECT_EQ(uixmltest::DifferenceFromDocumentWalk(control()->GetModuleXml(kind), tree->root, tree->flat)
                      .toStdString(),
                  "");
    }
    EXPECT_GT(named, 100);
}

TEST_F(CameraUiXml, EveryKindsDocumentIsValidUiXml)
{
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    lotqr::test::TempDir dir;
    for (const QString& kind : kinds()) {
        SCOPED_TRACE(kind.toStdString());
        const QString path = QDir(dir.path()).filePath(kind + ".xml");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(control()->GetModuleXml(kind).toUtf8());
        file.close();
        QProcess lint;
        lint.start(xmllint, {"--noout", "--relaxng", UIXML_SCHEMA, path});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }
}

TEST_F(CameraUiXml, EveryKindReadsAsItsParametersAskAndItsFeaturesAnswer)
{
    auto feature = std::make_unique<NODE_FEATURE>();
    for (const QString& kind : kinds()) {
        SCOPED_TRACE(kind.toStdString());
        auto tree = read(kind);
        for (Node* n : tree->flat) {
            SCOPED_TRACE(n->strParamName.toStdString());
            // Regions, the sensor window, the model picture and the
            // histograms and the filter rules are the client's rows over
            // device documents, not features; the light and the OCR model
            // rows are the client's over their three sub-nodes, which are
            // checked on their own; the anomaly model row is the client's
            // over the training features, the colour template row over the
            // template document and its three settings, checked on their own.
            if (n->nType == NODE_TYPE_ROI || n->nType == NODE_TYPE_IMAGE_ROI || n->nType == NODE_TYPE_THUMBNAIL ||
                n->nType == NODE_TYPE_HIST_EDIT || n->nType == NODE_TYPE_COLOR_FEATURE ||
                n->nType == NODE_TYPE_AREA_FOCUS || n->nType == NODE_TYPE_LIGHT || n->nType == NODE_TYPE_MODEL_LIST ||
                n->nType == NODE_TYPE_REG_EXP_RULE || n->nType == NODE_TYPE_ANOMALY_DETECT ||
                n->nType == NODE_TYPE_TEMPLATE_TRAIN)
                continue;
            // The judgements' tables, the calculator's variables and the
            // script's lists and code are the client's rows over the
            // module's documents.
            if (n->nType == NODE_TYPE_LOGIC_JUDGE || n->nType == NODE_TYPE_CONDITION_JUDGE ||
                n->nType == NODE_TYPE_COMBINATION_JUDGE || n->nType == NODE_TYPE_VAR_CALC ||
                n->nType == NODE_TYPE_SCRIPT)
                continue;
            // The calibration buttons ask the panel for its own operations
            // over device files; the IO settings button asks the host.
            if ((n->strParamName.startsWith("MatchCalib") || n->strParamName == "IOParamOption")
                && n->nWidgetKind == WIDGET_KIND_BUTTON)
                continue;
            // The fixture hint is named only for the relation that shows it.
            if (n->strParamName == "BaseimageFixtureEnableTip")
                continue;
            // A sub-source is a text feature holding the chosen output.
            if (n->nType != NODE_TYPE_SUB_SOURCE) {
                EXPECT_EQ(n->nType, TypeOfKeyword(n->mapAttributes.value("ui_param_type")));
            }
            const int kind = DisplayTypeToWidgetKind(n->mapAttributes.value("ui_param_display_type"));
            EXPECT_TRUE(n->nWidgetKind == kind || (kind == WIDGET_KIND_RANGE_SPINBOX && n->listChildren.size() == 3));
            EXPECT_TRUE(control()->GetNodeFeature(n->strParamName.toLocal8Bit().constData(), feature.get()))
                << lastError();
            for (const QString& named : {n->strImplementedNode, n->strAvailableNode, n->strLockedNode}) {
                if (!named.isEmpty()) {
                    EXPECT_TRUE(control()->GetNodeFeature(named.toLocal8Bit().constData(), feature.get())) << lastError();
                }
            }
            if (auto* e = n->valueAs<EnumParamValue>()) {
                EXPECT_FALSE(e->listEntries.isEmpty());
                for (const EnumEntryInfo& entry : e->listEntries) {
                    if (!entry.pIsAvailable.isEmpty()) {
                        EXPECT_TRUE(control()->GetNodeFeature(entry.pIsAvailable.toLocal8Bit().constData(),
                                                              feature.get()));
                    }
                }
            }
        }
    }
}

TEST_F(CameraUiXml, PlainNodesHoldTheCamerasValuesRangesAndSteps)
{
    for (const QString& kind : kinds()) {
        SCOPED_TRACE(kind.toStdString());
        ASSERT_TRUE(select(kind)) << lastError();
        auto tree = read(kind);
        for (Node* n : tree->flat) {
            SCOPED_TRACE(n->strParamName.toStdString());
            EXPECT_TRUE(uixmltest::FillFromCamera(control(), n)) << lastError();
            if (auto* i = n->valueAs<IntegerParamValue>()) {
                EXPECT_LE(i->nMin, i->nValue);
                EXPECT_LE(i->nValue, i->nMax);
                EXPECT_EQ((i->nValue - i->nMin) % i->nIncrement, 0);
            }
            if (auto* e = n->valueAs<EnumParamValue>()) {
                bool listed = false;
                for (const EnumEntryInfo& entry : e->listEntries)
                    listed = listed || entry.Value == e->nValue;
                EXPECT_TRUE(listed);
            }
        }
    }

    ASSERT_TRUE(select("image"));
    auto image = read("image");
    Node* exposure = image->find("ImageExposureTime");
    ASSERT_TRUE(exposure && uixmltest::FillFromCamera(control(), exposure));
    auto* e = exposure->valueAs<IntegerParamValue>();
    EXPECT_EQ(e->nValue, 5000);
    EXPECT_EQ(e->nMin, 100);
    EXPECT_EQ(e->nMax, 100000);
    EXPECT_EQ(e->nIncrement, 100);
    EXPECT_FALSE(e->setValue(5050)) << "snapped onto the camera's step";
    Node* gain = image->find("ImageGain");
    ASSERT_TRUE(gain && uixmltest::FillFromCamera(control(), gain));
    EXPECT_DOUBLE_EQ(gain->valueAs<FloatParamValue>()->dMax, 24.0);
    EXPECT_DOUBLE_EQ(gain->valueAs<FloatParamValue>()->dMin, 0.0);

    ASSERT_TRUE(select("coderecog"));
    auto code = read("coderecog");
    Node* expected = code->find("CoderecogExpected");
    ASSERT_TRUE(expected && uixmltest::FillFromCamera(control(), expected));
    EXPECT_EQ(expected->valueAs<StringParamValue>()->nMaxLength, 64);
}

TEST_F(CameraUiXml, ToolsShowTheRowsTheyDescribe)
{
    auto blob = read("blobcount");
    Node* threshold = blob->find("BlobcountThreshold");
    ASSERT_TRUE(threshold);
    EXPECT_EQ(threshold->nWidgetKind, WIDGET_KIND_SLIDER_SPINBOX);
    EXPECT_EQ(threshold->mapAttributes.value("ui_param_slidertip"), "Dark;;Bright");
    EXPECT_FALSE(threshold->mapAttributes.value("ui_param_note_cn").isEmpty());

    Node* polarity = blob->find("BlobcountPolarity");
    ASSERT_TRUE(polarity);
    const auto& entries = polarity->valueAs<EnumParamValue>()->listEntries;
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].Name, "Bright");
    EXPECT_EQ(entries[1].pIsAvailable, "BlobcountBrightAvailable");
    EXPECT_TRUE(entries[0].pIsAvailable.isEmpty());

    // The count limits: one nameless range row of the judgement group.
    Node* judgement = blob->group("result_judgment");
    ASSERT_TRUE(judgement);
    ASSERT_EQ(judgement->listChildren.size(), 1);
    Node* range = judgement->listChildren[0];
    EXPECT_TRUE(range->strParamName.isEmpty());
    EXPECT_EQ(range->strDisplayName, "BlobcountCountRange");
    EXPECT_EQ(range->nWidgetKind, WIDGET_KIND_RANGE_SPINBOX);
    ASSERT_EQ(range->listChildren.size(), 2);
    EXPECT_EQ(range->listChildren[0]->strParamName, "BlobcountNumberLimitLow");
    EXPECT_EQ(range->listChildren[1]->nType, NODE_TYPE_INTEGER);

    Node* last = blob->find("BlobcountLastCount");
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->bPolling);
    EXPECT_EQ(last->nWidgetKind, WIDGET_KIND_LABEL);
    Node* advanced = blob->group("advanced_param");
    ASSERT_TRUE(advanced);
    EXPECT_TRUE(advanced->bAdvanced);
    EXPECT_EQ(advanced->listChildren.size(), 2);

    auto edge = read("edgefind");
    ASSERT_TRUE(edge->find("EdgefindDirection"));
    EXPECT_EQ(edge->find("EdgefindDirection")->nWidgetKind, WIDGET_KIND_RADIO_GROUP);
    ASSERT_TRUE(edge->find("EdgefindMeasureLimitLow"));
    EXPECT_EQ(edge->find("EdgefindMeasureLimitLow")->nWidgetKind, WIDGET_KIND_NONE) << "floats have no display type";

    auto image = read("image");
    Node* automatic = image->find("ImageAutoExposure");
    ASSERT_TRUE(automatic);
    EXPECT_EQ(automatic->listRelationNames, QStringList{"ImageExposureTime"});
    EXPECT_EQ(image->find("ImageExposureTime")->strLockedNode, "ImageExposureLocked");

    // The light row names its features only in its attributes; its
    // enumerations still carry the camera's entries.
    Node* light = image->find("LOTQR_CUSTOM_LIGHT");
    ASSERT_TRUE(light);
    ASSERT_EQ(light->listChildren.size(), 3);
    const auto* places = light->listChildren[0]->valueAs<EnumParamValue>();
    ASSERT_TRUE(places);
    EXPECT_EQ(light->listChildren[0]->strParamName, "LightPosition");
    ASSERT_EQ(places->listEntries.size(), 7);
    EXPECT_EQ(places->listEntries.front().Name, "UpLeft");
    const auto* sight = light->listChildren[2]->valueAs<EnumParamValue>();
    ASSERT_TRUE(sight);
    ASSERT_EQ(sight->listEntries.size(), 2);
    EXPECT_EQ(sight->listEntries[1].Name, "NoExposue_On");
}

TEST_F(CameraUiXml, AutomaticExposureLocksTheExposureThroughItsNode)
{
    ASSERT_TRUE(select("image"));
    OXA_STRUCT_INTVALUE lock{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("ImageExposureLocked", &lock, true)) << lastError();
    EXPECT_EQ(lock.nCurValue, 0);
    int mode = 0;
    ASSERT_TRUE(control()->GetNodeAccessMode("ImageExposureTime", &mode)) << lastError();
    EXPECT_EQ(mode, 4) << "read-write";

    ASSERT_TRUE(control()->SetBoolNodeValue("ImageAutoExposure", true)) << lastError();
    control()->InvalidateNodes();
    ASSERT_TRUE(control()->GetIntegerNodeValue("ImageExposureLocked", &lock, true)) << lastError();
    EXPECT_EQ(lock.nCurValue, 1);
    ASSERT_TRUE(control()->GetNodeAccessMode("ImageExposureTime", &mode)) << lastError();
    EXPECT_EQ(mode, 3) << "read-only while the camera chooses it";
    EXPECT_FALSE(control()->SetIntegerNodeValue("ImageExposureTime", 8000));

    ASSERT_TRUE(select("blobcount"));
    OXA_STRUCT_INTVALUE bright{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("BlobcountBrightAvailable", &bright, true)) << lastError();
    EXPECT_EQ(bright.nCurValue, 1);
}

} // namespace
} // namespace TqLoParseUIXml
