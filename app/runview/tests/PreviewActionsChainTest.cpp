// The live preview's image actions in the real main window logged in to a
// simulated camera: base images set from the current picture, from a local
// file and from a stored image chosen in the import dialog, test images deleted, run and cleared on the camera, the title
// bar's switch to test images, and a logout that empties the preview.
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTest>

#include "AppPlugins.h"
#include "BXRRenderWidget.h"
#include "ImgListView.h"
#include "QImageListView.h"
#include "QImageManagerWidget.h"
#include "RunPageChainFixture.h"
#include "TqLoBaseImageInterface.h"
#include "TqLoDeviceImgImportWidget.h"
#include "TqLoDeviceImgWidget.h"
#include "ZEVCustomPagingCtrl.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustomSwitchButton.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {
namespace {

QByteArray Jpeg(QColor colour)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    QPainter(&image).fillRect(40, 40, 100, 60, Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

using TqLoParseUIXml::Node;

class PreviewActionsChainTest : public RunPageChainTest {
protected:
    void SetUp() override
    {
        RunPageChainTest::SetUp();
        window().resize(1400, 900);
        window().show();
        baseImagePage = dynamic_cast<QObject*>(GetBaseImagePlugin());
        ASSERT_NE(baseImagePage, nullptr) << "the fake base-image plugin of this folder";
    }
    void TearDown() override
    {
        TQRInterface::setFileDialogAnswer(nullptr);
        RunPageChainTest::TearDown();
    }
    void BaseImageAction(int action, Node* node)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(baseImagePage, "FireAction", Q_ARG(int, action), Q_ARG(void*, node)));
    }
    QStringList CameraTestImages() const
    {
        void* buffer = nullptr;
        int length = 0;
        if (!m_control->GetAllTestImages(&buffer, &length))
            return {QStringLiteral("<unreadable>")};
        QStringList names;
        const QJsonObject list = QJsonDocument::fromJson(QByteArray(static_cast<const char*>(buffer), length)).object();
        for (const QJsonValue& entry : list.value(QStringLiteral("stImageParamList")).toArray())
            names << entry.toObject().value(QStringLiteral("strImageName")).toString();
        return names;
    }
    QByteArray StoredLocalBaseImage() const
    {
        // A local file goes to the camera under its own name.
        QFile stored(QDir(QString::fromStdString(camera().stateFolder())).filePath(QStringLiteral("files/BaseImage.d/plate.jpg")));
        return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    }
    // The camera's base image files, whatever scheme they belong to.
    QList<QByteArray> CameraBaseImages() const
    {
        QList<QByteArray> images;
        QDirIterator files(QDir(QString::fromStdString(camera().stateFolder())).filePath(QStringLiteral("files/BaseImage.d")),
                           QDir::Files);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                images << file.readAll();
        }
        return images;
    }
    QByteArray StoredImage(const QString& name) const
    {
        QByteArray bytes(4 << 20, '\0');
        unsigned length = 0;
        if (!m_control->ReadSaveImage(name.toUtf8().constData(), bytes.data(), bytes.size(), &length)
            || length > unsigned(bytes.size()))
            return QByteArray();
        bytes.resize(int(length));
        return bytes;
    }
    void RunOnce()
    {
        const int before = bus.totals.size();
        page->RunOnceButton()->click();
        ASSERT_TRUE(ProcessEventsUntil([&] { return bus.totals.size() > before && !preview->CurrentImage().isNull(); }));
    }

    QObject* baseImagePage = nullptr;
};

TEST_F(PreviewActionsChainTest, BaseImagesComeFromThePictureAndFromAFile)
{
    RunOnce();
    EXPECT_FALSE(m_control->CheckBaseImageExist());
    hook.queueAnswer(1);
    BaseImageAction(0, nullptr);
    EXPECT_EQ(hook.last().text, "Set the current image as base image?");
    EXPECT_TRUE(m_control->CheckBaseImageExist()) << "the camera reports one";

    test::TempDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("plate.jpg"));
    const QByteArray jpeg = Jpeg(QColor(30, 90, 160));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest&) { return path; });
    Node node;
    BaseImageAction(7, &node);
    EXPECT_TRUE(ProcessEventsUntil([&] { return StoredLocalBaseImage() == jpeg; }, 20000)) << "byte for byte";
}

TEST_F(PreviewActionsChainTest, AStoredImageChosenInTheImportDialogBecomesTheBaseImage)
{
    EXPECT_FALSE(m_control->CheckBaseImageExist());
    QString chosen;
    QStringList listed;
    int pageSize = 0;
    hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
        auto* import = qobject_cast<TqLoDeviceImgImportWidget*>(dialog);
        if (!import)
            return 0;
        TqLoDeviceImgWidget* page = import->Page();
        ImgListView* list = page->ListView();
        page->SearchButton()->click();
        if (!ProcessEventsUntil([&] { return list->GetImageNames().size() >= 3; }, 20000))
            return 0;
        listed = list->GetImageNames();
        pageSize = page->PagingCtrl()->pageSize();
        const QModelIndex third = list->model()->index(2, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(third).center());
        chosen = import->GetSelectedImages().value(0);
        import->cOnOKClicked();
        return import->result();
    });
    Node node;
    BaseImageAction(6, &node);
    ASSERT_EQ(listed.size(), qMin(pageSize, 24)) << "the first page of the camera's 24 stored images";
    ASSERT_EQ(chosen, listed.at(2));
    EXPECT_TRUE(m_control->CheckBaseImageExist()) << "the camera reports one";
    const QByteArray stored = StoredImage(chosen);
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_TRUE(CameraBaseImages().contains(stored)) << "the chosen image, byte for byte";
}

TEST_F(PreviewActionsChainTest, TestImagesAreDeletedRunAndClearedOnTheCamera)
{
    const QStringList names{"one.jpg", "two.jpg", "three.jpg"};
    const QColor colours[] = {Qt::darkRed, Qt::darkGreen, Qt::darkBlue};
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray jpeg = Jpeg(colours[i]);
        ASSERT_TRUE(m_control->WriteTestImage(names[i].toUtf8().constData(), jpeg.constData(), jpeg.size()));
    }
    ZEVCustomSwitchButton* mode = preview->TitleBar()->RenderModeSwitch();
    QTest::mouseClick(mode, Qt::LeftButton, Qt::NoModifier, QPoint(mode->width() * 3 / 4, mode->height() / 2));
    bool enabled = false;
    ASSERT_TRUE(m_control->GetTestImageEnable(&enabled));
    EXPECT_TRUE(enabled) << "\"Image Mode\" turns the camera's test images on";
    QImageManagerWidget* strip = preview->TestImageManager();
    EXPECT_TRUE(strip->isVisible());
    // The strip reads what the camera holds.
    QAbstractItemModel* rows = strip->ListView()->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->rowCount() == 3; }, 20000));
    EXPECT_EQ(strip->GetTestImageName(2), "three.jpg");
    EXPECT_EQ(strip->ImageCount(), 3);

    int index = 1;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGE_DELETED, &index);
    EXPECT_EQ(CameraTestImages(), (QStringList{"one.jpg", "three.jpg"}));
    EXPECT_EQ(rows->rowCount(), 2);

    const int frames = bus.totals.size();
    int position = 2; // counted from 1, as the strip does: the second remaining image
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGE_RUN_POSITION, &position);
    ASSERT_TRUE(ProcessEventsUntil([&] { return bus.totals.size() > frames; }));
    ProcessEventsFor(5 * kFramePeriodMs);
    EXPECT_EQ(bus.totals.size(), frames + 1) << "one frame";
    int at = 0;
    ASSERT_TRUE(m_control->GetTestImageRunPos(&at));
    EXPECT_EQ(at, 2);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !preview->CurrentImage().isNull(); }));
    const QColor shown = preview->CurrentImage().pixelColor(300, 200);
    EXPECT_GT(shown.blue(), shown.red() + 40) << "the second remaining image, the blue one";

    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGES_CLEARED, nullptr);
    EXPECT_TRUE(CameraTestImages().isEmpty());
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_EQ(preview->ImageSize(), QSize(1, 1));

    QTest::mouseClick(mode, Qt::LeftButton, Qt::NoModifier, QPoint(mode->width() / 4, mode->height() / 2));
    ASSERT_TRUE(m_control->GetTestImageEnable(&enabled));
    EXPECT_FALSE(enabled);
    RunOnce();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_TRUE(preview->CurrentImage().isNull()) << "a logout empties the preview";
    QVector<RectShape> results;
    preview->ImageView()->GetRects(results, TmLoRenderWidget::kResultLayer);
    EXPECT_TRUE(results.isEmpty());
}

} // namespace
} // namespace lotqr::chain
