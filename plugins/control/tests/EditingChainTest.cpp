// The editors' data through the whole chain against a simulated camera: the
// logic/judgement tables, the output format and the combination judgement as
// the module's algorithm-private document, integrity, the format-abnormal
// output, subscriptions, calibration, training labels, rules and models, and
// the camera's refusals with their codes and texts.
#include "ControlChainFixture.h"
#include "ControlErrorCodes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <vector>

#include "lotqr/testsupport/FullDisk.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {
namespace {

using Format = TqLoControlInterface::FormatEditList;
using FormatParam = TqLoControlInterface::FormatParam;

QByteArray compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

class EditingChain : public ControlChainFixture {
protected:
    int module(const char* kind)
    {
        const int id = control()->SelectModuleByName(QString::fromLatin1(kind));
        EXPECT_GE(id, 0) << kind << ": " << lastError();
        return id;
    }
    void expectRefused(bool result, unsigned code, const char* text)
    {
        EXPECT_FALSE(result);
        EXPECT_EQ(code, control()->GetLastErrorCode()) << std::hex << control()->GetLastErrorCode();
        if (text) {
            EXPECT_EQ(QString::fromUtf8(text), control()->GetLastErrorString());
        }
    }
    bool complete(const char* kind)
    {
        bool done = false;
        EXPECT_TRUE(control()->GetModuleIntegrity(QString::fromLatin1(kind), &done)) << lastError();
        return done;
    }
    test::TempDir scratch;
};

TEST_F(EditingChain, JudgementTableIsWrittenAndAppendedOnRead)
{
    const int judge = module("conditionjudge");
    int mode = -1;
    QVector<QStringList> rows;
    // A judgement judging no tools yet has an empty table, and is complete.
    EXPECT_FALSE(control()->getOperatorExitedEditList(judge, &mode, &rows));
    EXPECT_TRUE(complete("conditionjudge"));

    const QVector<QStringList> written = {
        {QString::fromUtf8("数量"), "Count", "2", "int", "1", "100"},
        {QString::fromUtf8("位置"), "Position", "3", "float", "0.5", "99.5"},
    };
    mode = 1;
    QVector<QStringList> edit = written;
    ASSERT_TRUE(control()->setOperatorExitedEditList(judge, &mode, &edit)) << lastError();
    EXPECT_TRUE(complete("conditionjudge"));

    QVector<QStringList> read = {{"kept"}};
    mode = -1;
    ASSERT_TRUE(control()->getOperatorExitedEditList(judge, &mode, &read)) << lastError();
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(read, QVector<QStringList>({{"kept"}}) + written);
}

TEST_F(EditingChain, FormatListKeepsItsIndexOrderAndCustomFlag)
{
    // A new format sends a custom text, one the camera can build.
    Format initial;
    ASSERT_TRUE(control()->getFormatEditList(&initial)) << lastError();
    ASSERT_EQ(initial.params.keys(), QList<int>{0});
    EXPECT_TRUE(initial.params[0].isCustomEdit);
    EXPECT_EQ(initial.params[0].paramValue, "Result");
    EXPECT_FALSE(complete("format"));

    Format list;
    list.params[0] = {true, "Count", QString::fromUtf8("数量"), "Count", ";", "GOOD", "BAD"};
    list.params[2] = {false, "Code", QString::fromUtf8("条码"), "Code", "\r\n", "", ""};
    list.arrayParams[1].separator = "|";
    list.arrayParams[1].items[0] = {false, "X", "X", "X", ",", "", ""};
    list.arrayParams[1].items[1] = {false, "Y", "Y", "Y", ",", "", ""};
    ASSERT_TRUE(control()->setFormatEditList(&list)) << lastError();
    EXPECT_TRUE(complete("format"));

    Format read;
    ASSERT_TRUE(control()->getFormatEditList(&read)) << lastError();
    ASSERT_EQ(read.params.keys(), (QList<int>{0, 2}));
    ASSERT_EQ(read.arrayParams.keys(), QList<int>{1});
    for (int i : {0, 2}) {
        const FormatParam& a = list.params[i];
        const FormatParam& b = read.params[i];
        EXPECT_EQ(a.isCustomEdit, b.isCustomEdit) << i;
        EXPECT_EQ(QStringList({a.paramValue, a.showValueCn, a.showValueEn, a.separator, a.resultOkCustom,
                               a.resultNgCustom}),
                  QStringList({b.paramValue, b.showValueCn, b.showValueEn, b.separator, b.resultOkCustom,
                               b.resultNgCustom}));
    }
    EXPECT_EQ(read.arrayParams[1].separator, "|");
    ASSERT_EQ(read.arrayParams[1].items.size(), 2);
    EXPECT_EQ(read.arrayParams[1].items[1].paramValue, "Y");

    // An array without items could not be read back: refused, the list on
    // the camera as it was.
    Format empty = list;
    empty.arrayParams[1].items.clear();
    expectRefused(control()->setFormatEditList(&empty), 0x90006001, nullptr);
    Format again;
    ASSERT_TRUE(control()->getFormatEditList(&again)) << lastError();
    EXPECT_EQ(again.arrayParams[1].items.size(), 2);
}

TEST_F(EditingChain, CombinationDocumentComesBackByteForByte)
{
    const int blob = module("blobcount");
    const QJsonObject doc{{"ModuleID", blob},
                          {"Rule", QString::fromUtf8("A 与 B")},
                          {"Terms", QJsonArray{1, 2.5, true, QJsonObject{{"Not", "C"}}}}};
    ASSERT_TRUE(control()->setCombinationJudgeExitedEditList(blob, doc)) << lastError();
    QJsonObject read;
    ASSERT_TRUE(control()->getCombinationJudgeExitedEditList(blob, &read)) << lastError();
    EXPECT_EQ(compact(read), compact(doc));

    // Another module keeps its own document: this one has none.
    CapturedLog log;
    const int edge = module("edgefind");
    EXPECT_FALSE(control()->getCombinationJudgeExitedEditList(edge, &read));
    EXPECT_EQ(0u, control()->GetLastErrorCode());
    EXPECT_TRUE(log.contains("[FileName AlgoPrivate] QuerySizeError 0"));

    // A document naming another module is refused and not entered.
    expectRefused(control()->setCombinationJudgeExitedEditList(edge, doc), kDevice | 0x8002, "Invalid parameter");
    expectRefused(control()->setCombinationJudgeExitedEditList(999, doc), kCameraMissing, nullptr);
}

TEST_F(EditingChain, SubscriptionsListEarlierModulesValuesByTypeAndRecordTheChoice)
{
    const int blob = module("blobcount");
    const int format = module("format");
    ASSERT_TRUE(control()->SubscribeModule(format, "format", blob, "BlobCount")) << lastError();

    const auto valuesById = [](const QJsonObject& sources) {
        QMap<int, QStringList> values;
        for (const QJsonValue& m : sources.value("data").toArray())
            for (const QJsonValue& v : m.toObject().value("SubObject").toArray())
                values[m.toObject().value("ModuleID").toInt()]
                    << v.toObject().value("PubName").toString() + ":" + v.toObject().value("PubNameType").toString();
        return values;
    };
    QJsonObject sources;
    ASSERT_TRUE(control()->GetSubscribeSourceByID(QString(), format, &sources)) << lastError();
    const QMap<int, QStringList> all = valuesById(sources);
    EXPECT_EQ(all.size(), 3); // the image source, the base image and the blob count run before
    EXPECT_EQ(all.value(blob),
              (QStringList{"ModuleStatus:int", "BlobCount:int", "SINGLE_param_status_string:string"}));
    EXPECT_EQ(sources.value("Subscriptions").toArray().first().toObject().value("PubModuleID").toInt(), blob);
    // The output format's filter word lists every type too.
    ASSERT_TRUE(control()->GetSubscribeSourceByName("FILTER_NULL", "format", &sources)) << lastError();
    EXPECT_EQ(valuesById(sources), all);

    ASSERT_TRUE(control()->GetSubscribeSourceByName("float", "format", &sources)) << lastError();
    EXPECT_TRUE(sources.value("data").toArray().isEmpty()) << "nothing before it publishes a float";

    expectRefused(control()->SubscribeModule(format, "format", 999, "BlobCount"), kDevice | 0xB003,
                  "No module has this ID");
    expectRefused(control()->SubscribeModule(format, "format", blob, "Angle"), kDevice | 0x8002,
                  "Invalid parameter");
    expectRefused(control()->SubscribeModule(blob, "blobcount", format, "ModuleStatus"), kDevice | 0x8002,
                  "Invalid parameter");
}

TEST_F(EditingChain, SubscriptionSourcesNeedACurrentModule)
{
    QJsonObject sources;
    expectRefused(control()->GetSubscribeSource(&sources), kDevice | 0xB001, "No module is selected");
}

TEST_F(EditingChain, CalibrationRuleAndLabelsStayWithTheirModule)
{
    const int blob = module("blobcount");
    const int edge = module("edgefind");
    const QString points = QStringLiteral("0,0,0,0,0\r\n10 0 1 0 0\r\n0,10,0,1,0\r\n");
    ASSERT_TRUE(control()->SetCameraCalibPoint(blob, points, "MatchCalibUploadCoord")) << lastError();
    QString read;
    ASSERT_TRUE(control()->GetCameraCalibPoint(blob, &read)) << lastError();
    EXPECT_EQ(read, points) << "kept as written where no counts shape it";
    QBuffer data;
    ASSERT_TRUE(control()->GetCameraCalibData(blob, &data)) << lastError();
    EXPECT_TRUE(data.data().startsWith("MCALIB01"));
    EXPECT_EQ(data.size(), 8 + 12 + 3 * 5 * 8);
    EXPECT_FALSE(control()->GetCameraCalibPoint(edge, &read));

    const QString rule = QString::fromUtf8(
        R"(<Rules><Rule><Name>批号</Name><RegularExpression>^[A-Z]{3}\d+(批)?$</RegularExpression></Rule></Rules>)");
    ASSERT_TRUE(control()->SetRegExpRule(edge, rule)) << lastError();
    ASSERT_TRUE(control()->GetRegExpRule(edge, &read)) << lastError();
    EXPECT_EQ(read, rule);
    EXPECT_FALSE(control()->GetRegExpRule(blob, &read));

    QJsonObject labels;
    ASSERT_TRUE(control()->GetTemplateTrainLabelData(edge, &labels)) << lastError();
    EXPECT_EQ(labels.value("ModuleID").toInt(), edge);

    // Points the camera cannot calibrate from, and a trigger it does not have.
    expectRefused(control()->SetCameraCalibPoint(edge, "not points", "MatchCalibUploadCoord"), kDevice | 0x8002,
                  "Invalid parameter");
    EXPECT_FALSE(control()->SetCameraCalibPoint(edge, points, "NoSuchTrigger"));
    EXPECT_NE(0u, control()->GetLastErrorCode());
}

TEST_F(EditingChain, CalibrationModuleShapesItsPointsByItsCounts)
{
    const int calib = module("matchcalib");
    ASSERT_TRUE(control()->SetIntegerNodeValue("MatchcalibTranslateTimes", 3)) << lastError();
    ASSERT_TRUE(control()->SetIntegerNodeValue("MatchcalibRotateTimes", 1)) << lastError();
    QString read;
    ASSERT_TRUE(control()->GetCameraCalibPoint(calib, &read)) << lastError();
    EXPECT_EQ(read, QString("0.000000,0.000000,0.000000,0.000000,0.000000\n").repeated(4)) << "zero rows before any";
    QBuffer data;
    EXPECT_FALSE(control()->GetCameraCalibData(calib, &data)) << "nothing calibrated yet";

    expectRefused(control()->SetCameraCalibPoint(calib, "1,2,3,4,5\n", "MatchCalibUploadCoord"), kDevice | 0x8002,
                  "Invalid parameter");
    const QString four = QStringLiteral("1 2 3 4 5\n6,7,8,9,10\n1.5,2,3,4,0\n0,0,0,0,90\n");
    ASSERT_TRUE(control()->SetCameraCalibPoint(calib, four, "MatchCalibUploadCoord")) << lastError();
    ASSERT_TRUE(control()->GetCameraCalibPoint(calib, &read)) << lastError();
    EXPECT_TRUE(read.startsWith("1.000000,2.000000,3.000000,4.000000,5.000000\n6.000000,")) << qPrintable(read);
    ASSERT_TRUE(control()->GetCameraCalibData(calib, &data)) << lastError();
    EXPECT_EQ(data.size(), 8 + 12 + 4 * 5 * 8);

    // A file of as many lines that are no points is refused and keeps the points.
    const QString pointsBefore = read;
    expectRefused(control()->SetCameraCalibPoint(calib, QString("x,y,z,w,v\n").repeated(4), "MatchCalibUploadCoord"),
                  kDevice | 0x8002, "Invalid parameter");
    ASSERT_TRUE(control()->GetCameraCalibPoint(calib, &read)) << lastError();
    EXPECT_EQ(read, pointsBefore);

    ASSERT_TRUE(control()->SetCameraCalibPoint(calib, read, "MatchCalibClearCoord")) << lastError();
    EXPECT_FALSE(control()->GetCameraCalibData(calib, &data)) << "cleared";
}

TEST_F(EditingChain, ModelGoesOutAsItCameIn)
{
    QByteArray model(70000, '\0');
    for (int i = 0; i < model.size(); ++i)
        model[i] = char(i * 31);
    const int blob = module("blobcount");
    ASSERT_TRUE(control()->ImportModel(-1, scratch.write("net.model", model))) << lastError();
    ASSERT_TRUE(control()->ExportModel(blob, "net.model", scratch.filePath("out.model"))) << lastError();
    QFile out(scratch.filePath("out.model"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), model);

    expectRefused(control()->ImportModel(blob, scratch.filePath("missing.model")), kLocalFileError, nullptr);
    expectRefused(control()->ExportModel(blob, "net.model", scratch.filePath("no/such/dir/out.model")),
                  kLocalFileError, nullptr);
    // An unknown model is an empty file: nothing written, no code.
    EXPECT_FALSE(control()->ExportModel(blob, "other.model", scratch.filePath("other.model")));
    EXPECT_EQ(0u, control()->GetLastErrorCode());
    EXPECT_FALSE(QFile::exists(scratch.filePath("other.model")));
}

// Each export to a local file replaces the chosen file only once all was
// written: a write that fails half-way (full disk) leaves the earlier export
// whole and no partial file beside it.
TEST_F(EditingChain, AFailedExportKeepsTheEarlierFile)
{
    const int blob = module("blobcount");
    ASSERT_TRUE(control()->ImportModel(-1, scratch.write("net.model", QByteArray(9000, 'm')))) << lastError();
    struct Export {
        const char* name;
        std::function<bool(const QString&)> run;
        unsigned code; // 0: the call sets none
    };
    const std::vector<Export> exports = {
        {"model", [&](const QString& path) { return control()->ExportModel(blob, "net.model", path); },
         kLocalFileError},
        {"training model", [&](const QString& path) { return control()->ExportDlModel("net.model", path); }, 0},
        {"scheme",
         [&](const QString& path) {
             return control()->ExportSolution("Solution1", path, control()->GetSolutionFileSize("Solution1"));
         },
         kLocalFileError},
        {"global configuration",
         [&](const QString& path) { return control()->ExportDevGlobalConfig("GlobalConfig.json", path); },
         kLocalFileError},
    };
    const QByteArray earlier("an earlier export");
    for (const Export& e : exports) {
        SCOPED_TRACE(e.name);
        test::TempDir folder;
        const QString path = folder.write("export.out", earlier);
        {
            test::FullDisk full(8);
            ASSERT_TRUE(full.active());
            EXPECT_FALSE(e.run(path));
        }
        if (e.code != 0) {
            EXPECT_EQ(e.code, control()->GetLastErrorCode()) << std::hex << control()->GetLastErrorCode();
        }
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), earlier);
        kept.close();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"export.out"});

        // With room on the disk the same export replaces the file.
        ASSERT_TRUE(e.run(path)) << lastError();
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        const QByteArray now = kept.readAll();
        EXPECT_GT(now.size(), 8);
        EXPECT_NE(now, earlier);
    }
}

TEST_F(EditingChain, FormatAbnormalOutputAndModuleValues)
{
    const QString text = QString::fromUtf8("ERR,异常");
    ASSERT_TRUE(control()->SetFormatAbnormal(true, text)) << lastError();
    bool enable = false;
    QString read;
    ASSERT_TRUE(control()->GetFormatAbnormal(&enable, &read)) << lastError();
    EXPECT_TRUE(enable);
    EXPECT_EQ(read, text);

    // A module the scheme lacks is added by its name first.
    ASSERT_TRUE(control()->SetModuleBoolNodeValue("blobcount", "BlobcountIgnoreBorder", true)) << lastError();
    bool value = false;
    ASSERT_TRUE(control()->GetModuleBoolNodeValue("blobcount", "BlobcountIgnoreBorder", &value)) << lastError();
    EXPECT_TRUE(value);
    EXPECT_TRUE(complete("blobcount"));
    bool done = true;
    EXPECT_FALSE(control()->GetModuleIntegrity("nosuchkind", &done));
}

} // namespace
} // namespace lotqr::chain
