// The panel's OCR model list over a scripted camera: the list file chosen
// before every read and write, the camera's list document, and uploads,
// choices and deletions with what the list shows afterwards.
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "TqLoParamAction.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "TqLoTrainingValues.h"
#include "ZEVCustomModalHook.h"

namespace {

using namespace TqLoParseUIXml;
using paneltest::MakePanel;
using paneltest::WaitFor;

const char kModelDocument[] = R"({"list_en_tip":"Pick one","list_cn_tip":"选一个","upload_file_type":"*.bin,*.dat",
    "current_model_name":"sys.bin","max_model_num":3,"model_list":[
    {"model_name":"sys.bin","model_en_name":"General","model_cn_name":"通用","model_type":1,"is_deletable":0},
    7, {}, {"model_name":"a.bin","is_deletable":2}]})";

QString ModelRows(const QString& fileAttribute)
{
    return QStringLiteral(R"(<Group ui_display_name="G" ui_display_en_name="G">
        <Node ui_param_display_type="modellist" ui_display_en_name="Model" ui_display_cn_name="模型" %1>
          <SubNode ui_param_name="OcrModelListFile" ui_param_type="String"/>
          <SubNode ui_param_name="OcrModelDelete" ui_param_type="String"/>
          <SubNode ui_param_name="OcrModelSelect" ui_param_type="String"/>
        </Node></Group>)")
        .arg(fileAttribute);
}

struct ModelPanel {
    ZEVCustomModalHook boxes; // outlives the panel
    std::unique_ptr<paneltest::Panel> p;
    TqLoSummaryParamWidgetPrivate* d = nullptr;
    Node* node = nullptr;
    OCRModelParamValue* v = nullptr;

    lotqr::test::FakeControl& device() { return p->device; }
    QStringList calls() const
    {
        QStringList out;
        for (const QString& c : p->device.CallLog())
            if (!c.startsWith(QLatin1String("SetCurrentModule")) && !c.startsWith(QLatin1String("GetLastError")))
                out << c;
        return out;
    }
    // The editor's request: an operation and its argument.
    bool write(int operation, const QString& argument)
    {
        v->nOperation = operation;
        v->strOperationArg = argument;
        p->device.ClearCallLog();
        return d->WriteModelList(node);
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto& m : v->listModels)
            out << m.model_name;
        return out;
    }
};

std::unique_ptr<ModelPanel> MakeModelPanel(const QString& fileAttribute = QString(),
                                           const QString& document = QString::fromUtf8(kModelDocument))
{
    auto m = std::make_unique<ModelPanel>();
    m->p = MakePanel(ModelRows(fileAttribute), 2, true,
                     [&](lotqr::test::FakeControl& d) { d.SetResult("GetModelMng", document); });
    m->d = m->p->panel->Private();
    EXPECT_TRUE(WaitFor([&] { return m->p->nullReports() == 1; }));
    m->node = m->p->panel->FindNodeByName(QStringLiteral("LOTQR_CUSTOM_OCR_MODEL"));
    m->v = m->node ? m->node->valueAs<OCRModelParamValue>() : nullptr;
    m->p->device.ClearCallLog();
    return m;
}

TEST(PanelModelList, TheFirstReadFillsTheListFromTheCamerasDocument)
{
    auto m = MakeModelPanel();
    ASSERT_NE(m->v, nullptr);
    EXPECT_EQ(m->v->strListTipEn, "Pick one");
    EXPECT_EQ(m->v->strListTipCn, QString::fromUtf8("选一个"));
    EXPECT_EQ(m->v->strUploadFileType, "*.bin,*.dat");
    EXPECT_EQ(m->v->strCurrentModel, "sys.bin");
    EXPECT_EQ(m->v->nMaxModelNum, 3);
    ASSERT_EQ(m->names(), (QStringList{"sys.bin", "a.bin"})) << "entries that are no model are skipped";
    EXPECT_FALSE(m->v->listModels[0].is_deletable);
    EXPECT_EQ(m->v->listModels[0].model_type, 1);
    EXPECT_EQ(m->v->listModels[0].model_en_name, "General");
    EXPECT_TRUE(m->v->listModels[1].is_deletable);
    EXPECT_EQ(m->v->strParamNames[2], "OcrModelSelect") << "the editor named the parameters";
}

TEST(PanelModelList, AMalformedDocumentIsNoListAndKeepsWhatCameBefore)
{
    struct Case {
        const char* document;
        int max; // what the value holds afterwards
    };
    for (const Case c : {Case{"", 3}, Case{"not json", 3}, Case{"[1]", 3}, Case{"{}", 3},
                         Case{R"({"max_model_num":"9","model_list":{"model_name":"x"}})", 0},
                         Case{R"({"max_model_num":5,"model_list":"x"})", 5}}) {
        SCOPED_TRACE(c.document);
        auto m = MakeModelPanel();
        ASSERT_NE(m->v, nullptr);
        m->device().SetResult("GetModelMng", QString::fromUtf8(c.document));
        EXPECT_FALSE(m->d->ReadModelList(m->node));
        EXPECT_TRUE(m->v->listModels.isEmpty());
        EXPECT_EQ(m->v->nMaxModelNum, c.max);
    }
}

TEST(PanelModelList, TheListFileIsChosenOnlyFromTwoParts)
{
    struct Case {
        const char* attribute;
        QStringList written;
    };
    const Case cases[] = {
        {"", {}},
        {R"(ui_model_list_file_name="OcrModelListFile;ocr")", {"SetStringNodeValue(OcrModelListFile, ocr)"}},
        {R"(ui_model_list_file_name="OcrModelListFile;ocr;x")", {}},
        {R"(ui_model_list_file_name="OcrModelListFile")", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        auto m = MakeModelPanel(QLatin1String(c.attribute));
        ASSERT_NE(m->v, nullptr);
        EXPECT_TRUE(m->d->ReadModelList(m->node));
        EXPECT_EQ(m->calls(), c.written + QStringList{"GetModelMng()"});
    }

    // A refused choice stops the read and the write before anything else.
    auto m = MakeModelPanel(QStringLiteral(R"(ui_model_list_file_name="OcrModelListFile;ocr")"));
    ASSERT_NE(m->v, nullptr);
    m->device().FailCall("SetStringNodeValue");
    EXPECT_FALSE(m->d->ReadModelList(m->node));
    EXPECT_EQ(m->names(), (QStringList{"sys.bin", "a.bin"})) << "nothing was read";
    EXPECT_FALSE(m->write(1, QStringLiteral("/tmp/b.bin")));
    EXPECT_EQ(m->calls(), QStringList{"SetStringNodeValue(OcrModelListFile, ocr)"});
}

TEST(PanelModelList, AnUploadShowsWhatTheCameraListsAfterwards)
{
    auto m = MakeModelPanel(QStringLiteral(R"(ui_model_list_file_name="OcrModelListFile;ocr")"));
    ASSERT_NE(m->v, nullptr);
    const QString after = QString::fromUtf8(kModelDocument).replace("a.bin", "b.bin");
    m->device().SetResult("GetModelMng", after);
    EXPECT_TRUE(m->write(1, QStringLiteral("/tmp/models/b.bin")));
    EXPECT_EQ(m->calls(), (QStringList{"SetStringNodeValue(OcrModelListFile, ocr)", "ImportDlModel(/tmp/models/b.bin)",
                                       "SetStringNodeValue(OcrModelListFile, ocr)", "GetModelMng()"}));
    EXPECT_EQ(m->names(), (QStringList{"sys.bin", "b.bin"})) << "the camera's list, not the guess";
    ASSERT_TRUE(WaitFor([&] { return m->p->reportsOf(m->node) == 1; }));

    // The guess stays only when the list cannot be read again.
    m->device().SetCallHook("ImportDlModel", [&] { m->device().FailCall("SetStringNodeValue", 0x80008002u, 1); });
    EXPECT_TRUE(m->write(1, QStringLiteral("/tmp/models/c.bin")));
    EXPECT_EQ(m->names(), (QStringList{"sys.bin", "b.bin", "c.bin"}));
    EXPECT_TRUE(m->v->listModels.last().is_deletable);
    m->device().SetCallHook("ImportDlModel", {});

    // A refused upload changes nothing.
    m->device().FailCall("ImportDlModel", 0x80008002u, 1);
    EXPECT_FALSE(m->write(1, QStringLiteral("/tmp/models/d.bin")));
    EXPECT_EQ(m->names(), (QStringList{"sys.bin", "b.bin", "c.bin"}));
}

TEST(PanelModelList, ChoosingAndDeletingWriteTheirParameters)
{
    auto m = MakeModelPanel();
    ASSERT_NE(m->v, nullptr);
    EXPECT_TRUE(m->write(2, QStringLiteral("a.bin")));
    EXPECT_EQ(m->calls(), QStringList{"SetStringNodeValue(OcrModelSelect, a.bin)"});
    EXPECT_EQ(m->v->strCurrentModel, "a.bin");

    // A name the list lacks is the camera's to judge; the list stays.
    EXPECT_TRUE(m->write(3, QStringLiteral("zzz.bin")));
    EXPECT_EQ(m->calls(), QStringList{"SetStringNodeValue(OcrModelDelete, zzz.bin)"});
    EXPECT_EQ(m->names(), (QStringList{"sys.bin", "a.bin"}));
    EXPECT_TRUE(m->write(3, QStringLiteral("a.bin")));
    EXPECT_EQ(m->names(), QStringList{"sys.bin"});
    EXPECT_EQ(m->v->nOperation, 3) << "the operation is left as it was";

    m->v->strCurrentModel = QStringLiteral("a.bin");
    m->device().FailCall("SetStringNodeValue", 0x80008002u, 1);
    EXPECT_FALSE(m->write(2, QStringLiteral("sys.bin")));
    EXPECT_EQ(m->v->strCurrentModel, "a.bin") << "a refused choice keeps the current model";
    EXPECT_TRUE(m->write(0, QString()));
    EXPECT_TRUE(m->calls().isEmpty()) << "no operation, no call";
}

TEST(PanelModelList, ARefusedChoiceThroughTheWorkerWarnsWithTheRowsName)
{
    auto m = MakeModelPanel();
    ASSERT_NE(m->v, nullptr);
    m->device().FailCall("SetStringNodeValue", 0x80008002u, 1);
    m->v->nOperation = 2;
    m->v->strOperationArg = QStringLiteral("a.bin");
    m->d->OnParamAction(PARAM_ACTION_VALUE_CHANGED, m->node);
    ASSERT_TRUE(WaitFor([&] { return m->boxes.count() == 1; }));
    EXPECT_TRUE(m->boxes.last().text.startsWith(QStringLiteral("Set \"Model\" Failed : ")))
        << m->boxes.last().text.toStdString();
    EXPECT_EQ(m->v->strCurrentModel, "sys.bin");
}

} // namespace
