// Schemes on the camera through the whole chain: the named commands with the
// camera's progress, the list after each, scheme files out and back in, the
// camera's refusals with their codes and texts, and a store that outlives the
// camera with its state folder.
#include "ControlChainFixture.h"
#include "ControlErrorCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <chrono>

#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {
namespace {

using Names = QStringList;

// The camera's answer on the scheme it ran last, once it has ended.
struct Outcome {
    bool ended = false;
    int state = -1;
    qint64 rate = -1;
};

class SchemeChain : public ControlChainFixture {
protected:
    // Follows the running operation as the host's progress dialog does.
    Outcome follow(TqLoControlInterface* c = nullptr)
    {
        c = c ? c : control();
        Outcome o;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int type = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!c->GetPushInfo(&type, &o.state, &o.rate))
                return o;
            if (o.state != 0 || o.rate == 100) {
                o.ended = true;
                return o;
            }
            QThread::msleep(10);
        }
        return o;
    }
    bool done(TqLoControlInterface* c = nullptr)
    {
        Outcome o = follow(c);
        return o.ended && o.state == 0 && o.rate == 100;
    }
    QJsonArray list(TqLoControlInterface* c = nullptr)
    {
        c = c ? c : control();
        void* buffer = nullptr;
        int length = 0;
        if (!c->GetProjectList(&buffer, &length))
            return {};
        const QJsonObject doc = QJsonDocument::fromJson(QByteArray(static_cast<char*>(buffer), length)).object();
        EXPECT_TRUE(doc.value("status").isString());
        return doc.value("data").toArray();
    }
    Names names(TqLoControlInterface* c = nullptr)
    {
        Names out;
        for (const QJsonValue& v : list(c))
            out << v.toObject().value("Name").toString();
        return out;
    }
    QJsonObject entry(const QString& name)
    {
        for (const QJsonValue& v : list())
            if (v.toObject().value("Name").toString() == name)
                return v.toObject();
        return {};
    }
    // Exports `name` into the scratch folder as the file-transfer thread does.
    QByteArray exported(const char* name, const QString& file)
    {
        const int size = control()->GetSolutionFileSize(name);
        EXPECT_GT(size, 0) << name;
        EXPECT_TRUE(control()->ExportSolution(name, scratch.filePath(file), size)) << lastError();
        QFile f(scratch.filePath(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void expectRefused(bool result, unsigned code, const char* text)
    {
        EXPECT_FALSE(result);
        EXPECT_EQ(code, control()->GetLastErrorCode()) << std::hex << control()->GetLastErrorCode();
        if (text) {
            EXPECT_EQ(QString::fromUtf8(text), control()->GetLastErrorString());
        }
    }

    test::TempDir scratch;
};

TEST_F(SchemeChain, CreatedSavedCopiedRenamedExportedDeletedImportedAndSwitchedTo)
{
    EXPECT_EQ(Names{"Solution1"}, names());
    EXPECT_EQ(QStringLiteral("Solution1"), control()->GetCurrentSolutionName());

    // A new scheme runs unnamed and unlisted until its first save names it.
    ASSERT_TRUE(control()->CreateProject()) << lastError();
    ASSERT_TRUE(done());
    EXPECT_EQ(Names{"Solution1"}, names());
    EXPECT_EQ(QStringLiteral("Untitled"), control()->GetCurrentSolutionName());

    bool flag = true;
    expectRefused(control()->SaveProject("Solution1", &flag), kDevice | 0xA102, nullptr);
    ASSERT_TRUE(control()->SaveProject("Solution2", &flag)) << lastError();
    ASSERT_TRUE(done());
    EXPECT_EQ((Names{"Solution1", "Solution2"}), names());
    EXPECT_EQ(QStringLiteral("Solution2"), control()->GetCurrentSolutionName());

    const QByteArray copyName = QStringLiteral("检测方案-1").toUtf8();
    ASSERT_TRUE(control()->CopyProject("Solution2", copyName.constData())) << lastError();
    ASSERT_TRUE(done());
    EXPECT_EQ((Names{"Solution1", "Solution2", "检测方案-1"}), names());

    ASSERT_TRUE(control()->RenameProject(copyName.constData(), "Line.A")) << lastError();
    ASSERT_TRUE(done());
    EXPECT_EQ((Names{"Solution1", "Solution2", "Line.A"}), names());

    const QByteArray first = exported("Line.A", "line-a.scheme");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(control()->GetSolutionFileSize("Line.A"), first.size()) << "exactly the reported size";

    ASSERT_TRUE(control()->DeleteProject("Line.A")) << lastError();
    EXPECT_EQ((Names{"Solution1", "Solution2"}), names());
    EXPECT_EQ(0, control()->GetSolutionFileSize("Line.A"));

    ASSERT_TRUE(control()->ImportSolution(scratch.filePath("line-a.scheme"))) << lastError();
    ASSERT_TRUE(done());
    EXPECT_EQ((Names{"Solution1", "Solution2", "Line.A"}), names());
    EXPECT_EQ(first, exported("Line.A", "again.scheme")) << "imported back byte for byte";

    ASSERT_TRUE(control()->LoadProject("Line.A")) << lastError();
    ASSERT_TRUE(done());
    EXPECT_EQ(QStringLiteral("Line.A"), control()->GetCurrentSolutionName());
    EXPECT_EQ((Names{"Solution1", "Solution2", "Line.A"}), names());
}

// What a scheme holds travels with it: saved modules come back with a load,
// unsaved ones go when another scheme is loaded.
TEST_F(SchemeChain, SaveAndLoadCarryTheSchemesModules)
{
    const auto kinds = [this] {
        QStringList out;
        EXPECT_TRUE(control()->UpdateModuleList()) << lastError();
        for (const auto& m : control()->GetClassfyModules2())
            out << m.name;
        return out;
    };
    ASSERT_TRUE(control()->CopyProject("Solution1", "Empty")) << lastError();
    ASSERT_TRUE(done());
    ASSERT_TRUE(control()->IsValidModule(control()->AddModule("blobcount", 0))) << lastError();
    bool flag = false;
    ASSERT_TRUE(control()->SaveProject("Solution1", &flag)) << lastError();
    ASSERT_TRUE(done());
    ASSERT_TRUE(control()->IsValidModule(control()->AddModule("edgefind", 0))) << lastError();
    EXPECT_EQ((QStringList{"blobcount", "edgefind"}), kinds());

    ASSERT_TRUE(control()->LoadProject("Empty")) << lastError();
    ASSERT_TRUE(done());
    EXPECT_TRUE(kinds().isEmpty());
    ASSERT_TRUE(control()->LoadProject("Solution1")) << lastError();
    ASSERT_TRUE(done());
    EXPECT_EQ(QStringList{"blobcount"}, kinds()) << "the unsaved module went with the switch";
}

TEST_F(SchemeChain, RefusalsGiveTheCamerasCodeAndTextAndLeaveTheListAsItWas)
{
    const Names before{"Solution1"};
    expectRefused(control()->LoadProject("Missing"), kDevice | 0xA101, "The project does not exist");
    expectRefused(control()->CopyProject("Missing", "B"), kDevice | 0xA101, "The project does not exist");
    expectRefused(control()->RenameProject("Missing", "B"), kDevice | 0xA101, "The project does not exist");
    expectRefused(control()->CopyProject("Solution1", "Solution1"), kDevice | 0xA102,
                  "A project with this name already exists");
    expectRefused(control()->SaveProjectAs("Solution1"), kDevice | 0xA102, "A project with this name already exists");
    expectRefused(control()->DeleteProject("Solution1"), kDevice | 0xA104, "The running project cannot be deleted");
    expectRefused(control()->SwitchSolutionParam("Missing"), kDevice | 0xA101, "The project does not exist");
    EXPECT_EQ(before, names());

    // Files from the PC: missing, or not a scheme.
    expectRefused(control()->ImportSolution(scratch.filePath("absent.scheme")), 0x900061FF, nullptr);
    expectRefused(control()->ImportSolution(scratch.write("notes.txt", "not a scheme")), kDevice | 0xA105,
                  "The file is not a project file");
    EXPECT_EQ(before, names());

    // Export never writes an empty or a cut file.
    const QString out = scratch.filePath("out.scheme");
    expectRefused(control()->ExportSolution("Missing", out, 0), 0x90006005, nullptr);
    expectRefused(control()->ExportSolution("Solution1", out, 16), 0x90006007, nullptr);
    EXPECT_FALSE(QFile::exists(out));
}

class SchemeChainSmallStore : public SchemeChain {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions o = chainOptions();
        o.camera.schemeCapacity = 2;
        return o;
    }
};

TEST_F(SchemeChainSmallStore, AFullStoreRefusesNewSchemes)
{
    ASSERT_TRUE(control()->CopyProject("Solution1", "Second")) << lastError();
    ASSERT_TRUE(done());
    expectRefused(control()->CopyProject("Solution1", "Third"), kDevice | 0xA103, "The project store is full");
    expectRefused(control()->CreateProject(), kDevice | 0xA103, "The project store is full");
    expectRefused(control()->SaveProjectAs("Third"), kDevice | 0xA103, "The project store is full");
    const QByteArray file = exported("Second", "second.scheme");
    ASSERT_TRUE(control()->DeleteProject("Second")) << lastError();
    ASSERT_TRUE(control()->CopyProject("Solution1", "Other")) << lastError();
    ASSERT_TRUE(done());
    expectRefused(control()->ImportSolution(scratch.filePath("second.scheme")), kDevice | 0xA103,
                  "The project store is full");
    EXPECT_EQ((Names{"Solution1", "Other"}), names());
}

TEST_F(SchemeChain, AStalledOperationShowsInItsProgressAndHoldsOtherCommands)
{
    camsim::FaultSwitches stall;
    stall.stallSchemeOperation = true;
    camera().setFaults(stall);
    ASSERT_TRUE(control()->CopyProject("Solution1", "Copy")) << lastError();
    QThread::msleep(300);
    int type = 0, state = -1;
    qint64 rate = -1;
    ASSERT_TRUE(control()->GetPushInfo(&type, &state, &rate)) << lastError();
    EXPECT_EQ(7, type);
    EXPECT_EQ(0, state);
    EXPECT_EQ(50, rate);
    expectRefused(control()->LoadProject("Solution1"), kDevice | 0x8007, "The device is busy");
    EXPECT_EQ(Names{"Solution1"}, names()) << "nothing changes before the end";

    camera().setFaults({});
    ASSERT_TRUE(done());
    EXPECT_EQ((Names{"Solution1", "Copy"}), names());
}

TEST_F(SchemeChain, SwitchSettingsAndInputLinesReachTheList)
{
    void* buffer = nullptr;
    int length = 0;
    ASSERT_TRUE(control()->GetDISwitchSrcList(&buffer, &length)) << lastError();
    const QJsonArray lines = QJsonDocument::fromJson(QByteArray(static_cast<char*>(buffer), length)).array();
    ASSERT_FALSE(lines.isEmpty());

    ASSERT_TRUE(control()->SetEnumNodeValue("SolutionSwitchMode", 2)) << lastError();
    ASSERT_TRUE(control()->SetQStringNodeValue("SolutionDISwitchSrcCfg", lines.at(0).toString())) << lastError();
    ASSERT_TRUE(control()->SwitchSolutionParam("Solution1")) << lastError();
    const QJsonObject e = entry("Solution1");
    EXPECT_EQ(QStringLiteral("True"), e.value("SwitchDiFlag").toString());
    EXPECT_EQ(QStringLiteral("False"), e.value("SwitchCommFlag").toString());
    EXPECT_EQ(lines.at(0).toString(), e.value("SwitchLineCfg").toString());

    EXPECT_FALSE(control()->GetProjectList(nullptr, &length));
    EXPECT_EQ(0x90006001u, control()->GetLastErrorCode());
}

TEST_F(SchemeChain, BaseImageThumbnailFollowsItsScheme)
{
    EXPECT_EQ(0, control()->GetBaseThumbnailSize("Solution1"));
    EXPECT_TRUE(entry("Solution1").value("BaseImageName").toString().isEmpty());

    // The camera's base image of Solution1, as its base-image function keeps it.
    QImage base(640, 480, QImage::Format_RGB32);
    base.fill(Qt::darkCyan);
    const QString baseFile =
        QDir(QString::fromStdString(camera().stateFolder())).filePath("files/BaseImage.d/Solution1");
    QDir().mkpath(QFileInfo(baseFile).path());
    ASSERT_TRUE(base.save(baseFile, "JPEG"));

    EXPECT_EQ(QStringLiteral("Solution1"), entry("Solution1").value("BaseImageName").toString());
    const int size = control()->GetBaseThumbnailSize("Solution1");
    ASSERT_GT(size, 0);
    QByteArray bytes(size, '\0');
    ASSERT_TRUE(control()->ReadBaseThumbnail("Solution1", bytes.data(), size)) << lastError();
    QImage thumbnail;
    ASSERT_TRUE(thumbnail.loadFromData(bytes));
    EXPECT_LE(thumbnail.width(), 160);

    ASSERT_TRUE(control()->CopyProject("Solution1", "WithBase")) << lastError();
    ASSERT_TRUE(done());
    EXPECT_GT(control()->GetBaseThumbnailSize("WithBase"), 0);
}

TEST_F(SchemeChain, TheStoreOutlivesTheCameraWithItsStateFolder)
{
    test::TempDir state;
    ChainOptions first = chainOptions("127.0.0.3", "SIM0003");
    first.camera.stateFolder = state.path().toStdString();
    {
        auto chain = makeChain(first);
        ASSERT_TRUE(chain->ready()) << chain->error();
        ASSERT_TRUE(chain->control()->CreateProject()) << describeLastError(chain->control());
        ASSERT_TRUE(done(chain->control()));
        bool flag = false;
        ASSERT_TRUE(chain->control()->SaveProject("Solution2", &flag)) << describeLastError(chain->control());
        ASSERT_TRUE(done(chain->control()));
        ASSERT_TRUE(chain->control()->RenameProject("Solution2", "Kept")) << describeLastError(chain->control());
        ASSERT_TRUE(done(chain->control()));
    }
    ChainOptions second = chainOptions("127.0.0.4", "SIM0004");
    second.camera.stateFolder = state.path().toStdString();
    auto chain = makeChain(second);
    ASSERT_TRUE(chain->ready()) << chain->error();
    EXPECT_EQ((Names{"Solution1", "Kept"}), names(chain->control()));
    EXPECT_EQ(QStringLiteral("Kept"), chain->control()->GetCurrentSolutionName());
}

} // namespace
} // namespace lotqr::chain
