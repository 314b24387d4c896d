// Regions, histograms and base images through the real panel and editors
// onto the simulated camera. A recording host stands in for the image view:
// when the panel asks for a shape it puts one into the region value and
// applies the node, as the run view does; it moves a histogram's threshold
// line the same way.
#include "ControlChainFixture.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <memory>

#include "CameraTools.h"
#include "EditorTestSupport.h"
#include "HostedPanel.h"
#include "PanelTestSupport.h"
#include "TqLoBaseImageEditors.h"
#include "TqLoChoiceEditors.h"
#include "SubscribeMenu.h"
#include "TqLoColorEditors.h"
#include "TqLoDeviceValues.h"
#include "TqLoPictureEditors.h"
#include "TqLoParamAction.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiEditors.h"
#include "TqLoSummaryParamWidget.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomSwitchButton.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

using namespace TqLoParseUIXml;
using paneltest::WaitFor;

const char kScheme[] = R"({"name":"Squares","modules":[
    {"id":1,"kind":"image"},
    {"id":2,"kind":"blobcount","params":{"BlobcountPolarity":1,"BlobcountThreshold":128,
        "BlobcountNumberLimitLow":0,"BlobcountNumberLimitHigh":100}}]})";

// A box over the pixels x..x+w, y..y+h of the 400 x 200 picture.
std::unique_ptr<ROIBoxTypeData> Box(int x, int y, int w, int h, bool find)
{
    auto box = std::make_unique<ROIBoxTypeData>();
    box->bSign = find;
    box->fCenterX = float((x + w / 2.0) / 400);
    box->fCenterY = float((y + h / 2.0) / 200);
    box->fWidth = float(w / 400.0);
    box->fHeight = float(h / 200.0);
    return box;
}

using paneltest::HostedPanel;

class RegionPanelChain : public lotqr::chain::ControlChainFixture {
protected:
    lotqr::chain::ChainOptions firstChainOptions() override
    {
        const QList<QImage> all = pictures();
        for (int i = 0; i < all.size(); ++i)
            EXPECT_TRUE(all[i].save(QDir(m_pictures.path()).filePath(QStringLiteral("picture%1.png").arg(i))));
        lotqr::chain::ChainOptions o = lotqr::chain::chainOptions();
        o.camera.imageFolder = m_pictures.path().toStdString();
        return o;
    }
    void SetUp() override
    {
        ControlChainFixture::SetUp();
        std::string error;
        ASSERT_TRUE(camera().loadScheme(scheme(), &error)) << error;
        ASSERT_TRUE(control()->RefreshModuleList()) << lastError();
    }
    void TearDown() override
    {
        control()->SetImageCallback(nullptr, nullptr);
        ControlChainFixture::TearDown();
    }

    virtual QImage picture() const { return uixmltest::BlobSquares(); }
    // The folder's pictures, streamed in turn.
    virtual QList<QImage> pictures() const { return {picture()}; }
    virtual const char* scheme() const { return kScheme; }

    std::unique_ptr<HostedPanel> show(const QString& kind)
    {
        EXPECT_TRUE(uixmltest::SelectTool(control(), kind)) << lastError();
        return paneltest::ShowHostedPanel(control(), control()->FindModuleByName(kind).id);
    }

private:
    lotqr::test::TempDir m_pictures;
};

TEST_F(RegionPanelChain, FindAndMaskBoxesDrawnOnTheBlobToolDecideWhatItCounts)
{
    editortest::LanguageScope english(false);
    EXPECT_EQ(uixmltest::NextRun(control(), 2).blobs, 8) << "the whole picture";
    auto p = show("blobcount");
    Node* find = nullptr;
    Node* mask = nullptr;
    for (Node* n : p->panel->Nodes())
        if (auto* v = n->valueAs<ROIParamValue>())
            (v->bFind ? find : mask) = n;
    ASSERT_TRUE(find && mask);
    auto* findEditor = p->editorOf<TqLoROIParamWidget>(find);
    auto* maskEditor = p->editorOf<TqLoROIParamWidget>(mask);
    ASSERT_TRUE(findEditor && maskEditor);
    EXPECT_TRUE(findEditor->IsEditing()) << "the blob tool's find region is the default editor";

    // Find the first four squares (x 0..190)...
    findEditor->DrawButtons()->Buttons().first()->click();
    ASSERT_TRUE(p->host.asked(PARAM_ACTION_ROI_SHAPE_SELECTED, find));
    EXPECT_EQ(find->valueAs<ROIParamValue>()->nCurrentRoiType, ROI_TYPE_BOX);
    p->draw(find, Box(0, 50, 190, 100, true));
    ASSERT_TRUE(WaitFor([&] { return p->host.asked(PARAM_ACTION_NODE_READ_DONE, find); }));

    // ... and leave out the second (x 55..95).
    maskEditor->EditButton()->click();
    EXPECT_FALSE(findEditor->IsEditing());
    maskEditor->DrawButtons()->Buttons().first()->click();
    ASSERT_TRUE(p->host.asked(PARAM_ACTION_ROI_SHAPE_SELECTED, mask));
    p->draw(mask, Box(55, 80, 40, 40, false));
    ASSERT_TRUE(WaitFor([&] { return p->host.asked(PARAM_ACTION_NODE_READ_DONE, mask); }));
    const QString document = control()->GetModuleRoi();
    EXPECT_TRUE(document.contains("\"Sign\":true") && document.contains("\"Sign\":false")) << document.toStdString();
    EXPECT_EQ(uixmltest::NextRun(control(), 2).blobs, 3) << "inside the find box, not under the mask";

    // Reset: the camera's region is emptied and the host told editing ended.
    p->host.actions.clear();
    p->panel->Private()->OnParamAction(PARAM_ACTION_ROI_RESET, find);
    EXPECT_TRUE(p->host.asked(PARAM_ACTION_ROI_EDIT_END, find));
    EXPECT_EQ(control()->GetModuleRoi(), "{}");
    EXPECT_EQ(uixmltest::NextRun(control(), 2).blobs, 8);
    p->panel->Detach();
}

// A tool of each kind that reads a region: a find box drawn on its panel
// decides what its next result is made of.
struct RegionToolRow {
    const char* kind;
    QList<QImage> (*pictures)();
    QRect box;
    // The value a result shows (the lower of two runs, so that a match sees
    // the picture that differs from its reference).
    double (*value)(const MODULE_RESULT&);
    double whole, inBox, tolerance;
};

void PrintTo(const RegionToolRow& row, std::ostream* out) { *out << row.kind; }

// Bar codes as the camera reads them: 16 dark bars, a wide one a set bit,
// the lowest bit left.
void DrawBarCode(QImage& img, int x, int y, int height, int value)
{
    for (int bit = 0; bit < 16; ++bit) {
        const int width = (value >> bit) & 1 ? 6 : 3;
        for (int yy = y; yy < y + height; ++yy)
            for (int xx = x; xx < x + width; ++xx)
                img.scanLine(yy)[xx] = 0;
        x += width + 4;
    }
}

QList<QImage> Squares() { return {uixmltest::BlobSquares()}; }

// A tall code reading 1000 and a short one reading 1234 below it.
QList<QImage> TwoCodes()
{
    QImage img(400, 200, QImage::Format_Grayscale8);
    img.fill(200);
    DrawBarCode(img, 30, 20, 50, 1000);
    DrawBarCode(img, 30, 130, 20, 1234);
    return {img};
}

// The squares, then the squares without the first one.
QList<QImage> SquaresAndOneMissing()
{
    QImage missing = uixmltest::BlobSquares();
    for (int y = 90; y < 110; ++y)
        for (int x = 20; x < 40; ++x)
            missing.scanLine(y)[x] = 20;
    return {uixmltest::BlobSquares(), missing};
}

double EdgeFound(const MODULE_RESULT& m) { return m.nResultNum > 0 ? m.resultData.fMeasure : -1.0; }
double Measure(const MODULE_RESULT& m) { return m.resultData.fMeasure; }
double CodeText(const MODULE_RESULT& m) { return m.resultData.strExistTextEn.toDouble(); }
double FloatScore(const MODULE_RESULT& m) { return m.resultData.fSimilarity; }
double IntScore(const MODULE_RESULT& m) { return m.resultData.nSimilarity; }

class RegionToolChain : public RegionPanelChain, public ::testing::WithParamInterface<RegionToolRow> {
protected:
    QList<QImage> pictures() const override { return GetParam().pictures(); }
    const char* scheme() const override
    {
        m_scheme = std::string(R"({"name":"Region tools","modules":[{"id":1,"kind":"image"},{"id":2,"kind":")")
            + GetParam().kind + "\"}]}";
        return m_scheme.c_str();
    }
    double NextValue()
    {
        double lowest = 1e9;
        for (int run = 0; run < 2; ++run) {
            const uixmltest::RunOutcome o = uixmltest::NextRun(control(), 2);
            EXPECT_EQ(o.module.nModuleID, 2) << "a result of the tool";
            lowest = std::min(lowest, GetParam().value(o.module));
        }
        return lowest;
    }

private:
    mutable std::string m_scheme;
};

TEST_P(RegionToolChain, AFindBoxDrawnOnItsPanelDecidesItsNextResult)
{
    const RegionToolRow& row = GetParam();
    EXPECT_NEAR(NextValue(), row.whole, row.tolerance) << "the whole picture";
    auto p = show(QLatin1String(row.kind));
    Node* find = nullptr;
    for (Node* n : p->panel->Nodes())
        if (auto* v = n->valueAs<ROIParamValue>(); v && v->bFind)
            find = n;
    ASSERT_NE(find, nullptr) << "a find region row";
    auto* editor = p->editorOf<TqLoROIParamWidget>(find);
    ASSERT_NE(editor, nullptr);
    if (!editor->IsEditing())
        editor->EditButton()->click();
    editor->DrawButtons()->Buttons().first()->click();
    ASSERT_TRUE(p->host.asked(PARAM_ACTION_ROI_SHAPE_SELECTED, find));
    EXPECT_EQ(find->valueAs<ROIParamValue>()->nCurrentRoiType, ROI_TYPE_BOX);
    p->draw(find, Box(row.box.x(), row.box.y(), row.box.width(), row.box.height(), true));
    ASSERT_TRUE(WaitFor([&] { return p->host.asked(PARAM_ACTION_NODE_READ_DONE, find); }));
    EXPECT_TRUE(control()->GetModuleRoi().contains("BoxRoiParameter")) << control()->GetModuleRoi().toStdString();
    EXPECT_NEAR(NextValue(), row.inBox, row.tolerance) << "inside the box";
    p->panel->Detach();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RegionToolChain,
    ::testing::Values(
        // The squares' step in the column means is too low over the whole
        // picture; across the row of squares the first one is the edge.
        RegionToolRow {"edgefind", &Squares, QRect(0, 80, 400, 40), &EdgeFound, -1.0, 20.0, 3.0},
        RegionToolRow {"intensitymeasure", &Squares, QRect(24, 94, 12, 12), &Measure, 28.4, 230.0, 8.0},
        RegionToolRow {"coderecog", &TwoCodes, QRect(0, 120, 400, 40), &CodeText, 1000.0, 1234.0, 0.0},
        RegionToolRow {"colormatch", &SquaresAndOneMissing, QRect(10, 80, 40, 40), &FloatScore, 99.6, 82.4, 4.0},
        RegionToolRow {"patternmatch", &SquaresAndOneMissing, QRect(10, 80, 40, 40), &IntScore, 100.0, 79.0, 4.0}),
    [](const ::testing::TestParamInfo<RegionToolRow>& info) { return std::string(info.param.kind); });

TEST_F(RegionPanelChain, ADrawnImageRegionIsSnappedToTheGridAndFramesComeAtItsSize)
{
    auto p = show("image");
    Node* image = p->node("custom_image_roi");
    ASSERT_NE(image, nullptr);
    auto* editor = p->editorOf<TqLoImageROIWidget>(image);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->SourceSwitch()->cCheckedIndex(), 0) << "the whole sensor at first";
    editor->OnSourceChanged(1);
    editor->EditButton()->click();
    ASSERT_TRUE(p->host.asked(PARAM_ACTION_IMAGE_ROI_SHOW, image));

    auto* v = image->valueAs<ImageROIParamValue>();
    v->dDrawX = 0.1;
    v->dDrawY = 0.2;
    v->dDrawWidth = 0.5;
    v->dDrawHeight = 0.5;
    p->host.actions.clear();
    p->panel->ApplyNodeValue(image);
    ASSERT_TRUE(WaitFor([&] { return p->host.asked(PARAM_ACTION_NODE_WRITE_DONE, image); }));
    EXPECT_FALSE(editor->IsDrawing());
    const std::pair<const char*, qint64> expected[] = {{"OffsetX", 40}, {"Width", 200}, {"OffsetY", 40}, {"Height", 104}};
    for (const auto& [name, value] : expected) {
        OXA_STRUCT_INTVALUE r{};
        ASSERT_TRUE(control()->GetIntegerNodeValue(name, &r, true)) << name;
        EXPECT_EQ(r.nCurValue, value) << name;
    }
    EXPECT_EQ(uixmltest::NextRun(control(), 2).frame, QSize(200, 104));

    // A region off the grid is the camera's to refuse.
    EXPECT_FALSE(control()->SetIntegerNodeValue("Width", 203));
    EXPECT_FALSE(control()->SetIntegerNodeValue("OffsetX", 240)) << "past the sensor's edge";
    p->panel->Detach();
}

TEST_F(RegionPanelChain, ABaseImageModelRegionTeachesItsPointsAndThumbnailOrAsksForANewRegion)
{
    editortest::LanguageScope english(false);
    ZEVCustomModalHook boxes;
    auto p = show("baseimage");
    Node* model = p->node("BaseimageModelRoi");
    ASSERT_NE(model, nullptr);
    auto* editor = p->editorOf<TqLoROIParamWidget>(model);
    ASSERT_NE(editor, nullptr);
    editor->EditButton()->click();
    editor->DrawButtons()->Buttons().first()->click();
    ASSERT_TRUE(p->host.asked(PARAM_ACTION_ROI_SHAPE_SELECTED, model));
    // Over the first three squares: their edges are the model.
    p->draw(model, Box(10, 80, 130, 40, true));
    ASSERT_TRUE(WaitFor([&] { return p->host.asked(PARAM_ACTION_NODE_WRITE_DONE, model); }));
    auto* v = model->valueAs<ROIParamValue>();
    EXPECT_GT(v->listFeaturePoints.size(), 8u);
    EXPECT_TRUE(p->host.asked(PARAM_ACTION_ROI_UPDATED, model));
    Node* thumbnail = p->node("BaseimageModelImage");
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->valueAs<ThumbnailParamValue>()->imgModel.size(), QSize(130, 40));
    EXPECT_EQ(boxes.count(), 0);

    // A region on the dark background has nothing to teach.
    v->ClearShapes();
    p->draw(model, Box(10, 10, 100, 40, true));
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 1; }));
    EXPECT_EQ(boxes.last().text, "Not find feature points, Please reset ROI.");
    EXPECT_EQ(control()->GetModelRoi().count("BoxRoiParameter"), 1) << "the taught region stays";
    p->panel->Detach();
}

TEST_F(RegionPanelChain, TheBlobHistogramShowsWithItsThresholdAndTheLineWritesIt)
{
    auto p = show("blobcount");
    Node* hist = p->node("CommandRegionHistogram");
    ASSERT_NE(hist, nullptr);
    ASSERT_NE(p->editorOf<TqLoHistEditParamWidget>(hist), nullptr);
    // Shown with the panel: the camera computes it and the host hears it is read.
    ASSERT_TRUE(WaitFor([&] { return p->host.asked(PARAM_ACTION_HISTOGRAM_UPDATED, hist); }));
    EXPECT_FALSE(p->host.asked(PARAM_ACTION_HISTOGRAM_SHOW, hist)) << "the host hears 24, not 23";
    auto* h = hist->valueAs<HistDataParamValue>();
    EXPECT_EQ(h->nThreshold, 128);
    EXPECT_EQ(h->nFirstSetValue, 128);
    int total = 0;
    int bright = 0;
    for (auto it = h->mapHistogram.cbegin(); it != h->mapHistogram.cend(); ++it) {
        total += it.value();
        bright += it.key() > 128 ? it.value() : 0;
    }
    EXPECT_EQ(total, 400 * 200) << "every pixel of the picture";
    EXPECT_NEAR(bright, 8 * 20 * 20, 400) << "the squares' pixels, give or take the JPEG's edges";

    // The host moves the line.
    h->nWriteMode = 1;
    h->nFirstSetValue = 90;
    p->host.actions.clear();
    p->panel->ApplyNodeValue(hist);
    ASSERT_TRUE(WaitFor([&] { return p->host.asked(PARAM_ACTION_NODE_WRITE_DONE, hist); }));
    OXA_STRUCT_INTVALUE r{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("BlobcountThreshold", &r, true));
    EXPECT_EQ(r.nCurValue, 90);
    Node* threshold = p->node("BlobcountThreshold");
    ASSERT_NE(threshold, nullptr);
    EXPECT_TRUE(WaitFor([&] { return threshold->value().toLongLong() == 90; })) << "the threshold row shows the line's value";
    p->panel->Detach();
}

TEST_F(RegionPanelChain, BaseImageButtonsAskTheHostAndThePanelReadsAgain)
{
    editortest::LanguageScope english(false);
    auto p = show("baseimage");
    TqLoBaseIamgeWidget* editor = nullptr;
    for (TqLoOneParamWidget* e : p->panel->Editors())
        if (auto* b = dynamic_cast<TqLoBaseIamgeWidget*>(e))
            editor = b;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->CurrentButton()->text(), "Current image");
    // The VK210E and VK210EM take PC pictures through the stored-image button.
    const int series = control()->GetDeviceSeries();
    const bool pcThroughHistory = series == 2 || series == 3;
    EXPECT_EQ(editor->PcButton() == nullptr, pcThroughHistory) << series;
    QList<std::pair<ZEVCustomPushButton*, int>> clicks = {
        {editor->CurrentButton(), PARAM_ACTION_IMAGE_FROM_CURRENT},
        {editor->HistoryButton(), pcThroughHistory ? PARAM_ACTION_IMAGE_FROM_PC : PARAM_ACTION_IMAGE_FROM_HISTORY}};
    if (editor->PcButton())
        clicks.append({editor->PcButton(), PARAM_ACTION_IMAGE_FROM_PC});
    for (const auto& [button, action] : clicks) {
        SCOPED_TRACE(action);
        p->host.actions.clear();
        const int reads = p->firstReads;
        button->click();
        ASSERT_EQ(p->host.actions.size(), 1);
        EXPECT_EQ(p->host.actions.first().first, action);
        EXPECT_TRUE(WaitFor([&] { return p->firstReads == reads + 1; })) << "a new first read after the host";
    }
    p->panel->Detach();
}

TEST_F(RegionPanelChain, CodeKindsChosenOnTheGridReachTheCamera)
{
    auto p = show("coderecog");
    Node* mask = p->node("CoderecogCodeMask");
    ASSERT_NE(mask, nullptr);
    TqLoCodeSelectWidget* editor = nullptr;
    for (TqLoOneParamWidget* e : p->panel->Editors())
        if (auto* c = dynamic_cast<TqLoCodeSelectWidget*>(e))
            editor = c;
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Grid()->Items().size(), 5u) << "the camera's code kinds";
    EXPECT_EQ(editor->ComboBox()->cCustomDisplayText(), "QR code;Data Matrix;Code 128;Code 39;EAN-13") << "all by default";
    const QPoint second = editor->Grid()->Items()[1]->rcIcon.center();
    QMouseEvent release(QEvent::MouseButtonRelease, second, editor->Grid()->mapToGlobal(second), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor->Grid(), &release);
    ASSERT_TRUE(WaitFor([&] { return p->host.asked(PARAM_ACTION_NODE_WRITE_DONE, mask); }));
    OXA_STRUCT_INTVALUE r{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("CoderecogCodeMask", &r, true));
    EXPECT_EQ(r.nCurValue, 31 & ~2);
    p->panel->ReloadNode(nullptr);
    ASSERT_TRUE(WaitFor([&] { return p->firstReads == 2; }));
    EXPECT_FALSE(editor->Grid()->Items()[1]->bChecked) << "read back";
    p->panel->Detach();
}

// A red left half and a blue right half.
class ColorPanelChain : public RegionPanelChain {
protected:
    QImage picture() const override
    {
        QImage img(400, 200, QImage::Format_RGB32);
        img.fill(Qt::red);
        for (int y = 0; y < 200; ++y)
            for (int x = 200; x < 400; ++x)
                img.setPixel(x, y, qRgb(0, 0, 255));
        return img;
    }
    const char* scheme() const override
    {
        return R"({"name":"Colours","modules":[{"id":1,"kind":"image"},{"id":2,"kind":"colorarea"}]})";
    }
};

TEST_F(ColorPanelChain, TheHueRangeOnTheWheelDecidesWhatTheAreaCounts)
{
    const int red = uixmltest::NextRun(control(), 2).blobs;
    EXPECT_NEAR(red, 200 * 200, 2000) << "hues 0 to 60: the red half";
    auto p = show("colorarea");
    TqLoColorRangeParamWidget* editor = nullptr;
    for (TqLoOneParamWidget* e : p->panel->Editors())
        if (auto* c = dynamic_cast<TqLoColorRangeParamWidget*>(e))
            editor = c;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Wheel()->UpperHue(), 60) << "the camera's range";
    // The wheel's releases, as a drag of each handle ends them.
    emit editor->Wheel()->sigSendMaxH(260);
    emit editor->Wheel()->sigSendMinH(200);
    Node* high = p->node("ColorareaHueHigh");
    Node* low = p->node("ColorareaHueLow");
    ASSERT_TRUE(WaitFor([&] {
        return p->host.asked(PARAM_ACTION_NODE_WRITE_DONE, high) && p->host.asked(PARAM_ACTION_NODE_WRITE_DONE, low);
    }));
    OXA_STRUCT_INTVALUE r{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("ColorareaHueLow", &r, true));
    EXPECT_EQ(r.nCurValue, 200);
    EXPECT_NEAR(uixmltest::NextRun(control(), 2).blobs, 200 * 200, 2000) << "now the blue half";
    p->panel->Detach();
}

TEST_F(RegionPanelChain, WhiteBalanceAndMatrixAreWrittenAndReadBack)
{
    editortest::LanguageScope english(false);
    auto p = show("image");
    for (const auto& [name, cell, typed, written] :
         {std::tuple{"ImageAwbGains", std::pair{0, 1}, "5000", "1024,4095,1024,"},
          std::tuple{"ImageCcmMatrix", std::pair{1, 2}, "1.5", "1.00,0.00,0.00,0.00,1.00,1.50,0.00,0.00,1.00,"}}) {
        SCOPED_TRACE(name);
        Node* node = p->node(name);
        ASSERT_NE(node, nullptr);
        auto* editor = dynamic_cast<TqLoFormParamWidget*>(p->panel->FindWidgetByNode(node));
        ASSERT_NE(editor, nullptr);
        editor->EditButton()->click();
        ZEVCustomLineEdit* edit = editor->Form()->CellEditor(cell.first, cell.second)->LineEdit();
        edit->setText(QLatin1String(typed));
        emit edit->editingFinished();
        ASSERT_TRUE(WaitFor([&, node = node] { return p->host.asked(PARAM_ACTION_NODE_WRITE_DONE, node); }));
        QString text;
        int length = 0;
        ASSERT_TRUE(control()->GetStringNodeValue(name, &text, &length, true));
        EXPECT_EQ(text, QLatin1String(written));
        editor->EditButton()->click();
        p->panel->ReloadNode(nullptr);
        ASSERT_TRUE(WaitFor([&] { return p->firstReads >= 2; }));
        EXPECT_EQ(editor->Form()->item(cell.first, cell.second)->text(), QLatin1String(typed) == QLatin1String("5000")
                                                                            ? QStringLiteral("4095")
                                                                            : QStringLiteral("1.50"));
        p->firstReads = 1;
    }
    p->panel->Detach();
}

TEST_F(ColorPanelChain, TheColourFeatureShowsTheRegionsHueSaturationAndBrightness)
{
    auto p = show("colorarea");
    Node* feature = p->node("ColorareaFeature");
    ASSERT_NE(feature, nullptr);
    auto* v = feature->valueAs<ColorFeatureParamValue>();
    ASSERT_TRUE(WaitFor([&] { return v->mapChannelH.size() == 180; })) << "read when the panel was built";
    EXPECT_EQ(v->mapChannelS.size(), 256);
    EXPECT_EQ(v->mapChannelI.size(), 8);
    EXPECT_NEAR(v->mapChannelH.value(0), 50, 3) << "half the pixels are red (hue 0)";
    EXPECT_NEAR(v->mapChannelH.value(120), 50, 3) << "and half blue (hue 240)";
    p->panel->Detach();
}

// The blob counter followed by an output format.
class SourcePanelChain : public RegionPanelChain {
protected:
    const char* scheme() const override
    {
        return R"({"name":"Sources","modules":[{"id":1,"kind":"image"},{"id":2,"kind":"blobcount"},
            {"id":3,"kind":"format"}]})";
    }
};

TEST_F(SourcePanelChain, TheMenuListsEarlierToolsOutputsAndAChoiceSubscribes)
{
    auto p = show("format");
    Node* source = p->node("FormatSubSource");
    ASSERT_NE(source, nullptr);
    auto* editor = dynamic_cast<TqLoSubSourceParamWidget*>(p->panel->FindWidgetByNode(source));
    ASSERT_NE(editor, nullptr);
    QStringList modules;
    QAction* blobCount = nullptr;
    for (QAction* module : editor->Menu()->actions()) {
        modules << module->text();
        if (QMenu* outputs = module->menu())
            for (QAction* output : outputs->actions())
                if (output->data().value<ACTION_DATA>().refName == QLatin1String("2 blobcount.BlobCount"))
                    blobCount = output;
    }
    EXPECT_EQ(modules.size(), 2) << "the image source and the blob counter run before it: " << modules.join(", ").toStdString();
    ASSERT_NE(blobCount, nullptr);
    editor->OnSourceChosen(blobCount);
    ASSERT_TRUE(WaitFor([&] { return p->host.asked(PARAM_ACTION_NODE_WRITE_DONE, source); }));
    QString text;
    int length = 0;
    ASSERT_TRUE(control()->GetStringNodeValue("FormatSubSource", &text, &length, true));
    EXPECT_EQ(text, "2 blobcount.BlobCount");
    QJsonObject sources;
    ASSERT_TRUE(control()->GetSubscribeSourceByID(QString(), 3, &sources));
    const QJsonArray subscribed = sources.value("Subscriptions").toArray();
    ASSERT_EQ(subscribed.size(), 1);
    EXPECT_EQ(subscribed.first().toObject().value("SubName").toString(), "FormatSubSource");
    EXPECT_EQ(subscribed.first().toObject().value("PubModuleID").toInt(), 2);
    p->panel->Detach();
}

} // namespace
