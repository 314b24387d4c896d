// The live preview of the real main window, logged in to a simulated camera
// that counts holes: the boxes, texts, badge and mask the camera's results
// draw, the costs and the zoom, and the result pictures recorded.
#include <QFileInfo>
#include <QSet>

#include "BXRRenderWidget.h"
#include "DrawMaskEraserImageWidget.h"
#include "QPrevStatusBar.h"
#include "RunPageChainFixture.h"
#include "TqLoControlManager.h"
#include "TqLoControlPluginInterface.h"
#include "ZEVCustomLabel.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Holes of the built-in part p are 3 + p % 4, dark on a light plate, in
// one row; four or five make the scheme OK.
const char* kHoles = R"({"name":"Holes","modules":[
    {"id":0,"kind":"image"},
    {"id":2,"kind":"blobcount","customName":"Holes","params":{"BlobcountPolarity":0,"BlobcountThreshold":100,
        "BlobcountNumberLimitLow":4,"BlobcountNumberLimitHigh":5,"Roi":{"BoxRoiParameter":[
        {"CenterX":0.5,"CenterY":0.34375,"Width":0.625,"Height":0.1875,"Sign":true}]}}}]})";

// The camera's boxes of the hole counter in a result, in image pixels:
// centre on the pixel centre, width and height.
QVector<QRectF> CameraBoxes(const SOLUTION_RESULT& result)
{
    QVector<QRectF> boxes;
    for (const MODULE_RESULT& module : result.vecModuleResult) {
        if (module.nModuleID != 2)
            continue;
        for (const DISPLAY_ITEM& item : module.vecDisplayItem) {
            if (item.nItemType != DISPLAY_ITEM_RECT)
                continue;
            QMap<QString, QVector<float>> values;
            for (const DISPLAY_FEATURE& key : item.vecFeatures)
                for (const RESULT_VALUE& v : key.result.vecValues)
                    values[key.strName] << v.fFloatValue;
            for (int i = 0; i < values["CenterX"].size(); ++i) {
                const float w = values["Width"].value(i), h = values["Height"].value(i);
                boxes << QRectF(values["CenterX"][i] - w / 2, values["CenterY"].value(i) - h / 2, w, h);
            }
        }
    }
    return boxes;
}

class LivePreviewChainTest : public RunPageChainTest {
protected:
    const char* Scheme() const override { return kHoles; }
    void SetUp() override
    {
        RunPageChainTest::SetUp();
        window().resize(1400, 900);
        window().show();
    }

    // Runs until `frames` results came, then stops.
    void RunFor(int frames)
    {
        page->RunButton()->click();
        ASSERT_TRUE(ProcessEventsUntil([&] { return bus.results.size() >= frames; }, 20000)) << bus.results.size();
        page->RunButton()->click();
        ProcessEventsFor(3 * kFramePeriodMs); // what was on its way
        ASSERT_GT(preview->LastResult().nTotalNum, 0);
    }

    QVector<RectShape> ResultRects() const
    {
        QVector<RectShape> rects;
        preview->ImageView()->GetRects(rects, TmLoRenderWidget::kResultLayer);
        return rects;
    }
};

TEST_F(LivePreviewChainTest, TheCamerasResultsAreDrawnOverItsPicture)
{
    // Each frame's badge, read as the preview draws it.
    QStringList badges, verdicts;
    QObject receiver;
    // Connected after the central window, so called after the preview took the frame.
    QObject::connect(page, &SchemeRunWidget::SigImageUpdated, &receiver, [&](QImage, QImage, QVariant) {
        const QVector<StringShape>& strings = preview->ResultLayer().strings;
        badges << (strings.isEmpty() ? QString() : strings.first().strText);
        verdicts << (preview->LastResult().nRunningResult == 0 ? "OK" : "NG");
    });
    RunFor(6);
    EXPECT_EQ(preview->ImageSize(), QSize(kWidth, kHeight));
    EXPECT_EQ(badges, verdicts) << "the badge follows each verdict";
    EXPECT_TRUE(verdicts.contains("OK") && verdicts.contains("NG")) << qPrintable(verdicts.join(' '));

    const SOLUTION_RESULT& shown = preview->LastResult();
    const QVector<QRectF> camera = CameraBoxes(shown);
    ASSERT_GE(camera.size(), 3) << "holes found";
    const QVector<RectShape> drawn = ResultRects();
    ASSERT_EQ(drawn.size(), camera.size());
    for (int i = 0; i < drawn.size(); ++i) {
        const QRectF pixels(drawn[i].dX * kWidth, drawn[i].dY * kHeight, drawn[i].dWidth * kWidth,
                            drawn[i].dHeight * kHeight);
        EXPECT_NEAR(pixels.left(), camera[i].left(), 1.0) << i;
        EXPECT_NEAR(pixels.top(), camera[i].top(), 1.0) << i;
        EXPECT_NEAR(pixels.width(), camera[i].width(), 1.0) << i;
        EXPECT_NEAR(pixels.height(), camera[i].height(), 1.0) << i;
    }
    QStringList texts;
    for (const StringShape& s : preview->ResultLayer().strings)
        texts << s.strText;
    EXPECT_TRUE(texts.contains(QStringLiteral("Count:%1").arg(camera.size()))) << qPrintable(texts.join(", "));

    // The camera's mask: white on the holes' pixels, shown green; clear elsewhere.
    const QImage mask = preview->ImageView()->GetDrawEraserWidget()->GetImageInfo();
    ASSERT_FALSE(mask.isNull());
    const QPoint hole = camera[0].center().toPoint() * mask.width() / kWidth;
    const QColor inside = mask.pixelColor(hole);
    EXPECT_GT(inside.alpha(), 0);
    EXPECT_GT(inside.green(), 2 * std::max(inside.red(), inside.blue())) << "green on the hole";
    EXPECT_EQ(mask.pixelColor(2, 2).alpha(), 0) << "clear away from the holes";

    const QStringList costs = preview->StatusBar()->Texts();
    EXPECT_TRUE(costs[0].startsWith("Total Cost: ") && !costs[0].contains("--")) << qPrintable(costs[0]);
    EXPECT_TRUE(!costs[1].contains("--") && !costs[2].contains("--")) << qPrintable(costs.join(", "));

    ZEVCustomLabel* percent = preview->TitleBar()->ZoomLabel();
    const QString before = percent->text();
    preview->TitleBar()->ZoomInButton()->click();
    EXPECT_NE(percent->text(), before);
    EXPECT_EQ(percent->text().trimmed(), QStringLiteral("%1%").arg(int(preview->ImageView()->GetCurrentZoomRatio() * 100)));
}

TEST_F(LivePreviewChainTest, RecordedPicturesCarryTheBoxes)
{
    test::TempDir folder;
    {
        CSaveImagePath path;
        path.FolderSelector()->cSetFolder(folder.path());
        path.cOnOKClicked();
    }
    hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
        dialog->show();
        ProcessEventsUntil([&] { return !dialog->isVisible(); }, 20000);
        return 0;
    });
    page->RunButton()->click();
    ASSERT_TRUE(ProcessEventsUntil([&] { return bus.results.size() >= 2; }));
    preview->TitleBar()->SaveButton()->click();
    // The recorder takes its frames on its own road: on a busy machine the
    // results may all come ahead of its first one.
    TqLoControlPluginInterface* recorder = TqLoControlManager::Instance()->GetPlugin();
    ASSERT_NE(recorder, nullptr);
    const auto recorded = [recorder] {
        int converted = 0, received = 0;
        recorder->GetSaveImageProgress(recorder->GetSaveImageDeviceID(), &converted, &received);
        return received;
    };
    ASSERT_TRUE(ProcessEventsUntil([&] { return bus.results.size() >= 8 && recorded() > 0; }, 60000))
        << bus.results.size() << " results, " << recorded() << " frames recorded";
    preview->TitleBar()->SaveButton()->click(); // stops and waits for the last picture
    page->RunButton()->click();

    QMap<int, SOLUTION_RESULT> byNumber;
    for (const SOLUTION_RESULT& r : bus.results)
        byNumber[r.nTotalNum] = r;
    int pictures = 0, edges = 0, coloured = 0;
    QDirIterator it(folder.path(), {QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const int number = QFileInfo(file).baseName().section(QLatin1Char('_'), 0, 0).toInt();
        if (!byNumber.contains(number))
            continue;
        ++pictures;
        const QImage saved(file);
        ASSERT_EQ(saved.size(), QSize(kWidth, kHeight)) << qPrintable(file);
        // Just above each hole's box, where the plate is grey, the box's top edge.
        for (const QRectF& box : CameraBoxes(byNumber[number])) {
            const QPoint above(int(box.center().x()), int(box.top() - 0.5));
            const QColor c = saved.pixelColor(above);
            ++edges;
            coloured += std::abs(c.red() - c.green()) > 40 ? 1 : 0;
        }
    }
    QStringList files;
    for (QDirIterator all(folder.path(), QDir::Files, QDirIterator::Subdirectories); all.hasNext();)
        files << all.next();
    ASSERT_GT(pictures, 0) << "no recorded picture of a known result in " << qPrintable(files.join(", "));
    ASSERT_GT(edges, 0);
    EXPECT_GT(coloured, edges * 3 / 4) << coloured << " of " << edges << " box edges in green or red";
}

} // namespace
} // namespace lotqr::chain
