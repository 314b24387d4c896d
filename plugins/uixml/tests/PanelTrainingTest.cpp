// The panel's training operations over a scripted camera: anomaly-detection
// images, test runs and models, the training worker and its warning, and
// colour template training.
#include <gtest/gtest.h>

#include <QImage>
#include <QVariantMap>

#include "PanelTestSupport.h"
#include "TqLoAbnModelEditors.h"
#include "TqLoParamAction.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "TqLoTrainingValues.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomModalHook.h"

namespace {

using namespace TqLoParseUIXml;
using lotqr::test::FakeControl;
using paneltest::MakePanel;
using paneltest::WaitFor;

const char kTrainingRows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_display_type="AnomalyDetectModelCtrl" ui_display_en_name="Model"/>
    <Node ui_param_name="AnomalyDetectStartTrain" ui_param_type="Command" ui_param_display_type="TrainButton"
          ui_display_en_name="Train" ui_display_cn_name="Train CN"/>
    <Node ui_param_name="AnomalyDetectCellSize" ui_param_type="Integer" ui_param_display_type="spinbox"/>
    <Node ui_param_display_type="color_recog_template_train" ui_display_en_name="Template"/>
  </Group>)";

constexpr unsigned kRunRefused = 0x80000011u;

struct Training {
    ZEVCustomModalHook boxes; // outlives the panel
    std::unique_ptr<paneltest::Panel> p;
    TqLoSummaryParamWidgetPrivate* d = nullptr;
    QList<int> actions;
    QObject spy;

    FakeControl& device() const { return p->device; }
    Node* node(const char* name) const { return p->panel->FindNodeByName(QLatin1String(name)); }
    Node* model() const { return node("LOTQR_CUSTOM_AnomalyDetectModel"); }
    AbnormalDetectParamValue* anomaly() const { return model()->valueAs<AbnormalDetectParamValue>(); }
    Node* templ() const { return node("LOTQR_CUSTOM_TEMPLATE_TRAIN"); }
    TemplateTrainParamValue* sample() const { return templ()->valueAs<TemplateTrainParamValue>(); }
    QStringList calls(const QString& operation) const { return p->callsOf(operation); }
};

QImage Picture()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// A training list of the given OK and NG image names, in "/train/".
QString TrainList(const QStringList& ok, const QStringList& ng = {})
{
    QStringList entries;
    for (const QString& n : ok)
        entries << QStringLiteral(R"({"ImgName":"%1","ImgType":"OK","BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.5,"Width":0.2,"Height":0.2}]})").arg(n);
    for (const QString& n : ng)
        entries << QStringLiteral(R"({"ImgName":"%1","ImgType":"NG"})").arg(n);
    return QStringLiteral(R"({"ImgPath":"/train/","ImgList":[%1]})").arg(entries.join(','));
}

std::unique_ptr<Training> MakeTraining(const std::function<void(FakeControl&)>& more = {})
{
    auto t = std::make_unique<Training>();
    t->p = MakePanel(QString::fromLatin1(kTrainingRows), 2, true, [&](FakeControl& d) {
        d.SetStringNode("AnomalyDetectModelName", "model.bin");
        d.SetBoolNode("AnomalyDetectModelBuildType", false);
        d.SetIntNode("AnomalyDetectTrainOkNum", 7, 0, 100);
        d.SetIntNode("AnomalyDetectTrainNgNum", 3, 0, 100);
        d.SetIntNode("AnomalyDetectCellSize", 16, 0, 64);
        d.SetIntNode("ExternAlgoRunMode", 0, 0, 1);
        d.SetStringNode("ColorrecognitionModelName", "colour.mdl");
        d.SetResult("GetAlgoPrivate", TrainList({"ok1.jpg"}, {"ng1.jpg"}));
        d.SetResult("GetTrainImageUtf8", Picture());
        d.SetResult("GetTrainImage", Picture());
        if (more)
            more(d);
    });
    t->d = t->p->panel->Private();
    EXPECT_TRUE(WaitFor([&] { return t->p->nullReports() == 1; }));
    Training* raw = t.get();
    QObject::connect(t->p->panel.get(), &TqLoSummaryParamWidget::sigParamAction, &t->spy,
                     [raw](int a, Node*) { raw->actions << a; }, Qt::DirectConnection);
    t->device().ClearCallLog();
    return t;
}

// Makes the n-th call (1-based) of an operation fail with the code.
void FailNthCall(FakeControl& d, const char* operation, int n, unsigned code = FakeControl::kDefaultFailure)
{
    auto count = std::make_shared<int>(0);
    d.SetCallHook(QLatin1String(operation), [&d, operation, n, count, code] {
        if (++*count == n)
            d.FailCall(QLatin1String(operation), code, 1);
    });
}

// --- Anomaly detection: writes --------------------------------------------------------------

TEST(PanelAnomalyWrite, LocalImagesAreAllTriedAndDeviceImagesStopAtTheFirstRefusal)
{
    auto t = MakeTraining();
    ASSERT_EQ(t->anomaly()->listOkImages.size(), 1) << "the first read took the list";
    FailNthCall(t->device(), "ImportTrainImage", 2);
    t->anomaly()->nPendingOp = 1;
    t->anomaly()->listLocalImages = QStringList{"/pc/a.jpg", "/pc/b.jpg", "/pc/c.jpg"};
    EXPECT_EQ(t->d->WriteAnomalyDetect(t->model()), QString()) << "one image went in";
    EXPECT_EQ(t->calls("ImportTrainImage"),
              (QStringList{"ImportTrainImage(true, true, /pc/a.jpg)", "ImportTrainImage(true, true, /pc/b.jpg)",
                           "ImportTrainImage(true, true, /pc/c.jpg)"}));
    EXPECT_TRUE(t->anomaly()->listLocalImages.isEmpty());
    EXPECT_EQ(t->anomaly()->nResult, 0) << "a full refresh, which the model editor took";
    EXPECT_EQ(t->anomaly()->nPendingOp, 0);
    EXPECT_EQ(t->calls("GetAlgoPrivate").size(), 1) << "re-read after the import";

    t->device().ClearCallLog();
    FailNthCall(t->device(), "ImportTrainImage", 2);
    t->anomaly()->nPendingOp = 7;
    t->anomaly()->listDeviceImages = QStringList{"s1.jpg", "s2.jpg", "s3.jpg"};
    EXPECT_EQ(t->d->WriteAnomalyDetect(t->model()), QString());
    EXPECT_EQ(t->calls("ImportTrainImage"),
              (QStringList{"ImportTrainImage(false, false, s1.jpg)", "ImportTrainImage(false, false, s2.jpg)"}));
    EXPECT_TRUE(t->anomaly()->listDeviceImages.isEmpty()) << "the rest is dropped with the list";

    // Nothing went in: the camera's error is the text.
    t->device().SetCallHook("ImportTrainImage", {});
    t->device().FailCall("ImportTrainImage", kRunRefused);
    t->anomaly()->nPendingOp = 6;
    t->anomaly()->listLocalImages = QStringList{"/pc/a.jpg"};
    EXPECT_EQ(t->d->WriteAnomalyDetect(t->model()), QStringLiteral("ErrorCode = 80000011."));
    EXPECT_EQ(t->anomaly()->nResult, 0);
}

TEST(PanelAnomalyWrite, ATestRunEndsTheRunModeAlsoWhenItFailsAndReportsTheRunsError)
{
    auto t = MakeTraining();
    t->device().SetIntNode("ExternAlgoRunMode", 1, 0, 1);
    t->device().FailCall("RunExternImage", kRunRefused, 1);
    t->anomaly()->nPendingOp = 5;
    t->anomaly()->strOperand = QStringLiteral("ok1.jpg");
    EXPECT_EQ(t->d->WriteAnomalyDetect(t->model()), QStringLiteral("ErrorCode = 80000011."))
        << "the run's error, not the reset's";
    EXPECT_EQ(t->calls("RunExternImage"), QStringList{"RunExternImage(/train/ok1.jpg)"});
    EXPECT_EQ(t->device().NodeValue("ExternAlgoRunMode").toLongLong(), 0);

    t->device().SetIntNode("ExternAlgoRunMode", 1, 0, 1);
    t->anomaly()->nPendingOp = 10;
    EXPECT_EQ(t->d->WriteAnomalyDetect(t->model()), QString());
    EXPECT_EQ(t->anomaly()->nResult, 2);
    EXPECT_EQ(t->device().NodeValue("ExternAlgoRunMode").toLongLong(), 0);
}

TEST(PanelAnomalyWrite, ModelOperations)
{
    auto t = MakeTraining();
    AbnormalDetectParamValue* v = t->anomaly();
    const int reportsBefore = t->p->reportsOf(t->model());

    // Export: its own text on failure and never a refresh.
    t->device().FailCall("ExportDlModel", kRunRefused, 1);
    v->nPendingOp = 12;
    v->strOperand = QStringLiteral("/home/user/saved.bin");
    EXPECT_EQ(t->d->WriteAnomalyDetect(t->model()), QStringLiteral("Failed to export model."));
    EXPECT_EQ(v->nPendingOp, 0);
    v->nPendingOp = 12;
    EXPECT_EQ(t->d->WriteAnomalyDetect(t->model()), QString());
    EXPECT_EQ(t->calls("ExportDlModel").last(), "ExportDlModel(model.bin, /home/user/saved.bin)");

    // Import marks the model built, delete unbuilt, whatever the camera said.
    v->nPendingOp = 11;
    v->strOperand = QStringLiteral("/home/user/model.bin");
    EXPECT_EQ(t->d->WriteAnomalyDetect(t->model()), QString());
    EXPECT_TRUE(v->bModelBuilt);
    EXPECT_EQ(v->nResult, 0) << "a full refresh, which the model editor took";
    auto* editor = dynamic_cast<TqLoAbnModelParamWidget*>(t->d->FindWidgetByNode(t->model()));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->ModelCard()->isHidden());
    v->nPendingOp = 13;
    t->device().SetBoolNode("AnomalyDetectModelBuildType", true);
    EXPECT_EQ(t->d->WriteAnomalyDetect(t->model()), QString());
    EXPECT_FALSE(v->bModelBuilt);
    EXPECT_EQ(t->calls("DeleteAnomalyModel"), QStringList{"DeleteAnomalyModel(model.bin)"});
    ASSERT_TRUE(WaitFor([&] { return t->p->reportsOf(t->model()) == reportsBefore + 2; }))
        << "import and delete report, the exports do not";
}

TEST(PanelAnomalyWrite, DeletingImagesTakesThemFromTheirClassOnly)
{
    auto t = MakeTraining([](FakeControl& d) { d.SetResult("GetAlgoPrivate", TrainList({"a", "b"}, {"a"})); });
    AbnormalDetectParamValue* v = t->anomaly();
    v->nPendingOp = 3;
    v->strOperand = QStringLiteral("a");
    EXPECT_EQ(t->d->WriteAnomalyDetect(t->model()), QString());
    ASSERT_EQ(v->listOkImages.size(), 1);
    EXPECT_EQ(v->listOkImages[0].strName, "b");
    EXPECT_FALSE(v->mapOkBoxes.contains("a"));
    EXPECT_EQ(v->listNgImages.size(), 1);

    v->nPendingOp = 9;
    EXPECT_EQ(t->d->WriteAnomalyDetect(t->model()), QString());
    EXPECT_TRUE(v->listNgImages.isEmpty());
    EXPECT_EQ(v->listOkImages.size(), 1);
    EXPECT_EQ(t->calls("SetAnomalyDelTrainImgType"), QStringList{"SetAnomalyDelTrainImgType(false)"});
}

// --- Anomaly detection: reads ----------------------------------------------------------------

TEST(PanelAnomalyRead, ABuiltModelEmptiesTheImagesAndHidesTheTrainingRowsUntilItIsGone)
{
    auto t = MakeTraining();
    AbnormalDetectParamValue* v = t->anomaly();
    Node* train = t->node("AnomalyDetectStartTrain");
    Node* cell = t->node("AnomalyDetectCellSize");
    ASSERT_EQ(v->listOkImages.size(), 1);
    ASSERT_EQ(v->listNgImages.size(), 1);
    EXPECT_FALSE(v->listOkImages[0].image.isNull()) << "fetched on the first read";

    t->device().SetBoolNode("AnomalyDetectModelBuildType", true);
    EXPECT_TRUE(t->d->ReadAnomalyDetect(t->model(), false));
    EXPECT_TRUE(v->listOkImages.isEmpty());
    EXPECT_TRUE(v->listNgImages.isEmpty());
    EXPECT_TRUE(v->mapOkBoxes.isEmpty());
    EXPECT_TRUE(v->mapNgBoxes.isEmpty());
    EXPECT_EQ(v->nTrainOkNum, 7);
    EXPECT_EQ(v->nTrainNgNum, 3);
    EXPECT_EQ(t->d->listHiddenNodes, (QList<Node*>{cell, train}));
    EXPECT_FALSE(cell->pValue->bVisible);
    EXPECT_FALSE(train->pValue->bVisible);

    // Read again: the list does not grow; hidden rows read without the camera.
    EXPECT_TRUE(t->d->ReadAnomalyDetect(t->model(), false));
    EXPECT_EQ(t->d->listHiddenNodes.size(), 2);
    t->device().ClearCallLog();
    EXPECT_TRUE(t->d->ReadNodeValue(cell, true));
    EXPECT_TRUE(t->device().CallLog().isEmpty());

    // Model gone: rows back from the camera, the list read, every picture fetched.
    t->device().SetBoolNode("AnomalyDetectModelBuildType", false);
    t->device().SetResult("GetAlgoPrivate", TrainList({"ok1.jpg", "ok2.jpg"}, {"ng1.jpg"}));
    t->device().ClearCallLog();
    EXPECT_TRUE(t->d->ReadAnomalyDetect(t->model(), true));
    EXPECT_TRUE(t->d->listHiddenNodes.isEmpty());
    EXPECT_TRUE(cell->pValue->bVisible);
    EXPECT_EQ(cell->value().toLongLong(), 16);
    EXPECT_EQ(v->listOkImages.size(), 2);
    EXPECT_EQ(t->calls("GetTrainImageUtf8").size(), 3);

    // Only entries the list adds fetch their pictures.
    t->device().SetResult("GetAlgoPrivate", TrainList({"ok1.jpg", "ok2.jpg", "ok3.jpg"}, {"ng1.jpg"}));
    t->device().ClearCallLog();
    EXPECT_TRUE(t->d->ReadAnomalyDetect(t->model(), true));
    EXPECT_EQ(t->calls("GetTrainImageUtf8"), QStringList{"GetTrainImageUtf8(/train/ok3.jpg, ptr)"});
    EXPECT_EQ(v->nResult, 0) << "a full refresh, which the model editor took";
}

// --- Training ---------------------------------------------------------------------------------

TEST(PanelTraining, SuccessRunsEveryImageReadsTheModelAndShowsNothing)
{
    auto t = MakeTraining();
    Node* train = t->node("AnomalyDetectStartTrain");
    t->device().SetIntNode("ExternAlgoRunMode", 1, 0, 1);
    t->device().SetCallHook("SetCommandNodeValue",
                            [&] { t->device().SetBoolNode("AnomalyDetectModelBuildType", true); });
    t->d->OnParamAction(PARAM_ACTION_TRAIN, train);
    EXPECT_TRUE(ZEVCustomLoadingDialog::isLoading(kPanelLoadingId));
    ASSERT_TRUE(WaitFor([&] { return t->actions.contains(PARAM_ACTION_NODE_WRITE_DONE); }));
    ASSERT_TRUE(WaitFor([&] { return !ZEVCustomLoadingDialog::isLoading(kPanelLoadingId); }));
    EXPECT_EQ(t->calls("RunExternImage"),
              (QStringList{"RunExternImage(/train/ok1.jpg)", "RunExternImage(/train/ng1.jpg)"}));
    EXPECT_EQ(t->calls("SetCommandNodeValue"), QStringList{"SetCommandNodeValue(AnomalyDetectStartTrain)"});
    EXPECT_TRUE(t->anomaly()->bModelBuilt);
    EXPECT_EQ(t->anomaly()->nResult, 0) << "a full refresh, which the model editor took";
    EXPECT_EQ(t->device().NodeValue("ExternAlgoRunMode").toLongLong(), 0);
    EXPECT_EQ(t->calls("RunBaseImageMode").size(), 1) << "the base-image run goes on";
    EXPECT_FALSE(t->actions.contains(PARAM_ACTION_SHOW_WARNING));
    EXPECT_EQ(t->boxes.count(), 0);
}

TEST(PanelTraining, ARefusedTrainingWarnsWithTheButtonsNameAndStillEndsTheTestRun)
{
    auto t = MakeTraining();
    Node* train = t->node("AnomalyDetectStartTrain");
    t->device().SetIntNode("ExternAlgoRunMode", 1, 0, 1);
    t->device().FailCall("SetCommandNodeValue", kRunRefused, 1);
    t->d->OnParamAction(PARAM_ACTION_TRAIN, train);
    ASSERT_TRUE(WaitFor([&] { return t->boxes.count() == 1; }));
    EXPECT_EQ(t->boxes.last().text, "Set \"Train\" Failed : ErrorCode = 80000011.");
    ASSERT_TRUE(WaitFor([&] { return t->actions.contains(PARAM_ACTION_NODE_WRITE_DONE); }));
    EXPECT_LT(t->actions.indexOf(PARAM_ACTION_SHOW_WARNING), t->actions.indexOf(PARAM_ACTION_NODE_WRITE_DONE));
    EXPECT_EQ(t->device().NodeValue("ExternAlgoRunMode").toLongLong(), 0);
    EXPECT_TRUE(t->calls("RunBaseImageMode").isEmpty());
    EXPECT_FALSE(t->anomaly()->bModelBuilt);
}

TEST(PanelTraining, ADetachDuringTheRunEndsTheWorkerWithoutAWord)
{
    auto t = MakeTraining();
    t->device().SetIntNode("ExternAlgoRunMode", 1, 0, 1);
    t->device().FailCall("SetCommandNodeValue", kRunRefused, 1);
    t->device().SetCallHook("SetCommandNodeValue", [&] { t->d->bStop = true; });
    t->d->OnParamAction(PARAM_ACTION_TRAIN, t->node("AnomalyDetectStartTrain"));
    t->d->futureWrite.waitForFinished();
    EXPECT_FALSE(t->actions.contains(PARAM_ACTION_NODE_WRITE_DONE));
    EXPECT_FALSE(t->actions.contains(PARAM_ACTION_SHOW_WARNING));
    EXPECT_EQ(t->device().NodeValue("ExternAlgoRunMode").toLongLong(), 1) << "no device call after the stop";
    ZEVCustomLoadingDialog::hideLoading(kPanelLoadingId);
}

TEST(PanelTraining, WithoutTheModelRowNothingIsTrainedAndTheDialogCloses)
{
    Training t;
    t.p = MakePanel(QStringLiteral(R"(<Group ui_display_name="G" ui_display_en_name="G">
        <Node ui_param_name="AnomalyDetectStartTrain" ui_param_type="Command" ui_param_display_type="TrainButton"/>
      </Group>)"));
    t.d = t.p->panel->Private();
    ASSERT_TRUE(WaitFor([&] { return t.p->nullReports() == 1; }));
    t.d->OnParamAction(PARAM_ACTION_TRAIN, t.node("AnomalyDetectStartTrain"));
    ASSERT_TRUE(WaitFor([&] { return !ZEVCustomLoadingDialog::isLoading(kPanelLoadingId); }));
    EXPECT_TRUE(t.calls("SetCommandNodeValue").isEmpty());
    EXPECT_TRUE(t.calls("SetIntegerNodeValue").isEmpty());
}

// --- Colour template training -------------------------------------------------------------------

QVariantMap Sample(int id, const QString& name)
{
    return QVariantMap{{"sample_id", id}, {"sample_img_name", name}};
}

QVariantMap TemplateDocument(int maxLabels, int maxSamples, int samples)
{
    QVariantList list;
    for (int i = 0; i < samples; ++i)
        list << Sample(i, QStringLiteral("%1.jpg").arg(i));
    QVariantMap red{{"label_id", 1}, {"label_name", "red"}, {"sample_list", list}};
    QVariantMap blue{{"label_id", 2}, {"label_name", "blue"}, {"sample_list", QVariantList{}}};
    return QVariantMap{{"max_label_num", maxLabels},
                       {"max_sample_num_in_label", maxSamples},
                       {"sample_file_path", "/samples/"},
                       {"img_file_path", "/images/"},
                       {"label_list", QVariantList{red, blue}},
                       {"img_list", QVariantList{QVariantMap{{"img_name", "i1.bmp"}}}}};
}

TEST(PanelTemplateRead, TheLimitsKeepTheFirstLabelsAndSamplesAndAtLeastOne)
{
    auto t = MakeTraining([](FakeControl& d) { d.SetResult("GetTemplateTrainLabelData", TemplateDocument(8, 2, 5)); });
    TemplateTrainParamValue* v = t->sample();
    ASSERT_EQ(v->listLabels.size(), 2);
    ASSERT_EQ(v->listLabels[0].listSamples.size(), 2);
    EXPECT_EQ(v->listLabels[0].listSamples[1].strSampleImageName, "1.jpg");
    EXPECT_FALSE(v->listLabels[0].listSamples[1].image.isNull());
    ASSERT_EQ(v->listImages.size(), 1);
    EXPECT_EQ(v->strModelName, "colour.mdl");

    t->device().SetResult("GetTemplateTrainLabelData", TemplateDocument(0, 0, 5));
    EXPECT_TRUE(t->d->ReadTemplateTrain(t->templ()));
    ASSERT_EQ(v->listLabels.size(), 1);
    EXPECT_EQ(v->listLabels[0].listSamples.size(), 1);
    EXPECT_EQ(t->calls("GetTrainImage"),
              (QStringList{"GetTrainImage(/samples/0.jpg, ptr)", "GetTrainImage(/images/i1.bmp, ptr)"}));

    // An unreadable training image fails the read; the labels stay.
    t->device().FailCall("GetTrainImage", kRunRefused, 2);
    EXPECT_FALSE(t->d->ReadTemplateTrain(t->templ()));
    EXPECT_EQ(v->listLabels.size(), 1);
    EXPECT_TRUE(v->listLabels[0].listSamples[0].image.isNull()) << "a sample picture may be missing";
    EXPECT_TRUE(v->listImages.isEmpty());
}

TEST(PanelTemplateWrite, LabelAndSampleOperandsNeedThreePartsAndASampleNeedsAFileName)
{
    auto t = MakeTraining([](FakeControl& d) { d.SetResult("GetTemplateTrainLabelData", TemplateDocument(8, 8, 1)); });
    TemplateTrainParamValue* v = t->sample();
    for (int op : {8, 9, 10, 11}) {
        SCOPED_TRACE(op);
        v->nPendingOp = op;
        v->strOperand = QStringLiteral("*addlabel_3");
        v->bLastResult = true;
        EXPECT_FALSE(t->d->WriteTemplateTrain(t->templ()));
        EXPECT_FALSE(v->bLastResult);
    }
    EXPECT_TRUE(t->calls("SetQStringNodeValue").isEmpty()) << "nothing reaches the camera";

    t->device().SetStringNode("ColorrecognitionLastGeneSampleName", "12");
    v->nPendingOp = 8;
    v->strOperand = QStringLiteral("*addsample_3_0.1,0.2");
    EXPECT_FALSE(t->d->WriteTemplateTrain(t->templ())) << "a sample name without a point";
    t->device().SetStringNode("ColorrecognitionLastGeneSampleName", "12.jpg");
    EXPECT_TRUE(t->d->WriteTemplateTrain(t->templ()));
    EXPECT_EQ(t->calls("SetQStringNodeValue").last(),
              "SetQStringNodeValue(ColorrecognitionCombinedOperation, *addsample_3_0.1,0.2)");
    const auto label = v->varResult.value<TemplateTrainParamValue::LabelData>();
    EXPECT_EQ(label.nLabelId, 3);
    ASSERT_EQ(label.listSamples.size(), 1);
    EXPECT_EQ(label.listSamples[0].nSampleId, 12);
    EXPECT_FALSE(label.listSamples[0].image.isNull());

    v->nPendingOp = 10;
    v->strOperand = QStringLiteral("*editlabel_4_red_cap");
    EXPECT_TRUE(t->d->WriteTemplateTrain(t->templ()));
    const auto edited = v->varResult.value<TemplateTrainParamValue::LabelData>();
    EXPECT_EQ(edited.nLabelId, 4);
    EXPECT_EQ(edited.strLabelName, "red_cap");
}

TEST(PanelTemplateWrite, UploadsGoOnPastARefusalAndTheWorkerWarnsOfIt)
{
    auto t = MakeTraining([](FakeControl& d) {
        d.SetResult("GetTemplateTrainLabelData", TemplateDocument(8, 8, 1));
        d.SetStringNode("ColorrecognitionLastUploadImgName", "image3.bmp");
    });
    TemplateTrainParamValue* v = t->sample();
    FailNthCall(t->device(), "UploadTrainImage", 2, kRunRefused);
    v->nPendingOp = 4;
    v->listUploadPaths = QStringList{"/pc/1.bmp", "/pc/2.bmp", "/pc/3.bmp"};
    t->d->WriteNodeValue(t->templ());
    ASSERT_TRUE(WaitFor([&] { return t->boxes.count() == 1; }));
    // The generic text, with the camera's last error (the later uploads went through).
    EXPECT_TRUE(t->boxes.last().text.startsWith("Set \"Template\" Failed : ")) << t->boxes.last().text.toStdString();
    EXPECT_FALSE(v->bLastResult);
    EXPECT_EQ(t->calls("UploadTrainImage").size(), 3);
    EXPECT_EQ(v->listUploadedImages.size(), 2);
    EXPECT_EQ(v->listUploadedImages[0].strImageName, "image3.bmp");

    // A refresh that succeeds is reported.
    t->device().SetCallHook("UploadTrainImage", {});
    const int before = t->p->reportsOf(t->templ());
    v->nPendingOp = 16;
    t->d->WriteNodeValue(t->templ());
    ASSERT_TRUE(WaitFor([&] { return t->p->reportsOf(t->templ()) > before; }));
    EXPECT_TRUE(v->bLastResult);
    EXPECT_EQ(t->boxes.count(), 1);
}

TEST(PanelTemplateWrite, ALabelResultOutlivesTheReReadBehindTheLoadingDialog)
{
    auto t = MakeTraining([](FakeControl& d) { d.SetResult("GetTemplateTrainLabelData", TemplateDocument(8, 8, 1)); });
    TemplateTrainParamValue* v = t->sample();
    t->templ()->bWaitForFinish = true;
    v->nPendingOp = 9;
    v->strOperand = QStringLiteral("*addlabel_5_green");
    t->d->WriteNodeValue(t->templ());
    ASSERT_TRUE(WaitFor([&] { return t->actions.contains(PARAM_ACTION_NODE_WRITE_DONE); }));
    EXPECT_TRUE(v->bLastResult);
    EXPECT_EQ(v->varResult.value<TemplateTrainParamValue::LabelData>().nLabelId, 5);
    EXPECT_EQ(v->listLabels.size(), 2) << "the document is still there";
}

} // namespace
