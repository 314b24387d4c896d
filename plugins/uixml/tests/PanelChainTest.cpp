// Panels of the simulated camera's tools through the real control plugin:
// the first read shows the camera's values, polled read-outs follow runs,
// the camera's access states and entry availability reach the rows, and
// an OCR model goes up, is chosen and is deleted, calibration points and
// data go to and come from the camera, and colour templates are trained in
// a dialog whose every setting can be reached.
#include "ControlChainFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <memory>

#include "CameraTools.h"
#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "TqLoOcrModelEditors.h"
#include "TqLoEditCalibPointDlg.h"
#include "TqLoAbnModelEditors.h"
#include "TqLoTemplateTrainDlg.h"
#include "TqLoTemplateTrainItems.h"
#include "TqLoTrainingEditors.h"
#include "TqLoImageFileDialog.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "BXRRenderWidget.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomListWidget.h"
#include "TqLoOneParamWidget.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoSummaryParamWidget.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomRadioButton.h"
#include "ZEVCustomTableWidget.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

using namespace TqLoParseUIXml;

using paneltest::WaitFor;

// A shown panel of the current scheme's module of a kind, with its reports.
struct ShownPanel {
    std::unique_ptr<TqLoSummaryParamWidget> panel;
    QObject receiver;
    QList<Node*> reports;

    int nullReports() const { return int(reports.count(nullptr)); }
};

class PanelChain : public lotqr::chain::ControlChainFixture {
protected:
    std::unique_ptr<ShownPanel> show(const QString& kind)
    {
        auto p = std::make_unique<ShownPanel>();
        EXPECT_TRUE(uixmltest::SelectTool(control(), kind)) << kind.toStdString() << " " << lastError();
        const int id = control()->FindModuleByName(kind).id;
        p->panel = std::make_unique<TqLoSummaryParamWidget>(control(), id, true);
        ShownPanel* raw = p.get();
        QObject::connect(p->panel.get(), &TqLoSummaryParamWidget::sigUpdated, &p->receiver,
                         [raw](Node* n) { raw->reports << n; }, Qt::QueuedConnection);
        p->panel->resize(420, 800);
        p->panel->show();
        // A module without parameters may report its (empty) first read
        // before anyone listens.
        EXPECT_TRUE(WaitFor([&] { return raw->nullReports() == 1 || raw->panel->Nodes().isEmpty(); }))
            << kind.toStdString() << ": no first read";
        return p;
    }

    // The colour-template row of a shown "colorrecognition" panel.
    static TqLoTemplateTrainParamWidget* TemplateEditor(const ShownPanel& p)
    {
        return dynamic_cast<TqLoTemplateTrainParamWidget*>(
            p.panel->FindWidgetByNode(p.panel->FindNodeByName("LOTQR_CUSTOM_TEMPLATE_TRAIN")));
    }

    // The condition holds with no panel work running before or after it.
    static bool Settled(const std::function<bool()>& condition)
    {
        const auto idle = [] { return !ZEVCustomLoadingDialog::isLoading(kPanelLoadingId); };
        return WaitFor([&] { return idle() && condition() && idle(); });
    }

    // A rectangle drawn on the training dialog's shown image.
    static void Draw(TqLoTemplateTrainDlg* dlg)
    {
        dlg->ImageView()->OnDrawRectangle();
        EXPECT_TRUE(Settled([&] { return dlg->DeleteRectButton()->isChecked(); }));
        RectShape rect;
        rect.dX = rect.dY = 0.25;
        rect.dWidth = rect.dHeight = 0.5;
        dlg->ImageView()->RenderWidget()->SetRects({rect}, true, 0, false);
        dlg->ImageView()->OnDrawShapeDone(DRAW_SHAPE_ROTATE_RECT, 0);
        EXPECT_TRUE(Settled([&] { return dlg->AddToTagButton()->isEnabled(); }));
    }
};

TEST_F(PanelChain, EveryToolsPanelShowsTheCamerasValues)
{
    editortest::LanguageScope english(false);
    for (const QString& kind : uixmltest::CameraToolKinds(control())) {
        SCOPED_TRACE(kind.toStdString());
        auto p = show(kind);
        for (Node* n : p->panel->Nodes()) {
            const QByteArray name = n->strParamName.toLocal8Bit();
            if (n->nType == NODE_TYPE_INTEGER && n->bReadFromDevice && n->pValue->bVisible) {
                OXA_STRUCT_INTVALUE r{};
                ASSERT_TRUE(control()->GetIntegerNodeValue(name.constData(), &r, true)) << name.constData();
                EXPECT_EQ(n->value().toLongLong(), r.nCurValue) << name.constData();
            } else if (n->nType == NODE_TYPE_BOOLEAN && n->bReadFromDevice && n->pValue->bVisible) {
                bool b = false;
                ASSERT_TRUE(control()->GetBoolNodeValue(name.constData(), &b, 1)) << name.constData();
                EXPECT_EQ(n->value().toBool(), b) << name.constData();
            }
        }
        p->panel->Detach();
    }
}

TEST_F(PanelChain, ThePolledBlobCountFollowsRuns)
{
    auto p = show("blobcount");
    Node* last = p->panel->FindNodeByName("BlobcountLastCount");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->value().toLongLong(), 0) << "no run yet";
    ASSERT_TRUE(control()->RunOnce()) << lastError();
    ASSERT_TRUE(WaitFor([&] { return p->reports.contains(last); })) << "the next poll reports the count";
    OXA_STRUCT_INTVALUE r{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("BlobcountLastCount", &r, true));
    EXPECT_GT(r.nCurValue, 0);
    EXPECT_EQ(last->value().toLongLong(), r.nCurValue);
    control()->StopRun();
}

TEST_F(PanelChain, AutomaticExposureLocksTheExposureRowAfterAReload)
{
    auto p = show("image");
    Node* exposure = p->panel->FindNodeByName("ImageExposureTime");
    ASSERT_NE(exposure, nullptr);
    EXPECT_FALSE(exposure->pValue->bLocked);
    ASSERT_TRUE(control()->SetBoolNodeValue("ImageAutoExposure", true)) << lastError();
    p->panel->ReloadAllNodes();
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 2; }));
    EXPECT_TRUE(exposure->pValue->bLocked);
}

TEST_F(PanelChain, AnUnavailableEntryIsNotOffered)
{
    std::string error;
    ASSERT_TRUE(camera().loadScheme(R"({"name":"No bright","modules":[{"id":1,"kind":"image"},
        {"id":2,"kind":"blobcount","params":{"BlobcountBrightAvailable":0}}]})",
                                    &error))
        << error;
    ASSERT_TRUE(control()->RefreshModuleList()) << lastError();
    auto p = show("blobcount");
    auto* polarity = p->panel->FindNodeByName("BlobcountPolarity")->valueAs<EnumParamValue>();
    ASSERT_NE(polarity, nullptr);
    QStringList offered;
    for (const EnumEntryInfo& e : polarity->listEntries)
        if (e.bOffered)
            offered << e.Name;
    EXPECT_EQ(offered, QStringList{"Dark"});
}

// The camera's model list as the panel reads it.
QJsonObject ModelList(TqLoControlInterface* control)
{
    return QJsonDocument::fromJson(control->GetModelMng().toUtf8()).object();
}

QStringList ModelNames(const QJsonObject& list)
{
    QStringList out;
    for (const QJsonValue& m : list.value("model_list").toArray())
        out << m.toObject().value("model_name").toString();
    return out;
}

TEST_F(PanelChain, AnOcrUploadChoiceAndDeletionChangeTheCamerasModelList)
{
    editortest::LanguageScope english(false);
    ZEVCustomModalHook boxes; // the deletion's question is answered yes
    QTemporaryDir folder;
    const QString path = folder.filePath("digits_7.bin");
    {
        QFile model(path);
        ASSERT_TRUE(model.open(QIODevice::WriteOnly));
        model.write(QByteArray(4096, 'm'));
    }
    auto p = show("ocr");
    TqLoOcrModelParamWidget* editor = nullptr;
    for (TqLoOneParamWidget* e : p->panel->Editors())
        editor = editor ? editor : dynamic_cast<TqLoOcrModelParamWidget*>(e);
    ASSERT_NE(editor, nullptr);
    const QString builtIn = ModelList(control()).value("current_model_name").toString();
    ASSERT_EQ(editor->RowCount(), 1) << "the camera's own model";
    EXPECT_EQ(editor->Row(0).info.model_name, builtIn);
    ASSERT_TRUE(editor->ImportButton()->isEnabled());

    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest&) { return path; });
    editor->ImportButton()->click();
    TQRInterface::setFileDialogAnswer(nullptr);
    ASSERT_TRUE(WaitFor([&] { return editor->RowCount() == 2; })) << lastError();
    EXPECT_EQ(ModelNames(ModelList(control())), (QStringList{builtIn, "digits_7.bin"}));
    EXPECT_EQ(editor->Row(1).info.model_name, "digits_7.bin");

    QTest::mouseClick(editor->Row(1).pRadioButton, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return ModelList(control()).value("current_model_name") == "digits_7.bin"; }));
    ASSERT_TRUE(WaitFor([&] { return !editor->Row(1).pDeleteButton->isEnabled(); })) << "the current model stays";

    QTest::mouseClick(editor->Row(0).pRadioButton, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return editor->Row(1).pDeleteButton->isEnabled(); }));
    editor->Row(1).pDeleteButton->click();
    ASSERT_TRUE(WaitFor([&] { return editor->RowCount() == 1; })) << lastError();
    EXPECT_EQ(ModelNames(ModelList(control())), QStringList{builtIn});
    EXPECT_EQ(ModelList(control()).value("current_model_name").toString(), builtIn);
    EXPECT_EQ(boxes.count(), 1) << "only the question: " << boxes.last().text.toStdString();
}

// The button of a push-button row, clicked as the operator would.
void ClickRowButton(TqLoSummaryParamWidget* panel, const QString& name)
{
    for (auto* editor : panel->findChildren<TqLoOneParamWidget*>())
        if (editor->GetNode() && editor->GetNode()->strParamName == name) {
            auto* button = editor->findChild<QPushButton*>();
            ASSERT_NE(button, nullptr) << name.toStdString();
            button->click();
            return;
        }
    ADD_FAILURE() << "no row " << name.toStdString();
}

TEST_F(PanelChain, CalibrationPointsReachTheCameraAndItsDataIsExportedByteForByte)
{
    ZEVCustomModalHook boxes;
    lotqr::test::TempDir dir;
    auto p = show("matchcalib");
    const int id = control()->FindModuleByName("matchcalib").id;
    Node* translations = p->panel->FindNodeByName("MatchcalibTranslateTimes");
    ASSERT_NE(translations, nullptr);
    const auto cameraPoints = [&] {
        QString text;
        EXPECT_TRUE(control()->GetCameraCalibPoint(id, &text)) << lastError();
        return text;
    };

    // Nothing calibrated yet: the export stops before asking for a file.
    ClickRowButton(p->panel.get(), "MatchCalibExportIcwal");
    EXPECT_EQ(boxes.last().text, "Getting calibration data failed.");

    int rowsAtOpen = -1;
    QList<QStringList> shown;
    boxes.setDialogHandler([&](ZEVCustomMainWindow* window) {
        auto* dlg = qobject_cast<TqLoEditCalibPointDlg*>(window);
        rowsAtOpen = dlg->Table()->rowCount();
        auto* edit = qobject_cast<QLineEdit*>(dlg->Table()->cellWidget(0, 2));
        edit->setText("12.5");
        emit edit->editingFinished();
        // Deleting a row sends the lower count with the points.
        dlg->Table()->cellWidget(11, 7)->findChild<QPushButton*>("Delete")->click();
        shown = dlg->CalibPoints();
        return 0;
    });
    ClickRowButton(p->panel.get(), "MatchCalibEditCalibPoint");
    EXPECT_EQ(rowsAtOpen, 9 + 3);
    ASSERT_EQ(shown.size(), 11);
    EXPECT_EQ(shown.at(0).at(0), "12.500000");
    EXPECT_TRUE(cameraPoints().startsWith("12.500000,0.000000,")) << qPrintable(cameraPoints());
    OXA_STRUCT_INTVALUE rotations{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("MatchcalibRotateTimes", &rotations, true));
    EXPECT_EQ(rotations.nCurValue, 2);
    EXPECT_TRUE(WaitFor([&] { return p->panel->FindNodeByName("MatchcalibRotateTimes")->value().toInt() == 2; }))
        << "the panel's row follows";
    EXPECT_EQ(translations->value().toInt(), 9);

    const QString path = dir.filePath("calibData.iwcal");
    boxes.queueFileAnswer(path);
    ClickRowButton(p->panel.get(), "MatchCalibExportIcwal");
    EXPECT_EQ(boxes.last().text, "Export calibration data successfully.");
    QBuffer held;
    ASSERT_TRUE(control()->GetCameraCalibData(id, &held)) << lastError();
    QFile exported(path);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), held.data());
    EXPECT_GT(held.size(), 11 * 5 * 8);

    boxes.setDialogHandler([&](ZEVCustomMainWindow* window) {
        qobject_cast<TqLoEditCalibPointDlg*>(window)->ClearButton()->click();
        return 0;
    });
    ClickRowButton(p->panel.get(), "MatchCalibEditCalibPoint");
    EXPECT_FALSE(control()->GetCameraCalibData(id, &held)) << "cleared";
    EXPECT_EQ(cameraPoints(), QString("0.000000,0.000000,0.000000,0.000000,0.000000\n").repeated(11));
    p->panel->Detach();
}

// The run view's part for the anomaly editor: the stored images picked, and
// the camera's current picture taken into the set named in the value.
struct AnomalyHost {
    QStringList picked;
    int writesDone = 0; // the model node's writes the panel reported done
    static void Callback(int action, Node* node, void* user, TqLoControlInterface* control)
    {
        auto* host = static_cast<AnomalyHost*>(user);
        auto* value = node ? node->valueAs<AbnormalDetectParamValue>() : nullptr;
        if (!value)
            return;
        if (action == PARAM_ACTION_NODE_WRITE_DONE)
            ++host->writesDone;
        if (action == PARAM_ACTION_IMAGE_FROM_HISTORY)
            value->listDeviceImages = host->picked;
        if (action == PARAM_ACTION_IMAGE_FROM_CURRENT_FOR_TRAIN)
            control->SetEnumNodeValue(value->strImageTypeNode.toLocal8Bit().constData(), unsigned(value->nCurImageType));
    }
};

QString SavePicture(const lotqr::test::TempDir& dir, const char* name, bool withPart)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(180, 180, 180));
    if (withPart) {
        QPainter painter(&picture);
        painter.fillRect(QRect(40, 30, 32, 24), Qt::black);
    }
    const QString path = dir.filePath(QLatin1String(name));
    picture.save(path, "JPG", 95);
    return path;
}

TEST_F(PanelChain, AnomalyTrainingFromPicturesToAModelAndBack)
{
    ZEVCustomModalHook boxes;
    lotqr::test::TempDir dir;
    auto p = show("anomalydetect");
    AnomalyHost host;
    p->panel->SetActionCallback(&AnomalyHost::Callback, &host);
    auto* e = dynamic_cast<TqLoAbnModelParamWidget*>(
        p->panel->FindWidgetByNode(p->panel->FindNodeByName("LOTQR_CUSTOM_AnomalyDetectModel")));
    ASSERT_NE(e, nullptr);
    AbnormalDetectParamValue* v = e->Value();
    const auto idle = [] { return !ZEVCustomLoadingDialog::isLoading(kPanelLoadingId); };

    // Two OK pictures and a uniform NG one from the PC, a stored image into NG.
    const QStringList ok = {SavePicture(dir, "ok1.jpg", true), SavePicture(dir, "ok2.jpg", true)};
    TqLoTraining::SetOpenFileNamesAnswer([&](const QString&, const QString&) { return ok; });
    e->SetButton(true, 2)->click();
    ASSERT_TRUE(WaitFor([&] { return v->listOkImages.size() == 2 && idle(); }));
    TqLoTraining::SetOpenFileNamesAnswer(
        [&](const QString&, const QString&) { return QStringList{SavePicture(dir, "plain.jpg", false)}; });
    e->SetButton(false, 2)->click();
    ASSERT_TRUE(WaitFor([&] { return v->listNgImages.size() == 1 && idle(); }));
    TqLoTraining::SetOpenFileNamesAnswer(nullptr);
    host.picked = QStringList{"Image_20261201_080000_001.jpg"};
    e->SetButton(false, 1)->click();
    ASSERT_TRUE(WaitFor([&] { return v->listNgImages.size() == 2 && idle(); }));
    EXPECT_FALSE(v->listOkImages.at(1).image.isNull()) << "pictures read back from the camera";
    EXPECT_EQ(e->Card(true)->Caption(), "OK : 0/2") << "nothing run yet";
    EXPECT_EQ(e->Card(false)->Caption(), "NG : 0/2");

    // Each picture runs once in the viewer and then shows its box; the
    // preview's base-image run takes the training picture.
    QMap<QString, bool> warned;
    boxes.setDialogHandler([&](ZEVCustomMainWindow* window) {
        auto* viewer = qobject_cast<TqLoAbnImageViewer*>(window);
        if (!viewer)
            return 0;
        viewer->show();
        for (int i = 0; i < viewer->ListWidget()->count(); ++i) {
            emit viewer->ListWidget()->itemClicked(viewer->ListWidget()->item(i));
            // The run shows no loading display: wait until the panel has taken its request, as an
            // operator looking at each picture does, before the next click or the close.
            EXPECT_TRUE(WaitFor(
                [&] { return idle() && !viewer->CurrentEntry()->strName.isEmpty() && v->nPendingOp == 0; }));
            EXPECT_TRUE(WaitFor(idle));
            QVector<RectShape> rects;
            viewer->RenderView()->GetRects(rects, 0);
            warned[viewer->CurrentEntry()->strName] = !viewer->WarningText()->isHidden() && rects.isEmpty();
        }
        viewer->hide();
        return 0;
    });
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(e->Card(true), &release);
    ASSERT_TRUE(WaitFor([&] { return e->Card(true)->Caption() == "OK : 2/2"; })) << e->Card(true)->Caption().toStdString();
    const ROIBoxTypeData box = v->mapOkBoxes.value(v->listOkImages.first().strName);
    EXPECT_NEAR(box.fCenterX, 56.0 / 160, 0.03);
    EXPECT_NEAR(box.fWidth, 32.0 / 160, 0.03);
    QApplication::sendEvent(e->Card(false), &release);
    // The boxes arrive with the list read after the last run: wait for them, not only for the panel.
    ASSERT_TRUE(WaitFor([&] { return e->Card(false)->Caption() == "NG : 1/2" && idle(); }))
        << e->Card(false)->Caption().toStdString();
    EXPECT_FALSE(v->mapNgBoxes.contains(v->listNgImages.first().strName)) << "a uniform picture matches nothing";
    EXPECT_TRUE(v->mapNgBoxes.contains(v->listNgImages.last().strName)) << "the stored picture has its parts";
    EXPECT_EQ(warned.value(v->listNgImages.first().strName), true) << "\"Failed to match the feature.\"";
    EXPECT_EQ(warned.value(v->listOkImages.first().strName), false);
    EXPECT_EQ(warned.size(), 4);
    OXA_STRUCT_INTVALUE mode{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("ExternAlgoRunMode", &mode, true));
    EXPECT_EQ(mode.nCurValue, 0) << "closing ended the single-image run";

    // Train: the model card with the camera's name and counts.
    auto* train = dynamic_cast<TqLoAbnTrainButtonWidget*>(
        p->panel->FindWidgetByNode(p->panel->FindNodeByName("AnomalyDetectStartTrain")));
    ASSERT_NE(train, nullptr);
    train->Button()->click();
    ASSERT_TRUE(WaitFor([&] { return !e->ModelCard()->isHidden() && idle(); }));
    const int id = control()->FindModuleByName("anomalydetect").id;
    EXPECT_EQ(v->strModelName, QStringLiteral("AnomalyModel_%1.bin").arg(id));
    EXPECT_EQ(v->nTrainOkNum, 2);
    EXPECT_EQ(v->nTrainNgNum, 2);
    EXPECT_FALSE(p->panel->FindNodeByName("AnomalyDetectCellSize")->pValue->bVisible) << "training rows hidden";

    // The export is the camera's model file byte for byte.
    // The file is there from the moment the export opens it: wait for the
    // export's own end.
    const QString exported = dir.filePath("AbnormalDetectModel.bin");
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest&) { return exported; });
    const int writesBefore = host.writesDone;
    e->ExportModelButton()->click();
    ASSERT_TRUE(WaitFor([&] { return host.writesDone > writesBefore && idle(); }));
    QFile mine(exported), cameras(QString::fromStdString(camera().stateFolder()) + "/files/DlModel.d/" + v->strModelName);
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly) && cameras.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), cameras.readAll());

    // Deleting the model brings the sets back; importing the file the model again.
    e->ModelCard()->DeleteButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !e->RegistrationArea()->isHidden() && idle(); }));
    EXPECT_EQ(v->listOkImages.size(), 2);
    EXPECT_EQ(e->height(), 224);
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest&) { return exported; });
    e->ImportModelButton()->click();
    // The card may show before the node's re-read brings the imported model's name.
    ASSERT_TRUE(WaitFor([&] {
        return !e->ModelCard()->isHidden() && idle() && v->strModelName == "AbnormalDetectModel.bin";
    })) << v->strModelName.toStdString();
    TQRInterface::setFileDialogAnswer(nullptr);
    EXPECT_EQ(e->height(), 172);

    // The current picture joins the OK set.
    e->ModelCard()->DeleteButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !e->RegistrationArea()->isHidden() && idle(); }));
    e->SetButton(true, 0)->click();
    ASSERT_TRUE(WaitFor([&] { return v->listOkImages.size() == 3 && idle(); }));

    // A logout while the viewer is open: panel, editor and viewer go at once.
    QPointer<TqLoAbnImageViewer> open;
    boxes.setDialogHandler([&](ZEVCustomMainWindow* window) {
        open = qobject_cast<TqLoAbnImageViewer*>(window);
        if (open)
            open->show();
        p->panel.reset();
        return 0;
    });
    QApplication::sendEvent(e->Card(true), &release);
    EXPECT_TRUE(open.isNull());
    EXPECT_TRUE(chain().logout());
}


QString SaveColour(const lotqr::test::TempDir& dir, const char* name, QColor colour)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = dir.filePath(QLatin1String(name));
    picture.save(path, "PNG");
    return path;
}

// The camera's working tags, each as "name" or, with `samples`, "name:count".
QStringList CameraTagNames(TqLoControlInterface* control, int id, bool samples = false)
{
    QJsonObject document;
    control->GetTemplateTrainLabelData(id, &document);
    QStringList names;
    for (const QJsonValue& value : document.value("label_list").toArray()) {
        const QJsonObject label = value.toObject();
        const QString name = label.value("label_name").toString();
        names << (samples ? name + ":" + QString::number(label.value("sample_list").toArray().size()) : name);
    }
    return names;
}

// Every setting of "Template Training" can be reached inside the fixed
// dialog in both languages: each editor, with all it shows, lies in the
// dialog and in the visible part of its box once the box scrolled to it.
TEST_F(PanelChain, EveryTemplateSettingIsReachableInTheTrainingDialogInBothLanguages)
{
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        editortest::LanguageScope language(chinese);
        ZEVCustomModalHook boxes;
        auto p = show("colorrecognition");
        auto* e = TemplateEditor(*p);
        ASSERT_NE(e, nullptr);
        QStringList reached;
        boxes.setDialogHandler([&](ZEVCustomMainWindow* window) {
            auto* dlg = qobject_cast<TqLoTemplateTrainDlg*>(window);
            if (!dlg)
                return 0;
            dlg->show();
            EXPECT_TRUE(WaitFor([&] { return dlg->ParamEditors().size() == 3; }));
            EXPECT_EQ(dlg->size(), QSize(985, 640));
            QScrollArea* box = dlg->ParamArea();
            for (TqLoOneParamWidget* editor : dlg->ParamEditors()) {
                box->ensureWidgetVisible(editor, 0, 0);
                QApplication::processEvents();
                const QRect shown(box->viewport()->mapTo(dlg, QPoint()), box->viewport()->size());
                QList<QWidget*> parts = editor->findChildren<QWidget*>();
                parts.prepend(editor);
                bool whole = true;
                for (QWidget* part : parts) {
                    if (!part->isVisibleTo(dlg) || part->size().isEmpty())
                        continue;
                    const QRect at(part->mapTo(dlg, QPoint()), part->size());
                    EXPECT_TRUE(dlg->rect().contains(at) && shown.contains(at))
                        << editor->GetNode()->strParamName.toStdString() << ": " << part->metaObject()->className()
                        << " at " << at.y() << ".." << at.bottom() << ", box shows " << shown.y() << ".."
                        << shown.bottom();
                    whole = whole && shown.contains(at);
                }
                if (whole)
                    reached << editor->GetNode()->strParamName;
            }
            dlg->done(QDialog::Rejected);
            return 0;
        });
        e->EditButton()->click();
        EXPECT_EQ(reached, (QStringList{"ColorrecognitionColorSpace", "ColorrecognitionIgnoreBrightness",
                                        "ColorrecognitionTolerance"}));
        p->panel->Detach();
    }
}

// The keyboard in the training dialog as an operator uses it: a new tag
// ("+") with a sample, the tag's pencil, a name typed and Return renames
// it; the pencil and Esc leave it; "+" and Return end the dialog as OK. No
// key deletes, and Tab never rests on a button that does: the camera keeps
// the sample throughout.
TEST_F(PanelChain, ReturnAndEscInTheTrainingDialogRenameTagsAndNeverDeleteASample)
{
    ZEVCustomModalHook boxes;
    lotqr::test::TempDir dir;
    auto p = show("colorrecognition");
    const int id = control()->FindModuleByName("colorrecognition").id;
    auto* e = TemplateEditor(*p);
    ASSERT_NE(e, nullptr);
    const auto press = [](Qt::Key key) {
        // As the window system does: to the window with the focus.
        QWindow* focus = QGuiApplication::focusWindow();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    };
    const auto tags = [&] { return CameraTagNames(control(), id, true); };
    boxes.setDialogHandler([&](ZEVCustomMainWindow* window) {
        auto* dlg = qobject_cast<TqLoTemplateTrainDlg*>(window);
        if (!dlg)
            return 0;
        dlg->setWindowModality(Qt::ApplicationModal); // as its exec
        dlg->show();
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
        EXPECT_TRUE(Settled([&] { return dlg->ParamEditors().size() == 3; }));
        const QString picture = SaveColour(dir, "red.png", Qt::red);
        TqLoTraining::SetOpenFileNamesAnswer([&](const QString&, const QString&) { return QStringList{picture}; });
        QTest::mouseClick(dlg->AddImageButton(), Qt::LeftButton);
        TqLoTraining::SetOpenFileNamesAnswer(nullptr);
        EXPECT_TRUE(Settled([&] { return dlg->ImageView()->ImageCount() == 1; }));

        QTest::mouseClick(dlg->AddTagButton(), Qt::LeftButton);
        EXPECT_TRUE(Settled([&] { return dlg->TagList()->count() == 1 && dlg->AddTagButton()->isEnabled(); }));
        Draw(dlg);
        QTest::mouseClick(dlg->AddToTagButton(), Qt::LeftButton);
        EXPECT_TRUE(Settled([&] { return tags() == QStringList{"Tag1:1"}; }));
        EXPECT_TRUE(Settled([&] { return dlg->ThumbnailList()->count() == 1; }));

        CTagItemWidget* tag = dlg->TagRow(0);
        if (!tag)
            return 0;
        // The keyboard never rests on a button that deletes, so no Return can press one.
        auto* thumbnail = qobject_cast<CThumbnailItemWidget*>(
            dlg->ThumbnailList()->itemWidget(dlg->ThumbnailList()->item(0)));
        EXPECT_NE(thumbnail, nullptr);
        const QList<QWidget*> deleters{tag->DeleteButton(), dlg->ImageView()->DeleteButton(),
                                       thumbnail ? thumbnail->DeleteButton() : nullptr};
        for (int i = 0; i < 30; ++i) {
            press(Qt::Key_Tab);
            EXPECT_FALSE(deleters.contains(QApplication::focusWidget())) << "Tab " << i + 1 << " reached a delete";
        }
        QTest::mouseClick(tag->EditButton(), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), tag->NameEdit()) << "the pencil gives the name field the keyboard";
        QCoreApplication::processEvents(); // the field selects the name once it has the keyboard
        for (Qt::Key key : {Qt::Key_R, Qt::Key_E, Qt::Key_D})
            press(key);
        press(Qt::Key_Return);
        EXPECT_TRUE(Settled([&] { return tags() == QStringList{"red:1"}; })) << tags().join(' ').toStdString();
        EXPECT_TRUE(dlg->isVisible()) << "Return renamed only";

        QTest::mouseClick(tag->EditButton(), Qt::LeftButton);
        press(Qt::Key_X);
        press(Qt::Key_Escape);
        EXPECT_TRUE(dlg->isVisible()) << "Esc left the rename only";
        EXPECT_TRUE(tag->NameLabel()->isVisible());
        EXPECT_EQ(tag->TagData().strName, "red");

        QTest::mouseClick(dlg->AddTagButton(), Qt::LeftButton);
        EXPECT_TRUE(Settled([&] { return dlg->TagList()->count() == 2 && dlg->AddTagButton()->isEnabled(); }));
        EXPECT_EQ(tags(), (QStringList{"red:1", "Tag1:0"}));
        press(Qt::Key_Return);
        EXPECT_FALSE(dlg->isVisible()) << "Return is the dialog's OK";
        return dlg->result();
    });
    e->EditButton()->click();
    ASSERT_FALSE(HasFatalFailure());
    auto* v = e->GetNode()->valueAs<TemplateTrainParamValue>();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(Settled([&] { return v->strModelName == QStringLiteral("ColorTemplate_%1.bin").arg(id); }))
        << "OK generated the model";
    EXPECT_EQ(tags(), (QStringList{"red:1", "Tag1:0"}));
    p->panel->Detach();
}

TEST_F(PanelChain, ColourTemplatesTrainedInTheDialogCommittedExportedClearedAndImported)
{
    ZEVCustomModalHook boxes;
    lotqr::test::TempDir dir;
    auto p = show("colorrecognition");
    const int id = control()->FindModuleByName("colorrecognition").id;
    auto* e = TemplateEditor(*p);
    ASSERT_NE(e, nullptr);
    auto* v = e->GetNode()->valueAs<TemplateTrainParamValue>();
    ASSERT_NE(v, nullptr);
    const auto idle = [] { return !ZEVCustomLoadingDialog::isLoading(kPanelLoadingId); };
    const auto settled = &PanelChain::Settled;
    const auto draw = &PanelChain::Draw;
    const auto thumbnails = [](TqLoTemplateTrainDlg* dlg) { return dlg->ThumbnailList()->count(); };

    // Runs `steps` on the dialog; a fatal failure in them closes it with
    // Cancel and ends the case after the click that opened it.
    const auto handle = [&](const std::function<void(TqLoTemplateTrainDlg*)>& steps, int result) {
        boxes.setDialogHandler([&, steps, result](ZEVCustomMainWindow* window) {
            auto* dlg = qobject_cast<TqLoTemplateTrainDlg*>(window);
            if (!dlg)
                return 0;
            steps(dlg);
            const int ended = HasFatalFailure() ? int(QDialog::Rejected) : result;
            dlg->done(ended);
            return ended;
        });
    };

    // Two PC pictures, two tags with a sample each, a rename and a sample deleted; OK commits.
    handle([&](TqLoTemplateTrainDlg* dlg) {
        dlg->show();
        EXPECT_TRUE(settled([&] { return dlg->ParamEditors().size() == 3; })) << "the reload fills the dialog";
        const QStringList pictures = {SaveColour(dir, "red.png", Qt::red), SaveColour(dir, "blue.png", Qt::blue)};
        TqLoTraining::SetOpenFileNamesAnswer([&](const QString&, const QString&) { return pictures; });
        dlg->AddImageButton()->click();
        TqLoTraining::SetOpenFileNamesAnswer(nullptr);
        EXPECT_TRUE(settled([&] { return dlg->ImageView()->ImageCount() == 2; }));
        dlg->ImageView()->OnNextImgBtnClicked(); // the red picture
        EXPECT_TRUE(settled([&] { return !dlg->AddToTagButton()->isEnabled(); }));
        draw(dlg);
        dlg->AddToTagButton()->click();
        EXPECT_TRUE(settled([&] { return thumbnails(dlg) == 1 && dlg->DeleteRectButton()->isChecked(); }));
        ASSERT_TRUE(settled([&] { return dlg->TagList()->count() == 1; })) << "the first sample makes a tag";
        EXPECT_EQ(dlg->TagRow(0)->TagData().strName, "Tag1");
        const TemplateTrainParamValue::LabelData red = v->listLabels.value(0);
        EXPECT_EQ(red.nLabelId, 1);
        const QImage sample = red.listSamples.value(0).image;
        EXPECT_EQ(sample.size(), QSize(80, 60)) << "cut from the rectangle";
        EXPECT_GT(qRed(sample.pixel(40, 30)), 200);
        draw(dlg);
        dlg->AddToTagButton()->click();
        EXPECT_TRUE(settled([&] { return thumbnails(dlg) == 2 && dlg->DeleteRectButton()->isChecked(); }));
        auto* second = dynamic_cast<CThumbnailItemWidget*>(dlg->ThumbnailList()->itemWidget(dlg->ThumbnailList()->item(1)));
        if (second)
            second->DeleteButton()->click();
        EXPECT_TRUE(settled([&] { return thumbnails(dlg) == 1; }));

        dlg->AddTagButton()->click();
        ASSERT_TRUE(settled([&] { return dlg->TagList()->count() == 2 && dlg->AddTagButton()->isEnabled(); }));
        emit dlg->TagRow(1)->SigEditTagNameComplete(QStringLiteral("Deep_blue"));
        EXPECT_TRUE(settled([&] { return dlg->TagRow(1)->TagData().strName == "Deep_blue"; }));
        dlg->TagList()->setCurrentRow(1);
        dlg->ImageView()->OnNextImgBtnClicked(); // the blue picture
        EXPECT_TRUE(settled([&] { return !dlg->AddToTagButton()->isEnabled(); }));
        draw(dlg);
        dlg->AddToTagButton()->click();
        EXPECT_TRUE(settled([&] { return v->listLabels.value(1).listSamples.size() == 1; }));
    }, QDialog::Accepted);
    e->EditButton()->click();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(settled([&] { return v->strModelName == QStringLiteral("ColorTemplate_%1.bin").arg(id); }))
        << v->strModelName.toStdString();
    EXPECT_EQ(CameraTagNames(control(), id), (QStringList{"Tag1", "Deep_blue"}));
    ASSERT_EQ(e->TemplateList()->count(), 2);
    EXPECT_EQ(e->TemplateList()->item(1)->text(), "Deep_blue");
    EXPECT_FALSE(e->TemplateList()->item(0)->icon().isNull());

    // Reopened, a tag deleted and Cancel: the camera keeps its committed tags.
    handle([&](TqLoTemplateTrainDlg* dlg) {
        dlg->show();
        ASSERT_TRUE(settled([&] { return dlg->TagList()->count() == 2 && dlg->ImageView()->ImageCount() == 2; }));
        dlg->TagRow(0)->DeleteButton()->click();
        EXPECT_TRUE(settled([&] { return dlg->TagList()->count() == 1; }));
        EXPECT_EQ(CameraTagNames(control(), id), QStringList{"Deep_blue"}) << "the working tags";
    }, QDialog::Rejected);
    e->EditButton()->click();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(settled([&] { return CameraTagNames(control(), id).size() == 2 && e->TemplateList()->count() == 2; }));

    // The export is the camera's file byte for byte; Clear and Import.
    const QString exported = dir.filePath("Model.bin");
    boxes.queueFileAnswer(exported);
    e->ExportButton()->click();
    ASSERT_TRUE(settled([&] { return QFile::exists(exported); }));
    QFile mine(exported), cameras(QString::fromStdString(camera().stateFolder()) + "/files/DlModel.d/" + v->strModelName);
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly) && cameras.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), cameras.readAll());
    boxes.queueAnswer(1);
    e->ClearButton()->click();
    ASSERT_TRUE(settled([&] { return e->TemplateList()->count() == 0 && v->strModelName.isEmpty(); }));
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest&) { return exported; });
    e->ImportButton()->click();
    TQRInterface::setFileDialogAnswer(nullptr);
    ASSERT_TRUE(settled([&] { return e->TemplateList()->count() == 2; }));
    EXPECT_EQ(v->strModelName, QStringLiteral("ColorTemplate_%1.bin").arg(id));
    EXPECT_EQ(CameraTagNames(control(), id), (QStringList{"Tag1", "Deep_blue"}));

    // A logout while the dialog is open: panel, editor and dialog go at once.
    QPointer<TqLoTemplateTrainDlg> open;
    boxes.setDialogHandler([&](ZEVCustomMainWindow* window) {
        open = qobject_cast<TqLoTemplateTrainDlg*>(window);
        WaitFor(idle);
        p->panel.reset();
        return 0;
    });
    e->OnEditBtnClicked();
    EXPECT_TRUE(open.isNull());
    EXPECT_TRUE(chain().logout());
}

} // namespace
