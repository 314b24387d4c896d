// The region, image-region and straw editors on rows read from UI XML
// snippets: what the host is asked to draw next, the default editor's
// hand-over, the image region's pixel grid and the straw modes.
#include <gtest/gtest.h>

#include <QApplication>

#include "EditorTestSupport.h"
#include "TqLoBaseImageEditors.h"
#include "TqLoDeviceValues.h"
#include "TqLoParamAction.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiEditors.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomSwitchButton.h"

namespace {

using namespace TqLoParseUIXml;
using editortest::MakeRow;
using editortest::Row;

QString RegionRow(const char* display, const QString& attributes)
{
    return QStringLiteral(R"(<Node ui_param_display_type="%1" ui_display_en_name="Region">
        <SubNode ui_type="roi_param" ui_param_display_type="%1" ui_param_name="R" %2/></Node>)")
        .arg(QLatin1String(display), attributes);
}

TqLoROIParamWidget* Editor(const Row& r) { return dynamic_cast<TqLoROIParamWidget*>(r.editor); }
ROIParamValue* Region(const Row& r) { return Editor(r)->RoiNode()->valueAs<ROIParamValue>(); }

void AddShapes(ROIParamValue* v, int type, int n)
{
    for (int i = 0; i < n; ++i) {
        auto shape = MakeRoiTypeData(type);
        if (auto* box = dynamic_cast<ROIBoxTypeData*>(shape.get())) {
            box->fCenterX = box->fCenterY = 0.5f;
            box->fWidth = box->fHeight = 0.1f;
        } else if (auto* circle = dynamic_cast<ROICircleTypeData*>(shape.get())) {
            circle->fCenterX = circle->fCenterY = 0.5f;
            circle->fRadius = 0.1f;
        }
        v->mapShapes[type].push_back(std::move(shape));
    }
}

QList<int> RoiCodes(const Row& r)
{
    QList<int> out;
    for (const auto& a : r.reported())
        out << a.first;
    return out;
}

// --- Region editor -----------------------------------------------------------------------

TEST(RoiEditor, TheQueueAsksForWhatIsStillMissing)
{
    struct Case {
        const char* exprs;
        int min;
        int boxes;
        QList<int> queue;
        int current;
    };
    const Case cases[] = {
        {"box", 2, 0, {ROI_TYPE_BOX, ROI_TYPE_BOX}, ROI_TYPE_BOX},
        {"box", 2, 1, {ROI_TYPE_BOX}, ROI_TYPE_BOX},
        {"box", 2, 2, {ROI_TYPE_BOX, ROI_TYPE_BOX}, ROI_TYPE_BOX},
        {"box", 2, 3, {}, ROI_TYPE_BOX},
        {"box", 0, 0, {}, ROI_TYPE_BOX},
        {"box;circle", 1, 1, {ROI_TYPE_CIRCLE}, ROI_TYPE_CIRCLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 min %2 boxes %3").arg(c.exprs).arg(c.min).arg(c.boxes).toStdString());
        auto row = MakeRow(RegionRow("find_roi", QStringLiteral(R"(ui_roi_param_type="%1" ui_roi_num_min="%2"
            ui_roi_num_max="9")").arg(QLatin1String(c.exprs)).arg(c.min)));
        ROIParamValue* v = Region(*row);
        AddShapes(v, ROI_TYPE_BOX, c.boxes);
        row->actions->clear();
        CInterOneROIDrawButton* b = Editor(*row)->DrawButtons()->Buttons().first();
        b->click();
        EXPECT_EQ(v->listPendingRoiTypes, c.queue);
        EXPECT_EQ(v->nCurrentRoiType, c.current);
        EXPECT_EQ(RoiCodes(*row), QList<int>{PARAM_ACTION_ROI_SHAPE_SELECTED});
        EXPECT_EQ(b->State(), DRAW_BUTTON_DRAWING);
        // Clicked again: the drawing ends.
        b->click();
        EXPECT_NE(b->State(), DRAW_BUTTON_DRAWING);
        EXPECT_EQ(RoiCodes(*row).last(), PARAM_ACTION_ROI_SHOW);
    }
}

TEST(RoiEditor, AFullMaskRefusesAnotherShapeAndAFindRegionNeverDoes)
{
    ZEVCustomModalHook boxes;
    auto mask = MakeRow(RegionRow("mask_roi", R"(ui_roi_param_type="box,circle" ui_roi_num_max="2")"));
    TqLoROIParamWidget* e = Editor(*mask);
    ASSERT_NE(e->EditButton(), nullptr);
    EXPECT_TRUE(e->DrawButtons()->isHidden()) << "a mask shows its buttons while it edits";
    e->EditButton()->click();
    EXPECT_TRUE(e->IsEditing());
    AddShapes(Region(*mask), ROI_TYPE_BOX, 1);
    AddShapes(Region(*mask), ROI_TYPE_CIRCLE, 1);
    mask->actions->clear();
    e->DrawButtons()->Buttons().first()->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Maximum ROI counts has been drawing.");
    EXPECT_TRUE(mask->actions->isEmpty());
    EXPECT_TRUE(Region(*mask)->listPendingRoiTypes.isEmpty());
    e->EditButton()->click();

    auto find = MakeRow(RegionRow("find_roi", R"(ui_roi_param_type="box" ui_roi_num_max="1")"));
    AddShapes(Region(*find), ROI_TYPE_BOX, 3);
    Editor(*find)->DrawButtons()->Buttons().first()->click();
    EXPECT_EQ(boxes.count(), 1);
}

TEST(RoiEditor, TheFullImageButtonSetsTheWholePictureAtOnce)
{
    auto row = MakeRow(RegionRow("find_roi", R"(ui_roi_param_type="full,box" ui_roi_num_min="1")"));
    ROIParamValue* v = Region(*row);
    AddShapes(v, ROI_TYPE_BOX, 2);
    row->actions->clear();
    CInterOneROIDrawButton* full = Editor(*row)->DrawButtons()->Buttons().first();
    EXPECT_EQ(full->IconName(), "roi_full");
    full->click();
    ASSERT_EQ(v->mapShapes[ROI_TYPE_BOX].size(), 1u);
    auto* box = dynamic_cast<ROIBoxTypeData*>(v->mapShapes[ROI_TYPE_BOX].front().get());
    EXPECT_TRUE(box->bFull);
    EXPECT_FLOAT_EQ(box->fWidth, 1.0f);
    EXPECT_EQ(RoiCodes(*row), (QList<int>{PARAM_ACTION_VALUE_CHANGED, PARAM_ACTION_ROI_UPDATED}));
    EXPECT_EQ(full->State(), DRAW_BUTTON_DONE);
    Editor(*row)->OnNodeRead();
    EXPECT_EQ(Editor(*row)->DrawButtons()->CurrentIndex(), 0) << "complete on the next read";
}

TEST(RoiEditor, TheDefaultEditorKeepsEditingAcrossHideAndDisable)
{
    auto row = MakeRow(RegionRow("find_roi", R"(ui_roi_param_type="line" ui_roi_need_back="1" ui_roi_num_min="1")"));
    TqLoROIParamWidget* e = Editor(*row);
    EXPECT_EQ(TqLoROIParamWidget::DefaultEditor(), e);
    EXPECT_TRUE(e->IsEditing()) << "the shown find editor starts editing";
    EXPECT_TRUE(e->DrawButtons()->isEnabled());

    row->actions->clear();
    row->host.hide();
    EXPECT_EQ(RoiCodes(*row), QList<int>{PARAM_ACTION_ROI_EDIT_END});
    EXPECT_TRUE(e->IsEditing());
    row->host.show();
    EXPECT_TRUE(e->IsEditing());

    // Disabled with a partly drawn search region: cleared and ended.
    ROIParamValue* v = Region(*row);
    auto line = MakeRoiTypeData(ROI_TYPE_LINE_SEARCH);
    v->nNumMin = 2;
    line->readJson(QJsonObject{{"CenterX", 0.5}, {"CenterY", 0.5}, {"Width", 0.2}, {"Height", 0.2}});
    v->mapShapes[ROI_TYPE_LINE_SEARCH].push_back(std::move(line));
    row->actions->clear();
    e->setEnabled(false);
    EXPECT_FALSE(e->DrawButtons()->isEnabled());
    EXPECT_TRUE(RoiCodes(*row).contains(PARAM_ACTION_ROI_EDIT_END));
    row->actions->clear();
    e->setEnabled(true);
    EXPECT_EQ(RoiCodes(*row), (QList<int>{PARAM_ACTION_ROI_UPDATED, PARAM_ACTION_ROI_SHOW}));
}

TEST(RoiEditor, AMaskEditStopsTheOthersAndHandsEditingBack)
{
    auto first = MakeRow(RegionRow("find_roi", R"(ui_roi_param_type="box")"));
    auto second = MakeRow(RegionRow("find_roi", R"(ui_roi_param_type="box")"));
    EXPECT_EQ(TqLoROIParamWidget::DefaultEditor(), Editor(*second)) << "the last shown";
    EXPECT_TRUE(Editor(*first)->IsEditing());
    EXPECT_FALSE(Editor(*second)->DrawButtons()->isEnabled()) << "another editor was editing";
    auto mask = MakeRow(RegionRow("mask_roi", R"(ui_roi_param_type="box" ui_roi_num_max="4")"));
    first->actions->clear();
    Editor(*mask)->EditButton()->click();
    EXPECT_TRUE(Editor(*mask)->IsEditing());
    EXPECT_FALSE(Editor(*first)->IsEditing());
    EXPECT_EQ(RoiCodes(*first), (QList<int>{PARAM_ACTION_ROI_EDIT_END, PARAM_ACTION_ROI_HIDE}));
    EXPECT_FALSE(Editor(*mask)->DrawButtons()->isHidden());
    Editor(*mask)->EditButton()->click();
    EXPECT_FALSE(Editor(*mask)->IsEditing());
    EXPECT_TRUE(Editor(*mask)->DrawButtons()->isHidden());
    EXPECT_TRUE(Editor(*second)->IsEditing()) << "the default resumes";
}

TEST(RoiEditor, ARowWithoutAHintOrRegionFirstBuildsNothing)
{
    auto row = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="find_roi" ui_display_en_name="Region">
        <SubNode ui_param_name="X" ui_param_type="Integer"/>
        <SubNode ui_type="roi_param" ui_param_display_type="find_roi" ui_param_name="R"/></Node>)"));
    EXPECT_EQ(Editor(*row)->DrawButtons(), nullptr);
    EXPECT_EQ(Editor(*row)->RoiNode(), nullptr);
}

TEST(RoiEditor, ARegionEditorStartingToEditEndsTheStrawModes)
{
    auto straw = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="rangstraw" ui_param_name="S"
        ui_display_en_name="Straw"/>)"));
    auto* s = dynamic_cast<TqLOStrawROIWidget*>(straw->editor);
    s->AddButton()->click();
    EXPECT_EQ(s->Mode(), STRAW_MODE_ADD);
    straw->actions->clear();
    auto mask = MakeRow(RegionRow("mask_roi", R"(ui_roi_param_type="box")"));
    Editor(*mask)->EditButton()->click();
    EXPECT_EQ(s->Mode(), STRAW_MODE_NONE);
    EXPECT_EQ(RoiCodes(*straw), QList<int>{PARAM_ACTION_ROI_EDIT_END});
}

// --- Straw editor ------------------------------------------------------------------------

TEST(StrawEditor, ModesSwitchWithTheirReports)
{
    auto row = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="rangstraw" ui_param_name="S"
        ui_display_en_name="Straw"/>)"));
    auto* s = dynamic_cast<TqLOStrawROIWidget*>(row->editor);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Mode(), STRAW_MODE_NONE);
    EXPECT_TRUE(row->actions->isEmpty()) << "nothing reaches the panel at construction";
    EXPECT_EQ(s->SwitchNode()->strParamName, "S");
    EXPECT_TRUE(s->ContainsNode(s->SwitchNode()));

    s->AddButton()->click();
    EXPECT_EQ(RoiCodes(*row), (QList<int>{PARAM_ACTION_ROI_EDIT_BEGIN, PARAM_ACTION_VALUE_CHANGED,
                                       PARAM_ACTION_ROI_SHAPE_SELECTED}));
    EXPECT_TRUE(s->SwitchNode()->value().toBool());

    row->actions->clear();
    s->DeleteButton()->click();
    EXPECT_EQ(s->Mode(), STRAW_MODE_DELETE);
    EXPECT_EQ(RoiCodes(*row), (QList<int>{PARAM_ACTION_VALUE_CHANGED, PARAM_ACTION_ROI_SHAPE_SELECTED}))
        << "add to delete: neither begin nor end";
    EXPECT_FALSE(s->SwitchNode()->value().toBool());

    row->actions->clear();
    s->DeleteButton()->click();
    EXPECT_EQ(s->Mode(), STRAW_MODE_NONE);
    EXPECT_EQ(RoiCodes(*row), (QList<int>{PARAM_ACTION_ROI_EDIT_END, PARAM_ACTION_ROI_EDIT_END, PARAM_ACTION_ROI_HIDE}));

    s->AddButton()->click();
    row->actions->clear();
    s->AddButton()->click();
    EXPECT_EQ(s->Mode(), STRAW_MODE_NONE);

    s->AddButton()->click();
    row->actions->clear();
    row->host.hide();
    EXPECT_EQ(s->Mode(), STRAW_MODE_NONE);
    EXPECT_EQ(RoiCodes(*row), (QList<int>{PARAM_ACTION_ROI_EDIT_END, PARAM_ACTION_ROI_HIDE}));
}

// --- Image-region editor -------------------------------------------------------------------

const char kImageRow[] = R"(<Node ui_param_display_type="image_roi" ui_display_en_name="Image region">
    <SubNode ui_param_name="Width" ui_param_type="Integer"/>
    <SubNode ui_param_name="Height" ui_param_type="Integer"/>
    <SubNode ui_param_name="OffsetX" ui_param_type="Integer"/>
    <SubNode ui_param_name="OffsetY" ui_param_type="Integer"/></Node>)";

struct ImageRow {
    std::unique_ptr<Row> row;
    TqLoImageROIWidget* e = nullptr;
    ImageROIParamValue* v = nullptr;
    IntegerParamValue* child(const char* name) const
    {
        return row->editor->FindNode(QLatin1String(name))->valueAs<IntegerParamValue>();
    }
    // The device's region: value, and the maximum the device reports for it.
    void set(const char* name, qint64 value, qint64 max, qint64 min = 0, qint64 inc = 8)
    {
        IntegerParamValue* c = child(name);
        c->nValue = value;
        c->nMax = max;
        c->nMin = min;
        c->nIncrement = inc;
    }
};

ImageRow MakeImageRow(qint64 x, qint64 y, qint64 w, qint64 h, qint64 fullW = 1280, qint64 fullH = 960)
{
    ImageRow r;
    r.row = MakeRow(QString::fromLatin1(kImageRow));
    r.e = dynamic_cast<TqLoImageROIWidget*>(r.row->editor);
    r.v = r.row->node->valueAs<ImageROIParamValue>();
    r.set("Width", w, fullW - x, 64);
    r.set("Height", h, fullH - y, 64);
    r.set("OffsetX", x, fullW - w);
    r.set("OffsetY", y, fullH - h);
    r.e->UpdateWidget();
    return r;
}

TEST(ImageRoiEditor, TheFirstReadChoosesFullOrCustom)
{
    auto full = MakeImageRow(0, 0, 1280, 960);
    EXPECT_EQ(full.e->SourceSwitch()->cCheckedIndex(), 0);
    EXPECT_EQ(full.e->height(), 44);
    auto custom = MakeImageRow(64, 0, 640, 960);
    EXPECT_EQ(custom.e->SourceSwitch()->cCheckedIndex(), 1);
    EXPECT_EQ(custom.e->height(), 254);
    EXPECT_TRUE(custom.row->node->bWaitForFinish);
    EXPECT_TRUE(custom.row->node->listRelationNames.contains("OffsetY"));
}

TEST(ImageRoiEditor, SnappingToTheDeviceGrid)
{
    struct Case {
        qint64 value, inc, min, max, snapped;
    };
    for (const Case& c : {Case{1000, 8, 64, 100000, 1000}, Case{1003, 8, 64, 100000, 1000},
                          Case{1005, 8, 64, 100000, 1008}, Case{1005, 8, 64, 1007, 1000}, Case{10, 8, 64, 2000, 64},
                          Case{1005, 0, 64, 2000, 1005}, Case{1005, -8, 64, 900, 900}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TqLoImageROIWidget::SnapToIncrement(c.value, c.inc, c.min, c.max), c.snapped);
    }
    ZEVCustomDoubleSpinBox box;
    box.setRange(64, 2000);
    box.setSingleStep(8);
    for (auto [typed, snapped] : {std::pair{1005.0, 1000}, {1000.0, 1000}, {10.0, 64}, {2000.0, 2000}}) {
        box.setValue(typed);
        EXPECT_EQ(TqLoImageROIWidget::SnapSpinValue(&box), snapped) << typed;
    }
}

TEST(ImageRoiEditor, ADrawnRegionIsPulledBackMirroredAndWrittenOnlyWhenItChanged)
{
    auto r = MakeImageRow(64, 0, 640, 960);
    r.row->actions->clear();
    r.e->EditButton()->click(); // drawing: the device goes to the full frame
    EXPECT_TRUE(r.e->IsDrawing());
    EXPECT_EQ(RoiCodes(*r.row), (QList<int>{PARAM_ACTION_DISABLE_OTHERS, PARAM_ACTION_VALUE_CHANGED,
                                         PARAM_ACTION_IMAGE_ROI_SHOW}));
    EXPECT_DOUBLE_EQ(r.v->dDrawX, 64.0 / 1280);
    EXPECT_EQ(r.v->nWidth, 1280);

    // The host draws a region that runs past the right edge.
    r.v->dDrawX = 0.9;
    r.v->dDrawWidth = 0.5;
    r.v->dDrawY = 0.0;
    r.v->dDrawHeight = 0.5;
    r.row->actions->clear();
    r.e->StopDrawing();
    EXPECT_EQ(r.v->nWidth, 640);
    EXPECT_EQ(r.v->nOffsetX, 1280 - 640) << "pulled back inside the frame";
    EXPECT_EQ(r.v->nHeight, 480);
    EXPECT_EQ(RoiCodes(*r.row), (QList<int>{PARAM_ACTION_ENABLE_OTHERS, PARAM_ACTION_VALUE_CHANGED,
                                         PARAM_ACTION_AREA_HIDE}));

    // The same pixels again: nothing to write.
    r.row->actions->clear();
    r.e->SyncGeometry(true);
    EXPECT_TRUE(r.row->actions->isEmpty());

    // Mirrored, the offset counts from the other edge.
    r.v->bMirrorX = true;
    r.v->dDrawX = 0.1;
    r.v->dDrawWidth = 0.25;
    r.e->SyncGeometry(true);
    EXPECT_EQ(r.v->nWidth, 320);
    EXPECT_EQ(r.v->nOffsetX, 1280 - 320 - 128);

    // A frame of no width: capturing does nothing.
    auto empty = MakeImageRow(0, 0, 0, 0, 0, 0);
    empty.row->actions->clear();
    empty.e->CaptureGeometry(true, true);
    EXPECT_TRUE(empty.row->actions->isEmpty());
}

TEST(ImageRoiEditor, BeforeDrawingTheBoxesOnlyMoveTheEditorRectangle)
{
    auto r = MakeImageRow(64, 0, 640, 960);
    r.v->nFullWidth = 1280;
    r.v->nFullHeight = 960;
    for (QWidget* box : {r.e->WidthBox(), r.e->HeightBox(), r.e->OffsetXBox(), r.e->OffsetYBox()})
        EXPECT_TRUE(box->isEnabled()) << "the four boxes alike";
    r.row->actions->clear();
    r.e->WidthBox()->setValue(325); // snapped down onto the grid
    emit r.e->WidthBox()->SigSaveParam();
    EXPECT_EQ(r.e->WidthBox()->value(), 320.0);
    EXPECT_DOUBLE_EQ(r.v->dEditWidth, 320.0 / 1280);
    EXPECT_EQ(RoiCodes(*r.row), QList<int>{PARAM_ACTION_FOCUS_AREA_CHANGED});
    EXPECT_EQ(r.v->nWidth, 0) << "nothing for the device";

    r.e->HeightBox()->setValue(480);
    emit r.e->HeightBox()->SigSaveParam(); // room below for an offset
    r.row->actions->clear();
    r.e->OffsetYBox()->setValue(240);
    emit r.e->OffsetYBox()->SigSaveParam();
    EXPECT_DOUBLE_EQ(r.v->dEditY, 240.0 / 960) << "the offset-Y box moves it as the offset-X box does";
    EXPECT_EQ(RoiCodes(*r.row), QList<int>{PARAM_ACTION_FOCUS_AREA_CHANGED});
}

} // namespace

namespace {

TEST(ThumbnailEditor, FitsIntoTheRowAndIsNeverEnlarged)
{
    struct Case {
        int w, h, W, H;
        QSize fitted;
    };
    for (const Case& c : {Case{600, 300, 300, 300, {300, 150}}, Case{100, 400, 300, 300, {75, 300}},
                          Case{100, 50, 300, 300, {100, 50}}, Case{0, 10, 300, 300, {0, 0}},
                          Case{100, 50, 0, 300, {0, 0}}}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.w).arg(c.h).toStdString());
        EXPECT_EQ(CInterThumbnailImage::FitSize(c.w, c.h, c.W, c.H), c.fitted);
    }
    auto row = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="rotoimg_ctrl" ui_param_name="M"
        ui_display_en_name="Model"/>)"));
    auto* editor = dynamic_cast<TqLoThumbnailParamWidget*>(row->editor);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->height(), 44) << "no picture";
    row->node->valueAs<ThumbnailParamValue>()->imgModel = QImage(800, 200, QImage::Format_RGB32);
    editor->UpdateWidget();
    EXPECT_EQ(editor->View()->size(), QSize(400, 100));
    EXPECT_EQ(editor->height(), 32 + 12 + 100 + 12);
}

} // namespace
