// The operator's road through the test-image strip, in the real main window
// against the simulated camera: "Image Mode" lists the camera's test images,
// the four buttons add, import and clear them, a drag reorders them on the
// camera, a click runs one, Run All judges them all (from the first, again
// and again) and a thumbnail's close button deletes it.
#include "SchemeRoadChain.h"

#include <QBuffer>
#include <QDrag>
#include <QDragEnterEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTest>

#include "ImgListView.h"
#include "QImageListView.h"
#include "QImageListViewData.h"
#include "QImageManagerWidget.h"
#include "QPrevTitleBar.h"
#include "SchemeRunWidget.h"
#include "TmLoRenderWidget.h"
#include "TqLoCentralWindow.h"
#include "TqLoDeviceImgImportWidget.h"
#include "TqLoDeviceImgWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSwitchButton.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {
namespace {

QByteArray Picture(const QColor& colour, const char* format = "JPG")
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void SendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

class TestImageStripChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        const std::string error = road.Start();
        ASSERT_TRUE(error.empty()) << error;
        road.Window().resize(1800, 1000);
        road.Window().show();
        preview = road.Window().CentralWindow()->Preview();
        strip = preview->TestImageManager();
        list = strip->ListView();
    }
    void TearDown() override
    {
        QImageListView::SetDragRunner({});
        TQRInterface::setFileDialogAnswer(nullptr);
    }

    // The camera's test images ("TestImageGetAllImg"): name and run status.
    QList<QPair<QString, QString>> CameraList() const
    {
        void* buffer = nullptr;
        int length = 0;
        QList<QPair<QString, QString>> images;
        if (!road.Control()->GetAllTestImages(&buffer, &length))
            return images;
        const QJsonObject doc =
            QJsonDocument::fromJson(QByteArray(static_cast<const char*>(buffer), length)).object();
        for (const auto& entry : doc.value("stImageParamList").toArray())
            images << qMakePair(entry.toObject().value("strImageName").toString(),
                                entry.toObject().value("strImageRunStatus").toString());
        return images;
    }
    QStringList CameraNames() const
    {
        QStringList names;
        for (const auto& image : CameraList())
            names << image.first;
        return names;
    }
    QStringList StripNames() const
    {
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names << list->GetImageName(row);
        return names;
    }
    const QImageListViewItem* Item(int row) const
    {
        return static_cast<const QImageListViewItem*>(list->model()->index(row, 0).internalPointer());
    }
    QRect Cell(int row) const { return list->visualRect(list->model()->index(row, 0)); }
    QByteArray CameraBytes(const QString& name) const
    {
        QByteArray bytes(1 << 20, '\0');
        unsigned length = 0;
        if (!road.Control()->ReadTestImage(name.toUtf8().constData(), bytes.data(), bytes.size(), &length))
            return {};
        return bytes.left(int(length));
    }
    bool Rows(int count) const
    {
        return ProcessEventsUntil([&] { return list->model()->rowCount() == count; });
    }

    SchemeRoad road;
    TmLoRenderWidget* preview = nullptr;
    QImageManagerWidget* strip = nullptr;
    QImageListView* list = nullptr;
};

TEST_F(TestImageStripChain, TheTestImagesAreListedAddedReorderedRunJudgedDeletedAndCleared)
{
    const QByteArray red = Picture(Qt::red);
    const QByteArray green = Picture(Qt::green);
    ASSERT_TRUE(road.Control()->WriteTestImage("red.jpg", red.constData(), red.size()));
    ASSERT_TRUE(road.Control()->WriteTestImage("green.jpg", green.constData(), green.size()));

    ZEVCustomSwitchButton* mode = preview->TitleBar()->RenderModeSwitch();
    QTest::mouseClick(mode, Qt::LeftButton, Qt::NoModifier, QPoint(mode->width() * 3 / 4, mode->height() / 2));
    ASSERT_TRUE(strip->isVisible()) << "\"Image Mode\" shows the strip";
    ASSERT_TRUE(Rows(2));
    ASSERT_TRUE(ProcessEventsUntil([&] { return strip->CounterLabel()->text() == "Images(0/2)"; }))
        << qPrintable(strip->CounterLabel()->text());
    EXPECT_EQ(StripNames(), (QStringList{"red.jpg", "green.jpg"}));
    EXPECT_EQ(Item(1)->thumbnail.size(), QSize(125, 94)) << "read from the camera";
    EXPECT_EQ(Item(0)->runStatus, -1) << "not judged yet";

    // Add Image: one local JPEG, byte for byte.
    test::TempDir files;
    const QByteArray blue = Picture(Qt::blue);
    const QString bluePath = files.write("blue.jpg", blue);
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest&) { return bluePath; });
    strip->AddImageButton()->click();
    ASSERT_TRUE(Rows(3));
    EXPECT_EQ(list->GetImageName(2), "blue.jpg");
    EXPECT_EQ(CameraBytes("blue.jpg"), blue);

    // Add Folder: three pictures.
    test::TempDir folder;
    folder.write("f1.jpg", Picture(Qt::cyan));
    folder.write("f2.png", Picture(Qt::magenta, "PNG"));
    folder.write("f3.bmp", Picture(Qt::yellow, "BMP"));
    road.hook.queueFileAnswer(folder.path());
    strip->AddFolderButton()->click();
    ASSERT_TRUE(Rows(6));
    EXPECT_EQ(StripNames().mid(3), (QStringList{"f1.jpg", "f2.png", "f3.bmp"}));
    EXPECT_EQ(CameraNames(), StripNames());

    // Import from Camera: two stored images chosen in "Import Acquired Image".
    QStringList chosen;
    road.hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
        auto* import = qobject_cast<TqLoDeviceImgImportWidget*>(dialog);
        if (!import)
            return 0;
        TqLoDeviceImgWidget* page = import->Page();
        page->SearchButton()->click();
        if (!ProcessEventsUntil([&] { return page->ListView()->GetImageNames().size() >= 2; }))
            return 0;
        for (int row : {0, 1}) {
            ImgListView* stored = page->ListView();
            const QRect cell = stored->visualRect(stored->model()->index(row, 0));
            QTest::mouseClick(stored->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        }
        chosen = import->GetSelectedImages();
        import->cOnOKClicked();
        return import->result();
    });
    strip->CameraImportButton()->click();
    ASSERT_EQ(chosen.size(), 2);
    ASSERT_TRUE(Rows(8));
    EXPECT_EQ(StripNames().mid(6), chosen);
    EXPECT_EQ(CameraNames(), StripNames());

    // Dragging the first image to the end reorders the camera's list.
    list->scrollTo(list->model()->index(7, 0));
    const QPoint from = Cell(0).center();
    const QPoint to(Cell(7).right() - 10, Cell(7).center().y());
    QImageListView::SetDragRunner([&](QDrag* drag) {
        QDragEnterEvent enter(to, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent move(to, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        QDropEvent drop(to, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &drop);
        return drop.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
    });
    SendMouse(list->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(list->viewport(), QEvent::MouseMove, from + QPoint(QApplication::startDragDistance(), 0),
              Qt::LeftButton);
    SendMouse(list->viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
    ASSERT_EQ(StripNames().last(), "red.jpg");
    EXPECT_EQ(CameraNames(), StripNames()) << "the camera's new order";
    list->scrollToTop();

    // A click runs once on that image: green, now first.
    const QString greenAt = QString::number(StripNames().indexOf("green.jpg") + 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(0).center());
    ASSERT_TRUE(ProcessEventsUntil([&] { return strip->CounterLabel()->text() == "Images(" + greenAt + "/8)"; }))
        << qPrintable(strip->CounterLabel()->text());
    ASSERT_TRUE(ProcessEventsUntil([&] {
        const QImage shown = preview->CurrentImage();
        if (shown.isNull())
            return false;
        const QColor c = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        return c.green() > 200 && c.red() < 60 && c.blue() < 60;
    })) << "a frame of the clicked picture";
    int position = 0;
    ASSERT_TRUE(road.Control()->GetTestImageRunPos(&position));
    EXPECT_EQ(position, 1);

    // Run All: every thumbnail tagged as the camera judged it.
    SchemeRunWidget* runPage = road.Window().CentralWindow()->RunPage();
    runPage->RunAllButton()->click();
    ASSERT_TRUE(ProcessEventsUntil([&] { return GetRunState() == RUN_MODE_STOP; })) << "the run did not end";
    const auto judged = CameraList();
    ASSERT_EQ(judged.size(), 8);
    ASSERT_TRUE(ProcessEventsUntil([&] {
        for (int row = 0; row < 8; ++row)
            if (QString::number(Item(row)->runStatus) != judged.at(row).second)
                return false;
        return true;
    })) << "the tags follow the results";
    for (const auto& image : judged)
        EXPECT_NE(image.second, "-1") << qPrintable(image.first);

    // A thumbnail's close button deletes that image on the camera.
    const QString doomed = list->GetImageName(1);
    const QPoint close = QImageListView::DeleteArea(Cell(1)).center();
    SendMouse(list->viewport(), QEvent::MouseButtonPress, close, Qt::LeftButton);
    SendMouse(list->viewport(), QEvent::MouseButtonRelease, close, Qt::NoButton);
    EXPECT_FALSE(CameraNames().contains(doomed));
    EXPECT_EQ(list->model()->rowCount(), 7);
    EXPECT_EQ(CameraNames(), StripNames());

    // Clear Image, confirmed.
    strip->ClearImageButton()->click();
    EXPECT_EQ(road.hook.last().text, "Be sure to clear test images?");
    EXPECT_TRUE(CameraNames().isEmpty());
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(strip->CounterLabel()->text(), "Images(0/0)");
}

// Run All runs every test image from the first, whichever was clicked last,
// and runs again when pressed again.
TEST_F(TestImageStripChain, RunAllTagsEveryTestImageAfterAClickOnTheSecondAndRunsAgain)
{
    constexpr int kImages = 7;
    for (int i = 0; i < kImages; ++i) {
        const QByteArray jpeg = Picture(QColor::fromHsv(i * 50, 200, 200));
        const QByteArray name = QByteArrayLiteral("image") + QByteArray::number(i + 1) + ".jpg";
        ASSERT_TRUE(road.Control()->WriteTestImage(name.constData(), jpeg.constData(), jpeg.size()));
    }
    ZEVCustomSwitchButton* mode = preview->TitleBar()->RenderModeSwitch();
    QTest::mouseClick(mode, Qt::LeftButton, Qt::NoModifier, QPoint(mode->width() * 3 / 4, mode->height() / 2));
    ASSERT_TRUE(Rows(kImages));
    const auto tagged = [&] {
        for (int row = 0; row < kImages; ++row)
            if (Item(row)->runStatus == -1)
                return false;
        return true;
    };

    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(1).center());
    ASSERT_TRUE(ProcessEventsUntil([&] { return strip->CounterLabel()->text() == "Images(2/7)"; }))
        << qPrintable(strip->CounterLabel()->text());
    ASSERT_TRUE(ProcessEventsUntil([&] { return Item(1)->runStatus != -1; })) << "the click ran the second";
    EXPECT_EQ(Item(0)->runStatus, -1);

    SchemeRunWidget* runPage = road.Window().CentralWindow()->RunPage();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "Run All " << round);
        const int64_t before = road.Camera().status().solutionTotal;
        runPage->RunAllButton()->click();
        EXPECT_EQ(GetRunState(), RUN_MODE_CONTINUOUS);
        ASSERT_TRUE(ProcessEventsUntil([&] { return GetRunState() == RUN_MODE_STOP; })) << "the run did not end";
        EXPECT_EQ(road.Camera().status().solutionTotal, before + kImages) << "every test image ran once";
        EXPECT_TRUE(ProcessEventsUntil(tagged)) << "every thumbnail tagged";
        for (const auto& image : CameraList())
            EXPECT_NE(image.second, "-1") << qPrintable(image.first);
        EXPECT_TRUE(runPage->RunAllButton()->isEnabled());
    }
}

} // namespace
} // namespace lotqr::chain
