// Device files through the control object against the simulated camera:
// the feature translation file read and cached, the module list written back
// with the draw flags as JSON booleans and read back as such.
#include "ControlChainFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <thread>

namespace lotqr::chain {
namespace {

using ControlChainFiles = ControlChainFixture;

TEST_F(ControlChainFiles, FeatureTranslationIsReadOnceAndKept)
{
    QMap<QString, QStringList> texts;
    ASSERT_TRUE(control()->GetFeatureTranslate(&texts));
    ASSERT_TRUE(texts.contains(QStringLiteral("DeviceUserID")));
    EXPECT_EQ((QStringList{QStringLiteral("Device name"), QStringLiteral("设备名称"),
                           QStringLiteral("A name of the user's choice, at most 15 bytes"),
                           QStringLiteral("用户自定义的设备名称，最多15字节")}),
              texts.value(QStringLiteral("DeviceUserID")));
    // Every module parameter has its texts in both languages.
    const QStringList threshold = texts.value(QStringLiteral("BlobcountThreshold"));
    ASSERT_EQ(4, threshold.size());
    EXPECT_EQ(QStringLiteral("Threshold"), threshold[0]);
    EXPECT_EQ(QStringLiteral("阈值"), threshold[1]);
    EXPECT_TRUE(texts.contains(QStringLiteral("BlobcountModuleCustomName")));

    // The second answer comes from the object: a silent camera does not matter.
    camsim::FaultSwitches silent;
    silent.silent = true;
    camera().setFaults(silent);
    QMap<QString, QStringList> again;
    ASSERT_TRUE(control()->GetFeatureTranslate(&again));
    EXPECT_EQ(texts, again);
    camera().setFaults({});
}

TEST_F(ControlChainFiles, FileTransferProgressCountsTheLastRead)
{
    QMap<QString, QStringList> texts;
    ASSERT_TRUE(control()->GetFeatureTranslate(&texts));
    qint64 total = -1, current = -1;
    ASSERT_TRUE(control()->GetFileAccessProgress(&total, &current)) << lastError();
    EXPECT_GT(total, 0);
    EXPECT_EQ(total, current);
}

// The module list as the camera keeps it, read from its state folder.
QJsonArray storedModuleList(const camsim::SimulatedCamera& camera)
{
    QFile f(QDir(QString::fromStdString(camera.stateFolder())).filePath(QStringLiteral("files/ModuleList")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("data")).toArray();
}

TEST_F(ControlChainFiles, DrawFlagsAreWrittenAsBooleansAndReadBack)
{
    // Right after login, whose last device reads were module descriptions.
    // A new camera's scheme holds its image source.
    const TqLoControlInterface::Module image = control()->FindModuleByName(QStringLiteral("image"));
    ASSERT_TRUE(control()->IsValidModule(image));
    const int id = image.id;

    ASSERT_TRUE(control()->SetModuleResultDrawEnable({{id, true}})) << lastError();
    bool found = false;
    for (const QJsonValue& v : storedModuleList(camera())) {
        if (v.toObject().value(QStringLiteral("ModuleID")).toInt() != id)
            continue;
        found = true;
        EXPECT_TRUE(v.toObject().value(QStringLiteral("ModuleResultDrawEnable")).isBool());
        EXPECT_TRUE(v.toObject().value(QStringLiteral("ModuleResultDrawEnable")).toBool());
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(1, control()->FindModuleByID(id).resultDrawEnable);

    // With the draw map emptied the list is read as the file has it: the boolean counts.
    ASSERT_TRUE(control()->SetModuleResultDrawEnable({})) << lastError();
    EXPECT_EQ(1, control()->FindModuleByID(id).resultDrawEnable);
    ASSERT_TRUE(control()->SetModuleResultDrawEnable({{id, false}})) << lastError();
    ASSERT_TRUE(control()->SetModuleResultDrawEnable({})) << lastError();
    EXPECT_EQ(0, control()->FindModuleByID(id).resultDrawEnable);
}

// Named device files share the camera's one file name: a transfer on one
// thread (the GUI's) and one on another (a refresh) each keep their own name
// from the name's write to the transfer's end.
TEST_F(ControlChainFiles, TransfersOnTwoThreadsKeepTheirOwnFileNames)
{
    const auto image = [](char tag, int round) {
        QByteArray bytes("BM");
        bytes.append(QByteArray(4093, tag)).append(QByteArray::number(round));
        return bytes;
    };
    const QByteArray kept = image('b', 0);
    ASSERT_TRUE(control()->WriteTestImage("kept.bmp", kept.constData(), kept.size())) << lastError();
    constexpr int kRounds = 60;
    std::atomic<int> written {0};
    std::atomic<bool> writeFailed {false};
    std::thread writer([&] {
        for (int round = 1; round <= kRounds; ++round) {
            const QByteArray bytes = image('a', round);
            if (!control()->WriteTestImage("moved.bmp", bytes.constData(), bytes.size()))
                writeFailed = true;
            written = round;
        }
    });
    QByteArray back(8192, 0);
    int wrongReads = 0;
    while (written < kRounds) {
        unsigned length = 0;
        if (!control()->ReadTestImage("kept.bmp", back.data(), back.size(), &length)
            || back.left(int(length)) != kept)
            ++wrongReads;
    }
    writer.join();
    EXPECT_FALSE(writeFailed);
    EXPECT_EQ(wrongReads, 0);
    for (const auto& [name, bytes] : {std::pair("kept.bmp", kept), std::pair("moved.bmp", image('a', kRounds))}) {
        unsigned length = 0;
        ASSERT_TRUE(control()->ReadTestImage(name, back.data(), back.size(), &length)) << lastError();
        EXPECT_TRUE(back.left(int(length)) == bytes) << name;
    }
}

} // namespace
} // namespace lotqr::chain
