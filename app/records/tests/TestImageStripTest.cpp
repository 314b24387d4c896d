// The preview's test-image strip over a scripted camera: its item store, the
// thread that reads the camera's list, the view's drags and clicks, the
// import thread and the panel's buttons and bus messages.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QScrollBar>
#include <QTest>

#include <thread>

#include "DeviceImageBuffer.h"
#include "ImportTestImageThread.h"
#include "ListenRegistry.h"
#include "QImageListView.h"
#include "LogTableView.h"
#include "lotqr/testsupport/LibraryEventsProbe.h"
#include "QImageListViewData.h"
#include "QImageManagerWidget.h"
#include "QImageUpdateThread.h"
#include "TqLoDeviceImgImportWidget.h"
#include "TqLoDeviceImgWidget.h"
#include "ImgListView.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/FakeCameraTest.h"
#include "lotqr/testsupport/Gate.h"
#include "lotqr/testsupport/TempDir.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace lotqr::test {
namespace {

constexpr int kStripWaitMs = 20000;

QByteArray Picture(int width, int height, const char* format = "JPG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 90, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QList<FakeControl::StoredImage> Held(const QStringList& names, const QByteArray& bytes = Picture(64, 48))
{
    QList<FakeControl::StoredImage> images;
    for (const QString& name : names)
        images.append({name, QStringLiteral("2026-12-01 08:00:00"), QStringLiteral("-1"), bytes});
    return images;
}

QStringList Names(const QImageListViewData& store)
{
    QStringList names;
    for (int row = 0; row < store.VisibleCount(); ++row)
        names << store.ItemAt(row)->name;
    return names;
}

QStringList Rows(const QImageListView& view)
{
    QStringList names;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        names << view.GetImageName(row);
    return names;
}

const QImageListViewItem* ItemOfRow(const QImageListView& view, int row)
{
    return static_cast<const QImageListViewItem*>(view.model()->index(row, 0).internalPointer());
}

// Waits until the thread's pass has ended and its signals were handled.
bool PassEnded(QThread* thread)
{
    const bool ended = QTest::qWaitFor([&] { return thread->isFinished(); }, kStripWaitMs);
    QCoreApplication::processEvents();
    return ended;
}

void SendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Bus messages with the argument each one carried.
class BusLog : public ITqLoListen {
public:
    BusLog() { ListenRegistry::GetInstance()->Register(this, 2); }
    ~BusLog() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void* arg) override
    {
        QString entry = QString::number(msg);
        switch (msg) {
        case NOTIFY_TEST_IMAGE_DELETED:
        case NOTIFY_TEST_IMAGE_RUN_POSITION:
        case NOTIFY_TEST_IMAGE_CURRENT_INDEX:
            entry += arg ? QStringLiteral(":%1").arg(*static_cast<int*>(arg)) : QStringLiteral(":null");
            break;
        case NOTIFY_TEST_IMAGE_ADDED:
            entry += arg ? QStringLiteral(":") + *static_cast<QString*>(arg) : QStringLiteral(":null");
            break;
        case NOTIFY_TEST_IMAGE_IMPORT_PC:
        case NOTIFY_TEST_IMAGE_IMPORT_CAMERA:
            entry += arg ? QStringLiteral(":") + static_cast<QStringList*>(arg)->join(QLatin1Char('|'))
                         : QStringLiteral(":null");
            break;
        default:
            if (arg)
                entry += QStringLiteral(":arg");
        }
        messages << entry;
    }
    QStringList Of(int msg) const
    {
        QStringList found;
        for (const QString& m : messages)
            if (m.section(QLatin1Char(':'), 0, 0) == QString::number(msg))
                found << m;
        return found;
    }
    QStringList messages;
};

TEST(QImageListViewDataTest, KeepsTheNewestThousandAndRemovesAndMovesRows)
{
    QImageListViewData store;
    QList<QImageListViewItem*> created;
    for (int i = 0; i < 1200; ++i)
        created << store.CreateItem();
    ASSERT_TRUE(store.UpdateWindow(true));
    store.Publish();
    EXPECT_EQ(store.Count(), 1000);
    ASSERT_EQ(store.VisibleCount(), 1000);
    EXPECT_EQ(store.ItemAt(0), created.at(200)) << "the newest 1000, in creation order";
    EXPECT_EQ(created.first()->runStatus, -1);
    QImageListViewItem* appended = store.CreateItem();
    store.AppendItem(appended);
    EXPECT_EQ(store.PendingCount(), 1000) << "AppendItem keeps at most 1000";
    store.Publish();
    EXPECT_EQ(store.ItemAt(0), created.at(201));
    EXPECT_EQ(store.ItemAt(999), appended);

    store.Clear();
    for (const char* name : {"A", "B", "C", "D"})
        store.CreateItem()->name = QLatin1String(name);
    store.UpdateWindow(true);
    store.Publish();
    store.MoveItem(0, 2, store.ItemAt(0));
    EXPECT_EQ(Names(store), QString("B C A D").split(' '));
    EXPECT_EQ(store.PendingCount(), 4);
    for (int key = 0; key < 4; ++key)
        EXPECT_EQ(store.ItemByKey(key), store.ItemAt(key)) << "key " << key << " is row " << key;

    const int count = store.Count();
    store.RemoveAt(-1);
    EXPECT_EQ(store.Count(), count);
    EXPECT_EQ(store.VisibleCount(), 4);
    store.RemoveAt(1);
    EXPECT_EQ(Names(store), QString("B A D").split(' '));
    EXPECT_EQ(store.ItemCount(), 3) << "the item went with its row";
    EXPECT_EQ(store.Count(), count - 1);
    store.RemoveAt(7);
    EXPECT_EQ(store.Count(), count - 2) << "a row beyond the lists still lowers the count";
    EXPECT_EQ(store.VisibleCount(), 3);
}

TEST(DeviceImageBufferTest, GrowsToTheReportedSizeAndRefusesMoreThanTheDeviceFileLimit)
{
    struct Case {
        unsigned reported;       // by the first read
        unsigned reportedAgain;  // by the second read
        DeviceImageBuffer::Result result;
        int reads;
        unsigned capacity;
    };
    const unsigned limit = DeviceImageBuffer::kMaxImageSize;
    const Case cases[] = {
        {100, 100, DeviceImageBuffer::Read, 1, 1024},
        {1024, 1024, DeviceImageBuffer::Read, 1, 1024},
        {5000, 5000, DeviceImageBuffer::Read, 2, 5000},
        {limit, limit, DeviceImageBuffer::Read, 2, limit},
        {limit + 1, 0, DeviceImageBuffer::TooLarge, 1, 1024},
        {65u << 20, 0, DeviceImageBuffer::TooLarge, 1, 1024},
        {5000, 6000, DeviceImageBuffer::TooLarge, 2, 5000},
    };
    for (const Case& c : cases) {
        DeviceImageBuffer buffer;
        QList<int> sizes;
        const auto result = buffer.ReadImage([&](char*, int size, unsigned* length, bool repeated) {
            sizes << size;
            *length = repeated ? c.reportedAgain : c.reported;
            return true;
        });
        EXPECT_EQ(result, c.result) << c.reported;
        EXPECT_EQ(sizes.size(), c.reads) << c.reported;
        EXPECT_EQ(buffer.Capacity(), c.capacity) << c.reported << ": nothing allocated beyond it";
        EXPECT_EQ(buffer.Size(), c.result == DeviceImageBuffer::Read ? c.reported : 0u);
    }
    DeviceImageBuffer buffer;
    EXPECT_EQ(buffer.ReadImage([](char*, int, unsigned*, bool) { return false; }), DeviceImageBuffer::ReadFailed);

    char name[DeviceImageBuffer::kNameBufferSize];
    EXPECT_TRUE(DeviceImageBuffer::NameForCamera(QString(41, QChar(0x56FE)) + ".jpg", name)) << "127 bytes";
    EXPECT_EQ(QString::fromUtf8(name), QString(41, QChar(0x56FE)) + ".jpg");
    EXPECT_FALSE(DeviceImageBuffer::NameForCamera(QString(41, QChar(0x56FE)) + "a.jpg", name)) << "128 bytes";
}

class TestImageStripTest : public FakeCameraTest {
protected:
    void TearDown() override
    {
        QImageListView::SetDragRunner({});
        TQRInterface::setFileDialogAnswer({});
        FakeCameraTest::TearDown();
    }
    QStringList Calls(const QString& operation) const { return camera->CallLog().filter(operation); }

    XdgRedirect home;
};

TEST_F(TestImageStripTest, TheUpdateThreadReadsEveryTestImageIntoSmallThumbnails)
{
    const QByteArray big = Picture(1000, 1000);
    QList<FakeControl::StoredImage> held = Held({"big.jpg", "judged.png"});
    held[0].bytes = big;
    held[0].runStatus = "1";
    held[1].runStatus = "0";
    camera->SetTestImages(held);
    QImageListViewData store;
    QImageUpdateThread thread(&store);
    QSignalSpy totals(&thread, &QImageUpdateThread::SigImgTotalNumChanged);
    QSignalSpy ends(&thread, &QImageUpdateThread::SigEndThread);
    thread.Restart();
    ASSERT_TRUE(PassEnded(&thread));
    EXPECT_EQ(ends.size(), 1);
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(totals.at(0).at(0).toInt(), 2);
    store.Publish();
    ASSERT_EQ(Names(store), QString("big.jpg judged.png").split(' '));
    EXPECT_EQ(store.ItemAt(0)->thumbnail.size(), QSize(94, 94));
    EXPECT_EQ(store.ItemAt(0)->runStatus, 1);
    EXPECT_EQ(store.ItemAt(1)->runStatus, 0);
    EXPECT_EQ(store.ItemAt(1)->type, "png");
    const QStringList reads = Calls("ReadTestImage(big.jpg");
    ASSERT_EQ(reads.size(), 2) << "larger than the buffer: read twice";
    EXPECT_EQ(reads.at(0), "ReadTestImage(big.jpg, ptr, 1024, ptr)");
    EXPECT_EQ(reads.at(1), QStringLiteral("ReadTestImage(big.jpg, ptr, %1, ptr)").arg(big.size()))
        << "into a buffer of exactly its size";

    camera->ClearCallLog();
    thread.Restart();
    ASSERT_TRUE(PassEnded(&thread));
    EXPECT_TRUE(Calls("ReadTestImage").isEmpty()) << "thumbnails are cached by name";
    EXPECT_EQ(totals.size(), 1) << "an unchanged total is not reported again...";
    thread.ClearCache();
    thread.Restart();
    ASSERT_TRUE(PassEnded(&thread));
    EXPECT_EQ(totals.size(), 2) << "...until the view's reload forgets it";
}

TEST_F(TestImageStripTest, OutsideInputFromTheCameraIsRefusedAndDumpedInsideTheUserDataFolder)
{
    camera->SetTestImages(Held({"../x.jpg", "huge.jpg"}, "no picture at all"));
    QImageListViewData store;
    QImageUpdateThread thread(&store);
    thread.Restart();
    ASSERT_TRUE(PassEnded(&thread));
    store.Publish();
    ASSERT_EQ(store.VisibleCount(), 2);
    EXPECT_TRUE(store.ItemAt(0)->thumbnail.isNull());
    const QString dump = TQRInterface::userDataPath() + "/" + TQRInterface::safeFileName("../x.jpg");
    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(dump);
    EXPECT_EQ(file.readAll(), "no picture at all");
    EXPECT_FALSE(QFile::exists(TQRInterface::userDataPath() + "/../x.jpg")) << "never outside the folder";

    camera->SetResult("ReadTestImage", 65 << 20);
    camera->ClearCallLog();
    thread.ClearCache();
    thread.Restart();
    ASSERT_TRUE(PassEnded(&thread));
    EXPECT_EQ(Calls("ReadTestImage(huge.jpg").size(), 1) << "65 MiB are never read";

    camera->SetDeviceFile("GetAllTestImages", R"({"TotleNum":2,"stImageParamList":[{"strImageName":"a.jpg"}]})");
    QSignalSpy totals(&thread, &QImageUpdateThread::SigImgTotalNumChanged);
    QFile::remove(TQRInterface::userDataPath() + "/TestImgList.json");
    store.Clear();
    thread.ClearCache();
    thread.Restart();
    ASSERT_TRUE(PassEnded(&thread));
    EXPECT_TRUE(totals.isEmpty()) << "\"TotleNum\" as a number fails";
    EXPECT_EQ(store.ItemCount(), 0);
    EXPECT_FALSE(QFile::exists(TQRInterface::userDataPath() + "/TestImgList.json")) << "without a dump";
}

class StripViewTest : public TestImageStripTest {
protected:
    void SetUp() override
    {
        TestImageStripTest::SetUp();
        camera->SetTestImages(Held({"A.jpg", "B.jpg", "C.jpg", "D.jpg"}));
        view = std::make_unique<QImageListView>();
        view->resize(640, 112);
        view->show();
        view->ReloadImages();
        ASSERT_TRUE(PassEnded(view->findChild<QImageUpdateThread*>()));
        ASSERT_EQ(Rows(*view), (QStringList{"A.jpg", "B.jpg", "C.jpg", "D.jpg"}));
        camera->ClearCallLog();
    }
    void TearDown() override
    {
        view.reset();
        TestImageStripTest::TearDown();
    }
    QRect Cell(int row) const { return view->visualRect(view->model()->index(row, 0)); }
    QWidget* Viewport() const { return view->viewport(); }
    // Drags from one point to another; the platform part delivers the drag
    // to `target` (the view itself unless another widget is named).
    void Drag(const QPoint& from, const QPoint& to)
    {
        QImageListView::SetDragRunner([&](QDrag* drag) {
            QDragEnterEvent enter(to, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Viewport(), &enter);
            if (!enter.isAccepted())
                return Qt::IgnoreAction;
            QDragMoveEvent move(to, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Viewport(), &move);
            QDropEvent drop(to, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Viewport(), &drop);
            return drop.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
        });
        SendMouse(Viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton);
        SendMouse(Viewport(), QEvent::MouseMove, from + QPoint(QApplication::startDragDistance(), 0), Qt::LeftButton);
        SendMouse(Viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    std::unique_ptr<QImageListView> view;
};

TEST_F(StripViewTest, DragsReorderTheCamerasTestImagesAndClicksReportTheirRow)
{
    struct Case {
        const char* what;
        int dragged;
        int targetX;  // -1: the left edge of the fourth cell
        bool refused;
        const char* call;
        const char* order;
    };
    const Case cases[] = {
        {"first into the gap between third and fourth", 0, -1, false, "ChangeTestImagePos(1, 3)", "B C A D"},
        {"fourth to the far left", 3, 30, false, "ChangeTestImagePos(4, 1)", "D B C A"},
        {"onto its own place", 1, -2, false, nullptr, "D B C A"},
        {"refused by the camera", 0, -1, true, "ChangeTestImagePos(1, 3)", "D B C A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera->ClearCallLog();
        hook.clear();
        if (c.refused)
            camera->FailCall("ChangeTestImagePos", FakeControl::kDefaultFailure, 1);
        const QPoint from = Cell(c.dragged).center();
        const int x = c.targetX == -1 ? Cell(3).left() : c.targetX == -2 ? from.x() + 12 : c.targetX;
        Drag(from, QPoint(x, from.y()));
        EXPECT_EQ(Calls("ChangeTestImagePos"), c.call ? QStringList{c.call} : QStringList());
        QStringList order = Rows(*view);
        order.replaceInStrings(".jpg", "");
        EXPECT_EQ(order, QString(c.order).split(' '));
        EXPECT_EQ(hook.count(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(hook.last().text, "Change image position failed.");
            EXPECT_EQ(hook.last().title, "Prompt");
        }
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(ItemOfRow(*view, row)->dropIndicator, 0) << "the drop mark goes with the drop";
    }
    QStringList camerasOrder;
    for (const FakeControl::StoredImage& image : camera->TestImages())
        camerasOrder << image.name.section('.', 0, 0);
    EXPECT_EQ(camerasOrder, QString("D B C A").split(' ')) << "the strip shows the camera's order";

    // A drag from elsewhere is neither accepted nor dropped.
    QMimeData foreign;
    foreign.setData(QImageListView::kDragFormat, QByteArray());
    QDragEnterEvent enter(Cell(1).center(), Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(Cell(1).center(), Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());

    QSignalSpy clicks(view.get(), &QImageListView::SigMouseClicked);
    QSignalSpy deletes(view.get(), &QImageListView::SigDeleteItem);
    const QPoint close = QImageListView::DeleteArea(Cell(2)).center();
    SendMouse(Viewport(), QEvent::MouseButtonPress, close, Qt::LeftButton);
    EXPECT_EQ(ItemOfRow(*view, 1)->closeIcon, QImageListViewItem::CloseIcon(false));
    EXPECT_EQ(ItemOfRow(*view, 2)->closeIcon, QImageListViewItem::CloseIcon(true)) << "pressed: the hover picture";
    EXPECT_FALSE(ItemOfRow(*view, 2)->closeIcon.isNull());
    SendMouse(Viewport(), QEvent::MouseButtonRelease, close + QPoint(3, 2), Qt::NoButton);
    ASSERT_EQ(deletes.size(), 1) << "within 5 px";
    EXPECT_EQ(deletes.at(0).at(0).toInt(), 2);
    EXPECT_TRUE(clicks.isEmpty());
    SendMouse(Viewport(), QEvent::MouseButtonPress, close, Qt::LeftButton);
    SendMouse(Viewport(), QEvent::MouseButtonRelease, close + QPoint(3, 3), Qt::NoButton);
    EXPECT_EQ(deletes.size(), 1) << "6 px is no click";
    EXPECT_TRUE(clicks.isEmpty());

    SendMouse(Viewport(), QEvent::MouseButtonPress, Cell(1).center(), Qt::LeftButton);
    SendMouse(Viewport(), QEvent::MouseButtonRelease, Cell(1).center(), Qt::NoButton);
    EXPECT_EQ(view->currentIndex().row(), 1);
    const QPoint beside(Cell(3).right() + 40, Cell(3).center().y());
    SendMouse(Viewport(), QEvent::MouseButtonPress, beside, Qt::LeftButton);
    SendMouse(Viewport(), QEvent::MouseButtonRelease, beside, Qt::NoButton);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), -1) << "beside all thumbnails";
    EXPECT_FALSE(view->currentIndex().isValid());

    view->AddImage("a.b.png", QImage());
    EXPECT_TRUE(view->ContainsImage("a.b.png"));
    EXPECT_FALSE(view->ContainsImage("A.b.png"));
    EXPECT_FALSE(view->ContainsImage("a.b"));
    EXPECT_EQ(ItemOfRow(*view, 4)->type, "png");
    EXPECT_EQ(ItemOfRow(*view, 4)->runStatus, -1);
}

TEST_F(StripViewTest, AnImageAddedDuringAReloadEndsIt)
{
    Gate gate;
    bool first = true;
    camera->SetCallHook("ReadTestImage", [&] {
        if (std::exchange(first, false))
            gate.Wait();
    });
    auto* thread = view->findChild<QImageUpdateThread*>();
    QSignalSpy totals(view.get(), &QImageListView::SigImgTotalNumChanged);
    view->ReloadImages();
    gate.WaitUntilReached();
    // Opened once AddImage has asked the pass to stop, which it then does
    // before the next image.
    std::thread opener([&] {
        while (!thread->IsStopping())
            std::this_thread::yield();
        gate.Open();
    });
    view->AddImage("E.jpg", QImage());
    opener.join();
    EXPECT_EQ(Rows(*view), QString("A.jpg E.jpg").split(' ')) << "what was loaded, then the added image";
    EXPECT_FALSE(thread->isRunning()) << "not restarted";
    EXPECT_EQ(Calls("ReadTestImage").size(), 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(totals.size(), 1) << "the total is reported on every reload";
    EXPECT_EQ(totals.at(0).at(0).toInt(), 4);
}

class ImportThreadTest : public TestImageStripTest {
protected:
    void Run(ImportTestImageThread& thread)
    {
        thread.start();
        ASSERT_TRUE(PassEnded(&thread));
    }
    TempDir folder;
};

TEST_F(ImportThreadTest, LocalFilesUploadUntilTheFirstThatFails)
{
    ImportTestImageThread thread;
    QSignalSpy images(&thread, &ImportTestImageThread::SigImportTestImage);
    QSignalSpy errors(&thread, &ImportTestImageThread::SigImportTestImageErr);
    QStringList paths;
    for (int i = 1; i <= 5; ++i)
        paths << (i == 3 ? folder.filePath("3.jpg") : folder.write(QStringLiteral("%1.jpg").arg(i), Picture(300, 200)));
    thread.SetImportType(ImportTestImageThread::ImportLocalFiles);
    thread.SetImportFiles(paths);
    Run(thread);
    ASSERT_EQ(images.size(), 2) << "the third cannot be read";
    EXPECT_EQ(images.at(1).at(0).toString(), "2.jpg");
    EXPECT_EQ(images.at(0).at(1).value<QImage>().size(), QSize(128, 85));
    EXPECT_TRUE(errors.isEmpty()) << "and says nothing";
    ASSERT_EQ(camera->TestImages().size(), 2);
    EXPECT_EQ(camera->TestImages().at(0).bytes, Picture(300, 200)) << "byte for byte";

    const QString text = folder.write("notes.jpg", "not a picture");
    thread.SetImportType(ImportTestImageThread::ImportOneImage);
    thread.SetImageName(text);
    Run(thread);
    EXPECT_EQ(images.size(), 2);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "QImage loadFromData Failed :notes.jpg");
    EXPECT_EQ(camera->TestImages().last().name, "notes.jpg") << "it stays on the camera";

    camera->FailCall("WriteTestImage", 0xA0000002, 1);
    thread.SetImageName(paths.at(0));
    Run(thread);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.at(1).at(0).toString(), "Import Test Image Failed :ErrorCode = a0000002.");
}

TEST_F(ImportThreadTest, StoredImagesArriveScaledAndStopAtTheFirstRefusal)
{
    camera->SetStoredImages({{"wide.jpg", "", "0", Picture(4000, 3000)},
                             {"square.jpg", "", "0", Picture(600, 600)},
                             {"small.jpg", "", "1", Picture(600, 500)},
                             {"broken.jpg", "", "1", "no picture"}});
    ImportTestImageThread thread;
    QSignalSpy images(&thread, &ImportTestImageThread::SigImportTestImage);
    QSignalSpy errors(&thread, &ImportTestImageThread::SigImportTestImageErr);
    thread.SetImportType(ImportTestImageThread::ImportStoredImages);
    thread.SetCameraImageNames({"wide.jpg", "broken.jpg", "square.jpg", "small.jpg"});
    Run(thread);
    ASSERT_EQ(images.size(), 3) << "an image that does not decode is passed over";
    EXPECT_EQ(images.at(0).at(1).value<QImage>().size(), QSize(616, 462));
    EXPECT_EQ(images.at(1).at(1).value<QImage>().size(), QSize(616, 616));
    EXPECT_EQ(images.at(2).at(1).value<QImage>().size(), QSize(600, 500));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(camera->TestImages().size(), 3);

    images.clear();
    camera->ClearCallLog();
    camera->SetTestImages({});
    int imports = 0;
    camera->SetCallHook("ImportSavedImageAsTestImage", [&] {
        if (++imports == 2)
            camera->FailCall("ImportSavedImageAsTestImage", 0xA0000003, 1);
    });
    thread.SetCameraImageNames({"wide.jpg", "square.jpg", "small.jpg"});
    Run(thread);
    ASSERT_EQ(images.size(), 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "Import test image from camera failed :ErrorCode = a0000003.");
    EXPECT_EQ(Calls("ImportSavedImageAsTestImage").size(), 2) << "it stops there";
}

class PanelTest : public TestImageStripTest {
protected:
    // Deletes on the camera as the run view does, and removes the row on success.
    class Deleter : public ITqLoListen {
    public:
        explicit Deleter(QImageManagerWidget* panel) : m_panel(panel)
        {
            ListenRegistry::GetInstance()->Register(this, 0);
        }
        ~Deleter() { ListenRegistry::GetInstance()->Unregister(this); }
        void notify(int msg, void* arg) override
        {
            if (msg != NOTIFY_TEST_IMAGE_DELETED || !arg || refuse)
                return;
            m_panel->RemoveTestImage(*static_cast<int*>(arg));
            m_panel->AddImageCount(-1);
        }
        bool refuse = false;

    private:
        QImageManagerWidget* m_panel;
    };

    void Fill(const QStringList& names)
    {
        for (const QString& name : names)
            panel.AddTestImage(name, QImage());
        panel.AddImageCount(names.size());
    }
    QString Counter() const { return panel.CounterLabel()->text(); }
    QList<bool> Enabled() const
    {
        return {panel.AddImageButton()->isEnabled(), panel.AddFolderButton()->isEnabled(),
                panel.CameraImportButton()->isEnabled(), panel.ClearImageButton()->isEnabled(),
                panel.ListView()->isEnabled()};
    }
    void Bus(int msg, void* arg = nullptr) { ListenRegistry::GetInstance()->Broadcast(msg, arg); }

    QImageManagerWidget panel;
    BusLog bus;
};

TEST_F(PanelTest, TheCountLimitsAddingAndRunsLockTheButtons)
{
    EXPECT_EQ(Counter(), "Images(0/0)");
    EXPECT_EQ(panel.AddImageButton()->toolTip(), "Add Image");
    for (int i = 0; i < 199; ++i)
        panel.AddImageCount(1);
    EXPECT_TRUE(panel.AddImageButton()->isEnabled()) << "199";
    panel.AddImageCount(1);
    EXPECT_EQ(Enabled(), (QList<bool>{false, true, true, true, true})) << "200 disable Add Image only";
    EXPECT_EQ(Counter(), "Images(0/200)");

    Bus(NOTIFY_RUN_STARTED);
    EXPECT_EQ(Enabled(), (QList<bool>{false, false, false, false, false}));
    Bus(NOTIFY_RUN_STOPPED);
    EXPECT_EQ(Enabled(), (QList<bool>{false, false, false, true, true})) << "no adding at 200";
    panel.AddImageCount(-1);
    Bus(NOTIFY_RUN_STARTED);
    Bus(NOTIFY_RUN_IDLE);
    EXPECT_EQ(Enabled(), (QList<bool>{true, true, true, true, true}));

    int current = 2;
    Bus(NOTIFY_TEST_IMAGE_CURRENT_INDEX, &current);
    EXPECT_EQ(Counter(), "Images(2/199)");
    for (int msg : {NOTIFY_CAMERA_LOGGED_OUT, NOTIFY_BEFORE_LOGIN_SWITCH}) {
        panel.AddImageCount(3);
        Bus(NOTIFY_TEST_IMAGE_CURRENT_INDEX, &current);
        Bus(msg);
        EXPECT_EQ(Counter(), "Images(0/0)") << msg;
        EXPECT_EQ(panel.CurrentIndex(), 0);
        EXPECT_FALSE(panel.ClearImageButton()->isEnabled());
        EXPECT_TRUE(panel.AddImageButton()->isEnabled());
    }

    panel.AddImageCount(2);
    EXPECT_TRUE(panel.ClearImageButton()->isEnabled());
    panel.ReloadTestImages(); // the camera holds none
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.ClearImageButton()->isEnabled(); }, kStripWaitMs));
    EXPECT_EQ(Counter(), "Images(0/0)");
}

TEST_F(PanelTest, AddedFilesAreCheckedBeforeAnythingReachesTheCamera)
{
    Fill({"kept.jpg"});
    TempDir folder;
    QString answer;
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest& request) {
        EXPECT_EQ(request.caption, "Select Image");
        EXPECT_EQ(request.filter, "Images(*.png *.jpg *.bmp)");
        return answer;
    });
    struct Case {
        QString name;
        const char* hint; // null: accepted
    };
    const Case cases[] = {
        {"kept.jpg", "Exist the same name in camera."},
        {QString(129 - 4, 'n') + ".jpg", "The file name length is too long."},
        {QString(41, QChar(0x56FE)) + "a.jpg", "The file name length is too long."}, // 128 bytes
        {QString(41, QChar(0x56FE)) + ".jpg", nullptr},                            // 127 bytes
        {"new.jpg", nullptr},
    };
    for (const Case& c : cases) {
        hook.clear();
        bus.messages.clear();
        answer = folder.path() + "/" + c.name;
        panel.AddImageButton()->click();
        if (c.hint) {
            EXPECT_EQ(hook.last().text, c.hint) << qPrintable(c.name);
            EXPECT_EQ(hook.last().title, "Prompt");
            EXPECT_TRUE(bus.messages.isEmpty()) << qPrintable(c.name);
        } else {
            EXPECT_EQ(hook.count(), 0) << qPrintable(c.name);
            EXPECT_EQ(bus.messages, (QStringList{QStringLiteral("4:") + answer, "17"})) << qPrintable(c.name);
        }
    }
    answer = "/" + QString(300, 'p') + "/a.jpg";
    panel.AddImageButton()->click();
    EXPECT_EQ(hook.last().text, "The file path is too long.");
    EXPECT_TRUE(Calls("TestImage").isEmpty()) << "the panel itself never calls the camera";
}

TEST_F(PanelTest, AFolderIsUploadedOnlyWhenEveryFileInItPasses)
{
    struct Case {
        QStringList files;
        const char* hint;
    };
    const QString bytes128 = QString(41, QChar(0x56FE)) + "a.jpg";
    const Case cases[] = {
        {{"a.jpg", QString(125, 'n') + ".jpg", "c.png"}, "The file name length is too long."},
        {{"a.jpg", bytes128}, "The file name length is too long."},
        {{"a.jpg", "kept.jpg"}, "Exist the same name in camera:kept.jpg"},
        {{"b.bmp", "a.jpg", "notes.txt"}, nullptr},
    };
    Fill({"kept.jpg"});
    for (const Case& c : cases) {
        TempDir folder;
        for (const QString& name : c.files)
            folder.write(name, "x");
        hook.clear();
        bus.messages.clear();
        hook.queueFileAnswer(folder.path());
        panel.AddFolderButton()->click();
        EXPECT_EQ(hook.records().first().kind, "getExistingDirectory");
        if (c.hint) {
            EXPECT_EQ(hook.last().text, c.hint);
            EXPECT_TRUE(bus.messages.isEmpty()) << "nothing is uploaded";
        } else {
            const QString paths = folder.filePath("a.jpg") + "|" + folder.filePath("b.bmp");
            EXPECT_EQ(bus.messages, (QStringList{"5:" + paths, "17"}))
                << "sorted by name";
        }
    }
    hook.clear();
    panel.AddFolderButton()->click(); // cancelled
    EXPECT_EQ(hook.count(), 1);
}

TEST_F(PanelTest, DeletesMoveTheCurrentIndexOnlyWhenTheRowWent)
{
    Deleter deleter(&panel);
    Fill({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
    int current = 3;
    Bus(NOTIFY_TEST_IMAGE_CURRENT_INDEX, &current);
    EXPECT_EQ(panel.ListView()->currentIndex().row(), 2);

    panel.ListView()->SigDeleteItem(0);
    EXPECT_EQ(panel.CurrentIndex(), 2) << "one before it";
    EXPECT_EQ(Counter(), "Images(2/4)");
    EXPECT_EQ(panel.ListView()->currentIndex().row(), 1);

    deleter.refuse = true;
    panel.ListView()->SigDeleteItem(0);
    EXPECT_EQ(panel.CurrentIndex(), 2) << "a refused delete keeps the index";
    EXPECT_EQ(Counter(), "Images(2/4)");
    deleter.refuse = false;

    bus.messages.clear();
    panel.ListView()->SigDeleteItem(1);
    EXPECT_EQ(panel.CurrentIndex(), 0);
    EXPECT_EQ(Counter(), "Images(0/3)");
    EXPECT_EQ(bus.messages, (QStringList{"0:1", "1"})) << "the current image was deleted";
    EXPECT_EQ(Rows(*panel.ListView()), QString("b.jpg d.jpg e.jpg").split(' '));
}

// A delete keeps the strip where the operator scrolled it, whichever
// thumbnail goes (the current one or another, before or after it).
TEST_F(PanelTest, ADeleteKeepsTheStripWhereItWasScrolled)
{
    Deleter deleter(&panel);
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names << QStringLiteral("%1.jpg").arg(i);
    Fill(names);
    panel.resize(900, panel.sizeHint().height());
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QScrollBar* strip = panel.ListView()->horizontalScrollBar();
    ASSERT_GT(strip->maximum(), 0) << "more thumbnails than the strip shows";
    int current = 12;
    Bus(NOTIFY_TEST_IMAGE_CURRENT_INDEX, &current);
    for (const int kept : {0, strip->maximum() / 2}) {
        for (const int row : {1, 11, 20}) {
            strip->setValue(kept);
            QApplication::processEvents();
            const int before = strip->value();
            panel.ListView()->SigDeleteItem(row);
            QApplication::processEvents();
            EXPECT_EQ(strip->value(), std::min(before, strip->maximum())) << "scrolled to " << kept << ", row " << row;
        }
    }
}

TEST_F(PanelTest, ClicksRunTheLastClickedImageOnceAndEveryRequestCarriesItsArgument)
{
    Fill({"a.jpg", "b.jpg", "c.jpg"});
    QImageListView* list = panel.ListView();
    for (int row : {0, 1, 2})
        list->SigMouseClicked(row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bus.Of(NOTIFY_TEST_IMAGE_RUN_POSITION).isEmpty(); }, kStripWaitMs));
    EXPECT_EQ(bus.messages, (QStringList{"20:3", "19:3"}));
    EXPECT_EQ(Counter(), "Images(3/3)");
    EXPECT_EQ(list->currentIndex().row(), 2);

    bus.messages.clear();
    panel.SetRunPosition(2, 1);
    EXPECT_EQ(bus.messages, QStringList{"19:2"});
    EXPECT_EQ(ItemOfRow(*list, 1)->runStatus, 1);
    EXPECT_EQ(Counter(), "Images(2/3)");

    bus.messages.clear();
    hook.queueAnswer(2);
    panel.ClearImageButton()->click();
    EXPECT_EQ(hook.last().text, "Be sure to clear test images?");
    EXPECT_TRUE(bus.messages.isEmpty()) << "not confirmed";
    panel.ClearImageButton()->click();
    EXPECT_EQ(bus.messages, QStringList{"3"});

    camera->SetStoredImages({{"s1.jpg", "", "0", Picture(64, 48)}, {"s2.jpg", "", "1", Picture(64, 48)}});
    QStringList chosen;
    hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
        auto* import = qobject_cast<TqLoDeviceImgImportWidget*>(dialog);
        if (!import)
            return 0;
        TqLoDeviceImgWidget* page = import->Page();
        page->SearchButton()->click();
        if (!QTest::qWaitFor([&] { return page->ListView()->GetImageNames().size() == 2; }, kStripWaitMs))
            return 0;
        page->ListView()->SetSelectAll(true);
        chosen = import->GetSelectedImages();
        import->cOnOKClicked();
        return import->result();
    });
    bus.messages.clear();
    panel.CameraImportButton()->click();
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(bus.messages, (QStringList{"6:" + chosen.join('|'), "17"}));
}
} // namespace
} // namespace lotqr::test

// Both join the widget library themselves: each must hand its events to it.
TEST(RecordViews, ImageStripAndLogTableFollowTheLibrarysSheetAtPolishAndForANewLanguage)
{
    EXPECT_TRUE(lotqr::test::FollowsTheLibrarysLanguageSheet([](QWidget* p) { return new QImageListView(p); }));
    EXPECT_TRUE(lotqr::test::FollowsTheLibrarysLanguageSheet([](QWidget* p) { return new LogTableView(p, 0); }));
}
