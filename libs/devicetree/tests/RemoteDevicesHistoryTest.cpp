// "RemoteDevices.xml": creation, update in place, the 30-camera limit and
// files that are not what they should be.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

#include "RemoteDevicesHistory.h"
#include "lotqr/testsupport/FullDisk.h"
#include "lotqr/testsupport/ScriptedCamera.h"

namespace devicetree::test {
namespace {

using lotqr::test::Ipv4;

RemoteDeviceEntry Entry(const QString& serial, const char* ip = "10.1.0.9", const char* netExport = "192.168.1.5")
{
    RemoteDeviceEntry entry{};
    entry.currentIp = Ipv4(ip);
    entry.netExportIp = Ipv4(netExport);
    std::snprintf(entry.serial, sizeof entry.serial, "%s", serial.toLocal8Bit().constData());
    return entry;
}

class History : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(RemoteDevicesHistory::FilePath()); }

    static void WriteFile(const QByteArray& bytes)
    {
        QFile file(RemoteDevicesHistory::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray ReadFile()
    {
        QFile file(RemoteDevicesHistory::FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Tag and serial of each child element of the saved root.
    static QStringList Children()
    {
        QDomDocument document;
        if (!document.setContent(ReadFile()))
            return {"<not XML>"};
        QStringList children;
        const QDomElement root = document.documentElement();
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            children << (e.tagName() == "Device" ? e.attribute("SerialNumber") : "<" + e.tagName() + ">");
        return children;
    }
    static void Remember(RemoteDevicesHistory& history, const QString& serial, const char* ip = "10.1.0.9")
    {
        const RemoteDeviceEntry entry = Entry(serial, ip);
        ASSERT_TRUE(history.AddOrUpdate(&entry));
    }
    static QByteArray Devices(int count, const QByteArray& first = QByteArray())
    {
        QByteArray xml = "<RemoteDevices>" + first;
        for (int i = 1; i <= count; ++i)
            xml += "<Device CurrentIP=\"10.0.0." + QByteArray::number(i) + "\" SerialNumber=\"F" + QByteArray::number(i)
                   + "\" NetExport=\"10.0.0.254\"/>";
        return xml + "</RemoteDevices>";
    }
};

TEST_F(History, FirstCameraCreatesTheFile)
{
    RemoteDevicesHistory history;
    EXPECT_FALSE(history.Load());
    Remember(history, "SN09");
    ASSERT_TRUE(history.Save());
    QDomDocument document;
    ASSERT_TRUE(document.setContent(ReadFile()));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(QString("RemoteDevices"), root.tagName());
    const QDomElement device = root.firstChildElement();
    EXPECT_EQ(QString("Device"), device.tagName());
    EXPECT_EQ(QString("10.1.0.9"), device.attribute("CurrentIP"));
    EXPECT_EQ(QString("SN09"), device.attribute("SerialNumber"));
    EXPECT_EQ(QString("192.168.1.5"), device.attribute("NetExport"));
    EXPECT_FALSE(ReadFile().startsWith("<?xml")) << "a document of our own has no declaration";
    EXPECT_TRUE(ReadFile().contains("\n <Device")) << "indent of one space";

    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    QProcess lint;
    lint.start(xmllint, {"--noout", RemoteDevicesHistory::FilePath()});
    ASSERT_TRUE(lint.waitForFinished(10000));
    EXPECT_EQ(0, lint.exitCode()) << lint.readAllStandardError().constData();
}

// A save that fills the disk half-way fails and leaves the saved file whole.
TEST_F(History, AShortWriteKeepsTheSavedFile)
{
    RemoteDevicesHistory history;
    Remember(history, "F1");
    ASSERT_TRUE(history.Save());
    const QByteArray saved = ReadFile();
    Remember(history, "F2");
    {
        lotqr::test::FullDisk full(8);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(history.Save());
    }
    EXPECT_EQ(ReadFile(), saved);
}

TEST_F(History, TheSameSerialIsUpdatedInPlaceAndLetterCaseCounts)
{
    RemoteDevicesHistory history;
    Remember(history, "SN01", "10.1.0.1");
    Remember(history, "SN02", "10.1.0.2");
    Remember(history, "SN01", "10.1.0.7");
    Remember(history, "sn01", "10.1.0.8");
    EXPECT_EQ(3, history.Count());
    ASSERT_TRUE(history.Save());
    EXPECT_EQ(QStringList({"SN01", "SN02", "sn01"}), Children());
    EXPECT_TRUE(ReadFile().contains("10.1.0.7"));
    EXPECT_FALSE(ReadFile().contains("10.1.0.1\""));
}

TEST_F(History, TheThirtyFirstSerialDropsTheOldest)
{
    RemoteDevicesHistory history;
    for (int i = 1; i <= 31; ++i)
        Remember(history, QString("S%1").arg(i));
    ASSERT_TRUE(history.Save());
    const QStringList children = Children();
    ASSERT_EQ(30, children.size());
    EXPECT_EQ(QString("S2"), children.first());
    EXPECT_EQ(QString("S31"), children.last());
}

TEST_F(History, ALoadedFileOfThirtyFiveKeepsThirtyFive)
{
    WriteFile(Devices(35));
    RemoteDevicesHistory history;
    ASSERT_TRUE(history.Load());
    EXPECT_EQ(35, history.Count());
    Remember(history, "NEW");
    ASSERT_TRUE(history.Save());
    const QStringList children = Children();
    ASSERT_EQ(35, children.size());
    EXPECT_EQ(QString("F2"), children.first());
    EXPECT_EQ(QString("NEW"), children.last());
}

TEST_F(History, AFirstChildOfAnotherTagIsTheOneDropped)
{
    WriteFile("<?xml version=\"1.0\"?>\n" + Devices(30, "<Note/>"));
    RemoteDevicesHistory history;
    ASSERT_TRUE(history.Load());
    Remember(history, "NEW");
    ASSERT_TRUE(history.Save());
    const QStringList children = Children();
    ASSERT_EQ(31, children.size());
    EXPECT_EQ(QString("F1"), children.first());
    EXPECT_TRUE(ReadFile().startsWith("<?xml")) << "a loaded declaration is written again";
}

TEST_F(History, AFileThatWasReadIsWrittenBackReadable)
{
    // Qt writes the declaration back in single quotes: one inside a value
    // made the saved history unreadable at the next start.
    WriteFile("<?xml version=\"1.'\" encoding=\"UTF-8\"?>\n" + Devices(2));
    RemoteDevicesHistory history;
    ASSERT_TRUE(history.Load());
    Remember(history, "SN01");
    ASSERT_TRUE(history.Save());
    EXPECT_EQ(QStringList({"F1", "F2", "SN01"}), Children()) << ReadFile().constData();
    EXPECT_TRUE(RemoteDevicesHistory().Load());
}

TEST_F(History, FilesThatAreNotAHistoryStartAfresh)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"not XML", "RemoteDevices: none"},
        {"empty", ""},
        {"rootless", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n"},
        {"unclosed", "<RemoteDevices><Device SerialNumber=\"X\">"},
    };
    for (const auto& file : files) {
        WriteFile(file.bytes);
        RemoteDevicesHistory history;
        EXPECT_FALSE(history.Load()) << file.name;
        EXPECT_EQ(0, history.Count()) << file.name;
        EXPECT_FALSE(history.Save()) << file.name << ": nothing to write, the file is left alone";
        EXPECT_EQ(file.bytes, ReadFile()) << file.name;
        Remember(history, "SN01");
        ASSERT_TRUE(history.Save());
        EXPECT_EQ(QStringList({"SN01"}), Children()) << file.name;
    }
    RemoteDevicesHistory history;
    EXPECT_FALSE(history.AddOrUpdate(nullptr));
}

} // namespace
} // namespace devicetree::test
