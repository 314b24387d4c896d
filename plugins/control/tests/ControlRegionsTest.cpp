// The base image of the current scheme and a module's region through the
// whole chain.
#include "ControlChainFixture.h"
#include "ControlErrorCodes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <thread>

namespace lotqr::chain {
namespace {

constexpr unsigned kFileNotFound = 0xA0009001;

QByteArray jpegOf(int grey)
{
    QImage image(40, 30, QImage::Format_Grayscale8);
    image.fill(grey);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "JPG");
    return bytes;
}

class ControlRegions : public ControlChainFixture {
protected:
    int add(const char* kind)
    {
        const int id = control()->AddModule(QLatin1String(kind), 0).id;
        EXPECT_GE(id, 0) << kind << " " << lastError();
        return id;
    }
};

TEST_F(ControlRegions, BaseImageOfTheCurrentSchemeRoundTrips)
{
    const QString scheme = control()->GetCurrentSolutionName();
    ASSERT_FALSE(scheme.isEmpty()) << lastError();
    EXPECT_FALSE(control()->CheckBaseImageExist());
    EXPECT_EQ(kFileNotFound, control()->GetLastErrorCode());

    const QByteArray jpeg = jpegOf(90);
    ASSERT_TRUE(control()->WriteBaseImage(scheme.toUtf8().constData(), jpeg.constData(), jpeg.size()))
        << lastError();
    EXPECT_TRUE(control()->CheckBaseImageExist()) << lastError();
    QFile stored(QDir(QString::fromStdString(camera().stateFolder())).filePath("files/BaseImage.d/" + scheme));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << stored.fileName().toStdString();
    EXPECT_EQ(jpeg, stored.readAll());

    const QByteArray text("no picture");
    EXPECT_FALSE(control()->WriteBaseImage(scheme.toUtf8().constData(), text.constData(), text.size()));
    EXPECT_EQ(kInvalidParameter, control()->GetLastErrorCode());
    EXPECT_FALSE(control()->ImportSavedImageAsBaseImage("Image_none.jpg"));
    EXPECT_EQ(kFileNotFound, control()->GetLastErrorCode());
    EXPECT_TRUE(control()->SetCurrentImageAsBaseImage()) << lastError();
}

// A picture from the PC goes up under its own file name and still becomes
// the base image the scheme runs on.
TEST_F(ControlRegions, BaseImageUploadedUnderItsFileNameBecomesTheSchemesBaseImage)
{
    const QString scheme = control()->GetCurrentSolutionName();
    ASSERT_FALSE(scheme.isEmpty()) << lastError();
    const QByteArray jpeg = jpegOf(170);
    ASSERT_TRUE(control()->WriteBaseImage("part_photo.jpg", jpeg.constData(), jpeg.size())) << lastError();
    EXPECT_TRUE(control()->CheckBaseImageExist()) << lastError();
    QFile stored(QDir(QString::fromStdString(camera().stateFolder())).filePath("files/BaseImage.d/" + scheme));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << stored.fileName().toStdString();
    EXPECT_EQ(jpeg, stored.readAll());
}

TEST_F(ControlRegions, ModuleRegionRoundTripsAndABadOneIsRefused)
{
    const int id = add("blobcount");
    ASSERT_TRUE(control()->SetCurrentModule(id)) << lastError();
    EXPECT_EQ(QStringLiteral("{}"), control()->GetModuleRoi()) << "no region of its own";

    const QString region =
        QStringLiteral("{\"BoxRoiParameter\":[{\"CenterX\":0.5,\"CenterY\":0.25,\"Height\":0.5,\"Sign\":true,"
                       "\"Width\":0.75}]}");
    ASSERT_TRUE(control()->SetModuleRoi(region)) << lastError();
    EXPECT_EQ(region, control()->GetModuleRoi());
    // Outside the image: the write is refused and the region stays.
    EXPECT_FALSE(control()->SetModuleRoi(
        QStringLiteral("{\"BoxRoiParameter\":[{\"CenterX\":0.5,\"CenterY\":1.5,\"Height\":0.5,\"Width\":0.5}]}")));
    EXPECT_EQ(kInvalidParameter, control()->GetLastErrorCode());
    EXPECT_EQ(region, control()->GetModuleRoi());
}

// A panel's worker reads a module's region while the page reads other device
// files: each read selects its file and fills the shared buffer undisturbed.
TEST_F(ControlRegions, RegionReadsBesideOtherFileReadsGetTheirOwnFile)
{
    const int id = add("blobcount");
    ASSERT_TRUE(control()->SetCurrentModule(id)) << lastError();
    QString region = QStringLiteral("{\"BoxRoiParameter\":[");
    for (int i = 0; i < 40; ++i)
        region += QStringLiteral("%1{\"CenterX\":0.5,\"CenterY\":0.25,\"Height\":0.5,\"Sign\":true,\"Width\":0.75}")
                      .arg(i ? QStringLiteral(",") : QString());
    region += QStringLiteral("]}");
    ASSERT_TRUE(control()->SetModuleRoi(region)) << lastError();

    constexpr int kReads = 150;
    std::atomic<int> wrongRegions{0};
    std::thread worker([&] {
        for (int i = 0; i < kReads; ++i)
            if (control()->GetModuleRoi() != region)
                ++wrongRegions;
    });
    int failedLists = 0;
    for (int i = 0; i < kReads; ++i)
        if (!control()->RefreshModuleList())
            ++failedLists;
    worker.join();
    EXPECT_EQ(0, wrongRegions.load());
    EXPECT_EQ(0, failedLists);
}

} // namespace
} // namespace lotqr::chain
