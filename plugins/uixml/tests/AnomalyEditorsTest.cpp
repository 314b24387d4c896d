// Anomaly-detection training: the model editor's requests and views, the
// set cards with their viewer and feature boxes, the train button, and the
// editor on a panel over a scripted camera.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include "BXRRenderWidget.h"
#include "BXRShapeDefine.h"
#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "TqLoAbnModelEditors.h"
#include "TqLoImageFileDialog.h"
#include "TqLoParamAction.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTitleBar.h"
#include "ZevToolsDialogs.h"

namespace anomalyeditors {
namespace {

using namespace TqLoParseUIXml;
using Editor = TqLoAbnModelParamWidget;
using ImageData = AbnormalDetectParamValue::ImageData;

const char kModelRow[] = R"(<Node ui_param_display_type="AnomalyDetectModelCtrl" ui_display_en_name="Model"/>)";

// What one action-1 request carried when it went out.
struct Sent {
    int op;
    QString operand;
    QString loadingText;
    bool waits;
};

struct ModelRow {
    std::unique_ptr<editortest::Row> row;
    QPointer<Editor> e;
    AbnormalDetectParamValue* v = nullptr;
    QObject context; // the spies' context: outlives the editor
    std::shared_ptr<QList<Sent>> sent = std::make_shared<QList<Sent>>();
    std::shared_ptr<QList<int>> others = std::make_shared<QList<int>>();

    QList<int> ops() const
    {
        QList<int> out;
        for (const Sent& s : *sent)
            out << s.op;
        return out;
    }
    ZEVCustomPushButton* button(bool ok, int index) const { return e->SetButton(ok, index); }
};

std::unique_ptr<ModelRow> MakeModelRow()
{
    auto r = std::make_unique<ModelRow>();
    r->row = editortest::MakeRow(QString::fromLatin1(kModelRow));
    r->e = dynamic_cast<Editor*>(r->row->editor);
    r->v = r->e ? r->e->Value() : nullptr;
    if (r->e)
        QObject::connect(r->e, &TqLoOneParamWidget::sigAction, &r->context,
                         [v = r->v, sent = r->sent, others = r->others](int action, Node* n) {
                             if (action == PARAM_ACTION_VALUE_CHANGED)
                                 *sent << Sent{v->nPendingOp, v->strOperand, n->strLoadingText, n->bWaitForFinish};
                             else
                                 *others << action;
                         });
    return r;
}

QImage Picture(QColor colour = Qt::gray)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

ROIBoxTypeData Box(float cx, float cy, float w, float h)
{
    ROIBoxTypeData box;
    box.fCenterX = cx;
    box.fCenterY = cy;
    box.fWidth = w;
    box.fHeight = h;
    return box;
}

void FillOk(AbnormalDetectParamValue* v, const QStringList& names)
{
    v->listOkImages.clear();
    for (const QString& name : names)
        v->listOkImages << ImageData{0, name, Picture()};
}

// Answers the multi-file dialog while alive, keeping what it was asked.
struct FilesAnswer {
    QString caption, filter;
    int asked = 0;
    explicit FilesAnswer(QStringList paths, std::function<void()> meanwhile = {})
    {
        TqLoTraining::SetOpenFileNamesAnswer([this, paths, meanwhile](const QString& c, const QString& f) {
            caption = c;
            filter = f;
            ++asked;
            if (meanwhile)
                meanwhile();
            return paths;
        });
    }
    ~FilesAnswer() { TqLoTraining::SetOpenFileNamesAnswer(nullptr); }
};

struct FileAnswer {
    QList<TQRInterface::FileDialogRequest> asked;
    explicit FileAnswer(QString path, std::function<void()> meanwhile = {})
    {
        TQRInterface::setFileDialogAnswer([this, path, meanwhile](const TQRInterface::FileDialogRequest& r) {
            asked << r;
            if (meanwhile)
                meanwhile();
            return path;
        });
    }
    ~FileAnswer() { TQRInterface::setFileDialogAnswer(nullptr); }
};

// --- The model editor's requests ---------------------------------------------------------

TEST(AnomalyModelEditor, EachRequestLeavesItsOperationAndLoadingText)
{
    struct Case {
        const char* what;
        std::function<void(ModelRow&)> act;
        int op;
        const char* operand;
        const char* loading; // null: no loading dialog
    };
    const Case cases[] = {
        {"OK clear", [](ModelRow& r) { r.button(true, 3)->click(); }, 4, "", "Clearing all images..."},
        {"NG clear", [](ModelRow& r) { r.button(false, 3)->click(); }, 9, "", "Clearing all images..."},
        {"delete OK image", [](ModelRow& r) { r.e->OnImageDelete(true, "a.jpg"); }, 3, "a.jpg", "Deleting the image..."},
        {"delete NG image", [](ModelRow& r) { r.e->OnImageDelete(false, "b.jpg"); }, 8, "b.jpg", "Deleting the image..."},
        {"run OK image", [](ModelRow& r) { r.e->OnImageRun(true, "a.jpg"); }, 5, "a.jpg", "Detecting the image..."},
        {"run NG image", [](ModelRow& r) { r.e->OnImageRun(false, "b.jpg"); }, 10, "b.jpg", "Detecting the image..."},
        {"model delete", [](ModelRow& r) { r.e->ModelCard()->DeleteButton()->click(); }, 13, "", "Importing the image..."},
        {"end of the run mode", [](ModelRow& r) { r.e->OnRunBaseImgMode(); }, 14, "", nullptr},
        {"OK PC import", [](ModelRow& r) { FilesAnswer a({"/pc/1.jpg"}); r.button(true, 2)->click(); }, 1, "",
         "Importing the image..."},
        {"NG PC import", [](ModelRow& r) { FilesAnswer a({"/pc/1.jpg"}); r.button(false, 2)->click(); }, 6, "",
         "Importing the image..."},
        {"model import", [](ModelRow& r) { FileAnswer a("/pc/m.bin"); r.e->ImportModelButton()->click(); }, 11,
         "/pc/m.bin", "Importing the model..."},
        {"model export", [](ModelRow& r) { FileAnswer a("/pc/out.bin"); r.e->ExportModelButton()->click(); }, 12,
         "/pc/out.bin", "Exporting the model..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = MakeModelRow();
        ASSERT_NE(r->v, nullptr);
        r->row->node->strLoadingText = QStringLiteral("before");
        r->row->node->bWaitForFinish = false;
        c.act(*r);
        ASSERT_EQ(r->ops(), QList<int>{c.op});
        const Sent& s = r->sent->first();
        EXPECT_EQ(s.operand, QLatin1String(c.operand));
        EXPECT_EQ(s.waits, c.loading != nullptr);
        EXPECT_EQ(s.loadingText, c.loading ? QLatin1String(c.loading) : QLatin1String("before"));
    }
}

TEST(AnomalyModelEditor, PcImportsAskForJpegAndBitmapFilesAndSendThemAll)
{
    auto r = MakeModelRow();
    ASSERT_NE(r->v, nullptr);
    FilesAnswer two({"/pc/a.jpg", "/pc/b.bmp"});
    r->button(false, 2)->click();
    EXPECT_EQ(two.caption, "Select image file.");
    EXPECT_EQ(two.filter, "Image(*.jpg , *.bmp)");
    EXPECT_EQ(r->ops(), QList<int>{6});
    EXPECT_EQ(r->v->listLocalImages, (QStringList{"/pc/a.jpg", "/pc/b.bmp"}));
}

TEST(AnomalyModelEditor, CancelledDialogsSendNothing)
{
    auto r = MakeModelRow();
    ASSERT_NE(r->v, nullptr);
    {
        FilesAnswer none({});
        r->button(true, 2)->click();
        r->button(false, 2)->click();
        EXPECT_EQ(none.asked, 2);
    }
    FileAnswer cancelled{QString()};
    r->e->ImportModelButton()->click();
    r->e->ExportModelButton()->click();
    ASSERT_EQ(cancelled.asked.size(), 2);
    EXPECT_EQ(cancelled.asked[0].kind, TQRInterface::FileDialogRequest::Open);
    EXPECT_EQ(cancelled.asked[0].caption, "Select model file.");
    EXPECT_EQ(cancelled.asked[0].filter, "file(*.bin)");
    EXPECT_EQ(cancelled.asked[1].kind, TQRInterface::FileDialogRequest::Save);
    EXPECT_EQ(cancelled.asked[1].suggestedName, "AbnormalDetectModel.bin");
    EXPECT_EQ(cancelled.asked[1].filter, "file(*.bin)");
    EXPECT_TRUE(r->sent->isEmpty());
    EXPECT_EQ(r->v->nPendingOp, 0);
}

TEST(AnomalyModelEditor, CameraImportsSendWhatTheHostPicked)
{
    for (bool ok : {true, false}) {
        auto r = MakeModelRow();
        ASSERT_NE(r->v, nullptr);
        QStringList picked;
        // The host's picker answers action 4 before the emit returns.
        QObject::connect(r->e, &TqLoOneParamWidget::sigAction, &r->context, [&](int action, Node*) {
            if (action == PARAM_ACTION_IMAGE_FROM_HISTORY)
                r->v->listDeviceImages = picked;
        });
        r->v->strOperand = QStringLiteral("stale");
        r->button(ok, 1)->click();
        EXPECT_TRUE(r->sent->isEmpty()) << "nothing picked";
        EXPECT_EQ(*r->others, QList<int>{PARAM_ACTION_IMAGE_FROM_HISTORY});
        picked = QStringList{"s1.jpg", "s2.jpg"};
        r->button(ok, 1)->click();
        ASSERT_EQ(r->ops(), QList<int>{ok ? 2 : 7});
        EXPECT_EQ(r->sent->first().operand, QString()) << "no operand with a list";
        EXPECT_EQ(r->v->listDeviceImages, picked);
    }
}

TEST(AnomalyModelEditor, CurrentImageButtonsOnlyNameTheSetAndAskTheHost)
{
    auto r = MakeModelRow();
    ASSERT_NE(r->v, nullptr);
    r->v->nCurImageType = 5;
    r->button(false, 0)->click();
    EXPECT_EQ(r->v->nCurImageType, 1);
    r->button(true, 0)->click();
    EXPECT_EQ(r->v->nCurImageType, 0);
    EXPECT_EQ(*r->others, (QList<int>{PARAM_ACTION_IMAGE_FROM_CURRENT_FOR_TRAIN, PARAM_ACTION_IMAGE_FROM_CURRENT_FOR_TRAIN}));
    EXPECT_TRUE(r->sent->isEmpty());
    EXPECT_EQ(r->v->nPendingOp, 0);
}

TEST(AnomalyModelEditor, AnEditorDestroyedWhileADialogRunsSendsNothing)
{
    struct Case {
        const char* what;
        std::function<void(ModelRow&, std::function<void()>)> act;
    };
    const Case cases[] = {
        {"PC files", [](ModelRow& r, auto gone) { FilesAnswer a({"/pc/a.jpg"}, gone); r.button(true, 2)->click(); }},
        {"model import", [](ModelRow& r, auto gone) { FileAnswer a("/pc/m.bin", gone); r.e->OnModelImport(); }},
        {"model export", [](ModelRow& r, auto gone) { FileAnswer a("/pc/m.bin", gone); r.e->OnModelExport(); }},
        {"camera picker", [](ModelRow& r, auto gone) {
             QObject::connect(r.e, &TqLoOneParamWidget::sigAction, &r.context, [&r, gone](int action, Node*) {
                 if (action != PARAM_ACTION_IMAGE_FROM_HISTORY)
                     return;
                 r.v->listDeviceImages = QStringList{"s1.jpg"};
                 gone();
             });
             r.e->OnNGCameraImport();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = MakeModelRow();
        ASSERT_NE(r->v, nullptr);
        Editor* editor = r->e;
        // A logout takes the panel and its editors while the dialog runs.
        c.act(*r, [editor] { delete editor; });
        EXPECT_TRUE(r->e.isNull());
        EXPECT_TRUE(r->sent->isEmpty());
        EXPECT_EQ(r->v->nPendingOp, 0);
    }
}

TEST(AnomalyModelEditor, ViewsFollowTheModelAndARunsRefreshOnlyRepaints)
{
    auto r = MakeModelRow();
    ASSERT_NE(r->v, nullptr);
    EXPECT_EQ(r->e->height(), 224) << "the registration area at first";
    EXPECT_FALSE(r->e->RegistrationArea()->isHidden());
    EXPECT_TRUE(r->e->ModelCard()->isHidden());

    r->v->bModelBuilt = true;
    r->v->nResult = 2;
    r->e->UpdateWidget();
    EXPECT_EQ(r->v->nResult, 2) << "a run's refresh stays";
    EXPECT_TRUE(r->e->ModelCard()->isHidden()) << "and switches nothing";

    r->v->nResult = 1;
    r->e->UpdateWidget();
    EXPECT_EQ(r->v->nResult, 0);
    EXPECT_FALSE(r->e->ModelCard()->isHidden());
    EXPECT_TRUE(r->e->RegistrationArea()->isHidden());
    EXPECT_EQ(r->e->height(), 172);

    r->v->bModelBuilt = false;
    r->v->nResult = 1;
    r->e->UpdateWidget();
    EXPECT_EQ(r->e->height(), 224);
    EXPECT_TRUE(r->e->ModelCard()->isHidden());
}

TEST(AnomalyModelEditor, AValueOfAnotherClassMakesEveryRequestANoOp)
{
    QWidget host;
    Node node;
    node.nType = NODE_TYPE_STRING;
    node.pValue = std::make_unique<StringParamValue>();
    Editor e(&node, true, &host);
    e.InitWidget();
    QSignalSpy spy(&e, &TqLoOneParamWidget::sigAction);
    FilesAnswer files({"/pc/a.jpg"});
    FileAnswer file("/pc/m.bin");
    for (bool ok : {true, false})
        for (int i = 0; i < 4; ++i)
            e.SetButton(ok, i)->click();
    e.ImportModelButton()->click();
    e.ExportModelButton()->click();
    e.ModelCard()->DeleteButton()->click();
    e.OnImageDelete(true, "a");
    e.OnImageRun(false, "a");
    e.OnRunBaseImgMode();
    e.UpdateWidget();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(files.asked, 0);
    EXPECT_TRUE(file.asked.isEmpty());
}

// --- Cards, viewer and feature boxes -------------------------------------------------------

QImage Grab(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w->render(&image);
    return image;
}

// Pixels of the colour (within a few levels) inside the area.
int CountOf(const QImage& image, const QRect& area, QColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 8 && qAbs(c.green() - colour.green()) < 8 &&
                qAbs(c.blue() - colour.blue()) < 8)
                ++n;
        }
    return n;
}

TEST(AnomalyCards, CaptionsCountTheImagesWithAFeatureBox)
{
    auto r = MakeModelRow();
    ASSERT_NE(r->v, nullptr);
    TqLoAbnThumbLabel* ok = r->e->Card(true);
    TqLoAbnThumbLabel* ng = r->e->Card(false);
    EXPECT_EQ(ok->size(), QSize(116, 80));
    EXPECT_EQ(ok->Caption(), "OK : 0");
    EXPECT_EQ(ng->Caption(), "NG : 0");
    const QRect noImageBand(0, 37, 116, 16);
    EXPECT_GT(CountOf(Grab(ok), noImageBand, QColor("#C2C2C2")), 10) << "\"No Image.\" drawn";

    FillOk(r->v, {"a", "b", "c"});
    r->v->listOkImages[0].image = Picture(Qt::blue);
    r->v->mapOkBoxes.insert("a", Box(0.5f, 0.5f, 0.2f, 0.2f));
    r->v->mapOkBoxes.insert("c", Box(0.3f, 0.3f, 0.1f, 0.1f));
    r->v->mapOkBoxes.insert("gone", Box(0.3f, 0.3f, 0.1f, 0.1f));
    EXPECT_EQ(ok->Caption(), "OK : 2/3");
    r->v->mapOkBoxes.insert("b", Box(-1, -1, 0, 0));
    EXPECT_EQ(ok->Caption(), "OK : 2/3") << "a box that is not valid does not count";
    const QImage painted = Grab(ok);
    EXPECT_EQ(CountOf(painted, noImageBand, QColor("#C2C2C2")), 0);
    EXPECT_GT(CountOf(painted, QRect(80, 40, 30, 30), Qt::blue), 800) << "the first image fills the card";
}

// Opens the card's viewer, shown, and runs `inside` while it is open.
void OpenViewer(TqLoAbnThumbLabel* card, const std::function<void(TqLoAbnImageViewer*)>& inside)
{
    ZEVCustomModalHook hook;
    hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
        auto* viewer = qobject_cast<TqLoAbnImageViewer*>(dialog);
        EXPECT_NE(viewer, nullptr);
        if (!viewer)
            return 0;
        viewer->show();
        inside(viewer);
        return 0;
    });
    // Sent as the window system would: the card may go while its viewer runs.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(card, &release);
}

void Select(TqLoAbnImageViewer* viewer, int index)
{
    emit viewer->ListWidget()->itemClicked(viewer->ListWidget()->item(index));
}

TEST(AnomalyViewer, EachImageRunsOncePerOpeningAndClosingEndsTheRunMode)
{
    auto r = MakeModelRow();
    ASSERT_NE(r->v, nullptr);
    TqLoAbnThumbLabel* card = r->e->Card(true);
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(card->Viewer(), nullptr) << "an empty set opens nothing";

    FillOk(r->v, {"a", "b", "c"});
    OpenViewer(card, [&](TqLoAbnImageViewer* viewer) {
        EXPECT_EQ(viewer->ListWidget()->count(), 3);
        EXPECT_EQ(viewer->CurrentEntry(), viewer->Entry(0));
        EXPECT_TRUE(viewer->Entry(0)->bSelected);
        EXPECT_EQ(viewer->NameLabel()->text(), "a");
        Select(viewer, 1);
        EXPECT_FALSE(viewer->Entry(0)->bSelected);
        Select(viewer, 0);
        Select(viewer, 1);
        viewer->cTitleBar()->cControlButton(ZEVCustomTitleBar::CloseButton)->click();
        EXPECT_FALSE(viewer->isVisible());
    });
    EXPECT_EQ(r->ops(), (QList<int>{5, 5, 14}));
    EXPECT_EQ(r->sent->at(0).operand, "a");
    EXPECT_EQ(r->sent->at(1).operand, "b");
    EXPECT_FALSE(r->sent->at(2).waits) << "leaving the run mode shows no loading dialog";

    r->sent->clear();
    OpenViewer(card, [](TqLoAbnImageViewer* viewer) { viewer->hide(); });
    EXPECT_EQ(r->ops(), (QList<int>{5, 14})) << "reopening runs the first image again";
}

TEST(AnomalyViewer, DeletingTheCurrentImageSelectsItsNeighbour)
{
    auto r = MakeModelRow();
    ASSERT_NE(r->v, nullptr);
    FillOk(r->v, {"a", "b", "c"});
    OpenViewer(r->e->Card(true), [&](TqLoAbnImageViewer* viewer) {
        Select(viewer, 2);
        viewer->DeleteButton()->click();
        ASSERT_FALSE(r->sent->isEmpty());
        EXPECT_EQ(r->sent->last().op, 3);
        EXPECT_EQ(r->sent->last().operand, "c");
        // The panel took it off the set and asks for a refresh.
        r->v->listOkImages.removeLast();
        r->v->nResult = 1;
        r->e->UpdateWidget();
        EXPECT_EQ(viewer->ListWidget()->count(), 2);
        EXPECT_EQ(viewer->CurrentEntry(), viewer->Entry(1));
        EXPECT_EQ(viewer->NameLabel()->text(), "b");
        viewer->hide();
    });

    FillOk(r->v, {"only"});
    OpenViewer(r->e->Card(true), [&](TqLoAbnImageViewer* viewer) {
        EXPECT_EQ(viewer->ListWidget()->count(), 1) << "entries follow the set at every opening";
        r->v->listOkImages.clear();
        r->v->nResult = 1;
        r->e->UpdateWidget();
        EXPECT_EQ(viewer->ListWidget()->count(), 0);
        EXPECT_EQ(viewer->CurrentEntry(), nullptr);
        EXPECT_EQ(viewer->NameLabel()->text(), QString());
        EXPECT_TRUE(viewer->RenderView()->GetQImage().isNull());
        viewer->hide();
    });
}

TEST(AnomalyViewer, AnImageWithoutABoxWarnsAndABoxShowsOneFixedRectangle)
{
    auto r = MakeModelRow();
    ASSERT_NE(r->v, nullptr);
    FillOk(r->v, {"plain", "found"});
    r->v->mapOkBoxes.insert("found", Box(0.5f, 0.4f, 0.2f, 0.3f));
    // What a filled region edited on the run page leaves as the defaults.
    DefaultShapeParam filled;
    filled.bFill = true;
    filled.clrLine = filled.clrFill = QColor(QStringLiteral("#2A53FF"));
    SetDefaultShapeParam(filled);
    OpenViewer(r->e->Card(true), [&](TqLoAbnImageViewer* viewer) {
        QVector<RectShape> rects;
        EXPECT_FALSE(viewer->WarningText()->isHidden());
        EXPECT_FALSE(viewer->WarningIcon()->isHidden());
        EXPECT_EQ(viewer->WarningText()->text(), "Failed to match the feature.");
        viewer->RenderView()->GetRects(rects, 0);
        EXPECT_TRUE(rects.isEmpty());

        Select(viewer, 1);
        EXPECT_TRUE(viewer->WarningText()->isHidden());
        viewer->RenderView()->GetRects(rects, 0);
        ASSERT_EQ(rects.size(), 1);
        EXPECT_DOUBLE_EQ(rects[0].dX, 0.5 - 0.2f * 0.5);
        EXPECT_NEAR(rects[0].dY, 0.25, 1e-6);
        EXPECT_NEAR(rects[0].dWidth, 0.2, 1e-6);
        EXPECT_NEAR(rects[0].dHeight, 0.3, 1e-6);
        EXPECT_FALSE(rects[0].bRotatable);
        EXPECT_FALSE(rects[0].bEditable);
        EXPECT_FALSE(rects[0].bFill) << "an outline, whatever the defaults";
        EXPECT_EQ(rects[0].clrLine, QColor(QStringLiteral("#F76900")));

        // A box that leaves the picture keeps the one shown (checked inside).
        r->v->mapOkBoxes.insert("found", Box(0.95f, 0.5f, 0.4f, 0.2f));
        r->v->nResult = 2;
        r->e->UpdateWidget();
        viewer->RenderView()->GetRects(rects, 0);
        ASSERT_EQ(rects.size(), 1);
        EXPECT_NEAR(rects[0].dX, 0.4, 1e-6);

        // The run found nothing this time: the box went with the re-read.
        r->v->mapOkBoxes.remove("found");
        r->e->UpdateWidget();
        EXPECT_FALSE(viewer->WarningText()->isHidden());
        viewer->RenderView()->GetRects(rects, 0);
        EXPECT_TRUE(rects.isEmpty());
        viewer->hide();
    });
    SetDefaultShapeParam(DefaultShapeParam());
}

TEST(AnomalyViewer, EntriesPaintTheirImageAndTheSelectedOneARedFrame)
{
    CImageViewerItemWidget entry;
    EXPECT_EQ(entry.size(), QSize(133, 100));
    EXPECT_EQ(entry.ImageRect().size(), QSize(123, 92));
    entry.image = Picture(Qt::green);
    QImage painted = Grab(&entry);
    EXPECT_EQ(CountOf(painted, entry.ImageRect(), Qt::green), 123 * 92);
    EXPECT_EQ(CountOf(painted, entry.rect(), Qt::red), 0);
    entry.bSelected = true;
    painted = Grab(&entry);
    EXPECT_GT(CountOf(painted, entry.ImageRect().adjusted(-2, -2, 2, 2), Qt::red), 2 * (123 + 92));
}

TEST(AnomalyViewer, ALogoutWhileTheViewerIsOpenLeavesNothingBehind)
{
    auto r = MakeModelRow();
    ASSERT_NE(r->v, nullptr);
    FillOk(r->v, {"a"});
    QPointer<TqLoAbnImageViewer> viewer;
    OpenViewer(r->e->Card(true), [&](TqLoAbnImageViewer* open) {
        viewer = open;
        r->sent->clear();
        delete r->e.data();
    });
    EXPECT_TRUE(viewer.isNull());
    EXPECT_TRUE(r->sent->isEmpty()) << "the closing viewer asked nothing of an editor that went";
}

// --- Train button --------------------------------------------------------------------------

TEST(AnomalyTrainButton, TextStyleAndClick)
{
    const QString both =
        QStringLiteral(R"(<Node ui_param_name="AnomalyDetectStartTrain" ui_param_type="Command"
            ui_param_display_type="TrainButton" ui_param_button_name="Train" ui_param_button_cn_name="训练"/>)");
    const QString english = QStringLiteral(R"(<Node ui_param_name="AnomalyDetectStartTrain" ui_param_type="Command"
            ui_param_display_type="TrainButton" ui_param_button_name="Train"/>)");
    {
        auto row = editortest::MakeRow(both, true);
        auto* e = dynamic_cast<TqLoAbnTrainButtonWidget*>(row->editor);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Button()->text(), "Train");
        EXPECT_EQ(e->Button()->width(), e->Button()->sizeHint().width() + 20);
        EXPECT_EQ(e->Button()->cStyleSelector(), "LO_Btn_Gray_Main");
        EXPECT_EQ(row->node->strLoadingText, "Training Model...");
        e->Button()->click();
        ASSERT_EQ(row->reported().size(), 1);
        EXPECT_EQ(row->reported().first().first, PARAM_ACTION_TRAIN);
    }
    auto light = editortest::MakeRow(english, false);
    auto* e = dynamic_cast<TqLoAbnTrainButtonWidget*>(light->editor);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Button()->cStyleSelector(), "LO_Btn_Orangle_Main");
    editortest::LanguageScope chinese(true);
    e->RetranslateUi();
    EXPECT_EQ(e->Button()->text(), "Train") << "no Chinese name: the text stays";
    auto cn = editortest::MakeRow(both, true);
    EXPECT_EQ(dynamic_cast<TqLoAbnTrainButtonWidget*>(cn->editor)->Button()->text(), "训练");
    EXPECT_EQ(cn->node->strLoadingText, "正在训练模型...");
}

// --- On a panel over a scripted camera -----------------------------------------------------

const char kTrainingGroup[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_display_type="AnomalyDetectModelCtrl" ui_display_en_name="Model"/>
    <Node ui_param_name="AnomalyDetectStartTrain" ui_param_type="Command" ui_param_display_type="TrainButton"
          ui_param_button_name="Train" ui_display_en_name="Train"/>
  </Group>)";

struct TrainingPanel {
    ZEVCustomModalHook boxes;
    std::unique_ptr<paneltest::Panel> p;
    Node* model() const { return p->panel->FindNodeByName(QStringLiteral("LOTQR_CUSTOM_AnomalyDetectModel")); }
    template <class T>
    T* editorOf(const char* name) const
    {
        return dynamic_cast<T*>(p->panel->Private()->FindWidgetByNode(p->panel->FindNodeByName(QLatin1String(name))));
    }
};

std::unique_ptr<TrainingPanel> MakeTrainingPanel(const QString& trainList)
{
    auto t = std::make_unique<TrainingPanel>();
    t->p = paneltest::MakePanel(QString::fromLatin1(kTrainingGroup), 2, true, [&](lotqr::test::FakeControl& d) {
        d.SetStringNode("AnomalyDetectModelName", "AnomalyModel_2.bin");
        d.SetBoolNode("AnomalyDetectModelBuildType", false);
        d.SetIntNode("AnomalyDetectTrainOkNum", 2, 0, 100);
        d.SetIntNode("AnomalyDetectTrainNgNum", 1, 0, 100);
        d.SetIntNode("ExternAlgoRunMode", 0, 0, 1);
        d.SetResult("GetAlgoPrivate", trainList);
        d.SetResult("GetTrainImageUtf8", Picture());
    });
    EXPECT_TRUE(paneltest::WaitFor([&] { return t->p->nullReports() == 1; }));
    return t;
}

TEST(AnomalyPanel, TrainingWithEmptySetsStillSendsTheCommand)
{
    auto t = MakeTrainingPanel(QStringLiteral(R"({"ImgPath":"/train/","ImgList":[]})"));
    auto* button = t->editorOf<TqLoAbnTrainButtonWidget>("AnomalyDetectStartTrain");
    ASSERT_NE(button, nullptr);
    t->p->device.ClearCallLog();
    button->Button()->click();
    ASSERT_TRUE(paneltest::WaitFor([&] { return !t->p->callsOf("SetCommandNodeValue").isEmpty(); }));
    EXPECT_EQ(t->p->callsOf("SetCommandNodeValue"), QStringList{"SetCommandNodeValue(AnomalyDetectStartTrain)"});
    EXPECT_TRUE(t->p->callsOf("RunExternImage").isEmpty());
}

TEST(AnomalyPanel, AModelImportShowsTheModelCardAndItsDeleteTheSetsAgain)
{
    auto t = MakeTrainingPanel(QStringLiteral(
        R"({"ImgPath":"/train/","ImgList":[{"ImgName":"a.jpg","ImgType":"OK","BoxRoiParameter":[]}]})"));
    auto* e = t->editorOf<Editor>("LOTQR_CUSTOM_AnomalyDetectModel");
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(paneltest::WaitFor([&] { return e->Value()->listOkImages.size() == 1; }));
    EXPECT_EQ(e->Card(true)->Caption(), "OK : 0/1") << "no box for an image the camera found nothing on";
    t->p->device.SetBoolNode("AnomalyDetectModelBuildType", true); // as the camera reports it then
    {
        FileAnswer chosen("/pc/AbnormalDetectModel.bin");
        e->ImportModelButton()->click();
    }
    ASSERT_TRUE(paneltest::WaitFor([&] { return e->height() == 172; }));
    EXPECT_FALSE(e->ModelCard()->isHidden());
    EXPECT_TRUE(e->RegistrationArea()->isHidden());
    EXPECT_EQ(t->p->callsOf("ImportDlModel"), QStringList{"ImportDlModel(/pc/AbnormalDetectModel.bin)"});
    EXPECT_EQ(e->Value()->nTrainOkNum, 2);

    t->p->device.SetBoolNode("AnomalyDetectModelBuildType", false);
    e->ModelCard()->DeleteButton()->click();
    ASSERT_TRUE(paneltest::WaitFor([&] { return e->height() == 224; }));
    EXPECT_TRUE(e->ModelCard()->isHidden());
    EXPECT_EQ(t->p->callsOf("DeleteAnomalyModel"), QStringList{"DeleteAnomalyModel(AnomalyModel_2.bin)"});
    ASSERT_TRUE(paneltest::WaitFor([&] { return e->Value()->listOkImages.size() == 1; }));
}

} // namespace
} // namespace anomalyeditors
