// Calibration over a scripted camera: the point text, the point dialog on
// its own, and the panel's exports and point edits.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include <optional>

#include "PanelTestSupport.h"
#include "TqLoCalibPointText.h"
#include "TqLoEditCalibPointDlg.h"
#include "TqLoEditingValues.h"
#include "TqLoParamAction.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTableWidget.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/FullDisk.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

using namespace TqLoParseUIXml;
using lotqr::test::FakeControl;
using paneltest::WaitFor;

OXA_STRUCT_INTVALUE Count(qint64 value, qint64 min, qint64 max)
{
    return {value, max, min, 1};
}

QList<QStringList> Zeros(int rows)
{
    QList<QStringList> out;
    for (int i = 0; i < rows; ++i)
        out << QStringList{"0.000000", "0.000000", "0.000000", "0.000000", "0.000000"};
    return out;
}

QString Rows(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("%1,%2,0,0,0\n").arg(i).arg(i * 10);
    return text;
}

// --- The point text ---------------------------------------------------------------------

TEST(CalibPointText, LinesBecomeRowsAndTheFirstLineTheLayout)
{
    struct Case {
        const char* text;
        QList<QStringList> rows;
        const char* layout; // null: the default
    } cases[] = {
        {"1.5,2,3,4,5\r\n6,7,8,9,10\r\n", {{"1.5", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}}, "*,*,*,*,*\r"},
        {"1  -2   3 4.25      5", {{"1", "-2", "3", "4.25", "5"}}, "*  *   * *      *"},
        {"1,2\n12345\n\r\n3 4\n\n5,6\n", {{"1", "2"}, {"3", "4"}}, "*,*"},
        {"", {}, nullptr},
        {"no numbers, here\n", {{"no numbers", " here"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString layout;
        EXPECT_EQ(ParseCalibPointRows(QString::fromLatin1(c.text), &layout), c.rows);
        EXPECT_EQ(layout, c.layout ? QString::fromLatin1(c.layout) : DefaultCalibPointLine());
    }
    EXPECT_EQ(DefaultCalibPointLine().size(), 31);
}

TEST(CalibPointText, ValuesFillTheLayoutAndMissingOnesReadZero)
{
    EXPECT_EQ(BuildCalibPointText({{"1.5", "2", "3", "4", "5"}, {"6", "7", "8", "9"}}, "*,*,*,*,*\r"),
              "1.5,2,3,4,5\r\n6,7,8,9,0.000000\r\n");
    EXPECT_EQ(BuildCalibPointText({{"1", "2", "3"}}, "* *"), "1 2\n") << "values beyond the layout are dropped";
    EXPECT_EQ(BuildCalibPointText({{"a*b", "2"}}, "*,*"), "a*b,2\n") << "a value is never a placeholder";
}

TEST(CalibPointText, FileNamesAreLettersDigitsAndUnderscores)
{
    const struct {
        const char* path;
        bool ok;
    } cases[] = {{"/tmp/calib_Data1.iwcal", true}, {"/tmp/cal-ib.iwcal", false}, {"/tmp/my data.iwcal", false},
                 {"/tmp/标定.iwcal", false}, {"/tmp/a.b-c.iwcal", true}, {"/tmp/.iwcal", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainFileName(QString::fromUtf8(c.path)), c.ok) << c.path;
}

// --- The dialog on its own --------------------------------------------------------------

struct Dialog {
    ZEVCustomModalHook boxes;
    Node node;
    EditCalibPointParamValue* value;
    std::unique_ptr<TqLoEditCalibPointDlg> dlg;
    std::unique_ptr<QSignalSpy> sent;

    Dialog(qint64 translate, qint64 rotate, const QString& points, qint64 translateMin = 1)
    {
        auto v = std::make_unique<EditCalibPointParamValue>();
        value = v.get();
        value->translateInfo = Count(translate, translateMin, 9);
        value->rotateInfo = Count(rotate, 0, 9);
        value->nTranslateTimes = int(translate);
        value->nRotateTimes = int(rotate);
        value->strCalibPoints = points;
        node.pValue = std::move(v);
        dlg = std::make_unique<TqLoEditCalibPointDlg>(&node, nullptr);
        sent = std::make_unique<QSignalSpy>(dlg.get(), &TqLoEditCalibPointDlg::SigNotifyCalibPointDataChanged);
    }
    ZEVCustomLineEdit* editor(int row, int column) const
    {
        return qobject_cast<ZEVCustomLineEdit*>(dlg->Table()->cellWidget(row, column));
    }
    QString type(int row) const
    {
        auto* label = qobject_cast<QLabel*>(dlg->Table()->cellWidget(row, 1));
        return label ? label->text() : QString();
    }
    void remove(int row) const
    {
        dlg->Table()->cellWidget(row, 7)->findChild<ZEVCustomPushButton*>("Delete")->click();
    }
};

TEST(CalibPointDialog, RowsShowByKindAndCountsThatDoNotFitShowNothing)
{
    Dialog d(3, 2, Rows(5));
    ASSERT_EQ(d.dlg->Table()->rowCount(), 5);
    EXPECT_EQ(d.dlg->Table()->height(), 5 * 40 + 36);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(d.type(r), r < 3 ? "Translate" : "Rotate") << r;
    EXPECT_EQ(d.editor(4, 3)->text(), "40");
    EXPECT_EQ(d.boxes.count(), 0);

    // Camera input that does not fit its counts ends in an empty table.
    const struct {
        qint64 translate, rotate;
        const char* points;
        const char* error;
    } bad[] = {{3, 2, "1,2,3,4,5\n", "Data inconsistency."},
               {12, 0, "", "The data is out of range."},
               {3, 2, "\x01\xff,,\n\n\n", "Data inconsistency."}};
    for (const auto& c : bad) {
        Dialog b(c.translate, c.rotate, QString::fromLatin1(c.points));
        EXPECT_EQ(b.dlg->Table()->rowCount(), 0);
        EXPECT_EQ(b.dlg->Table()->height(), 36);
        EXPECT_EQ(b.boxes.last().text, c.error);
        EXPECT_EQ(b.boxes.last().title, "Prompt");
    }
}

TEST(CalibPointDialog, AnEditStoresSixDecimalsAndSendsTheWholeText)
{
    Dialog d(1, 1, "1.5,2,3,4,5\r\n6,7,8,9,10\r\n");
    d.editor(0, 2)->setText("abc");
    emit d.editor(0, 2)->editingFinished();
    d.editor(1, 6)->setText("3.123456789");
    emit d.editor(1, 6)->editingFinished();
    ASSERT_EQ(d.sent->size(), 2) << "one report per edit";
    EXPECT_EQ(d.dlg->CalibPoints().at(0).at(0), "0.000000");
    EXPECT_EQ(d.editor(1, 6)->text(), "3.123457");
    const QList<QVariant> last = d.sent->last();
    EXPECT_EQ(last.at(1).toInt(), 1);
    EXPECT_EQ(last.at(2).toInt(), 1);
    EXPECT_EQ(last.at(3).toString(), "0.000000,2,3,4,5\r\n6,7,8,9,3.123457\r\n");
    EXPECT_EQ(last.at(4).toString(), "MatchCalibUploadCoord");
}

TEST(CalibPointDialog, DeletingLowersItsCountDownToTheMinimum)
{
    Dialog d(3, 2, Rows(5), 2);
    d.remove(1);
    ASSERT_EQ(d.sent->size(), 1);
    EXPECT_EQ(d.sent->last().at(1).toInt(), 2);
    EXPECT_EQ(d.sent->last().at(2).toInt(), 2);
    EXPECT_EQ(d.sent->last().at(3).toString().count('\n'), 4);
    EXPECT_EQ(d.dlg->CalibPoints().at(1).at(0), "2") << "the rows after it move up";

    d.remove(0);
    EXPECT_EQ(d.boxes.last().text, "Minimum value reached.");
    EXPECT_EQ(d.sent->size(), 1);
    d.remove(3);
    EXPECT_EQ(d.sent->last().at(2).toInt(), 1) << "a rotation row lowers the rotations";
}

TEST(CalibPointDialog, ClearZeroesEveryValueAndAsksTheCameraToClear)
{
    Dialog d(1, 1, Rows(2));
    d.dlg->ClearButton()->click();
    ASSERT_EQ(d.sent->size(), 1);
    EXPECT_EQ(d.sent->last().at(4).toString(), "MatchCalibClearCoord");
    EXPECT_EQ(d.dlg->CalibPoints(), Zeros(2));
    EXPECT_EQ(d.editor(1, 3)->text(), "0.000000");
}

TEST(CalibPointDialog, FilesGoOutInTheCamerasLayoutAndComeInWhenTheyFit)
{
    lotqr::test::TempDir dir;
    Dialog d(1, 1, "1.5,2,3,4,5\r\n6,7,8,9,10\r\n");
    d.boxes.queueFileAnswer(dir.filePath("bad-name.txt"));
    d.dlg->ExportButton()->click();
    EXPECT_EQ(d.boxes.last().kind, "error");
    EXPECT_FALSE(QFile::exists(dir.filePath("bad-name.txt")));
    d.boxes.queueFileAnswer(dir.filePath("points.v2.txt"));
    d.dlg->ExportButton()->click();
    QFile out(dir.filePath("points.v2.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), "1.5,2,3,4,5\r\n6,7,8,9,10\r\n");

    // A file that cannot be written says so; a disk that fills half-way keeps
    // the earlier export under the chosen name.
    const QString earlier = dir.write("earlier.txt", "earlier points");
    const struct {
        QString path;
        bool fullDisk;
    } unwritable[] = {{dir.filePath("missing/points.txt"), false}, {earlier, true}};
    for (const auto& [path, fullDisk] : unwritable) {
        d.boxes.clear();
        d.boxes.queueFileAnswer(path);
        {
            std::optional<lotqr::test::FullDisk> full;
            if (fullDisk)
                full.emplace(8);
            d.dlg->ExportButton()->click();
        }
        EXPECT_EQ(d.boxes.last().kind, "warning") << qPrintable(path);
        EXPECT_EQ(d.boxes.last().text, "Failed to export calibration points.") << qPrintable(path);
        EXPECT_EQ(d.boxes.last().title, "Alarm");
    }
    QFile kept(earlier);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier points");

    QString chosen;
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest&) { return chosen; });
    chosen = dir.write("three.txt", "1 1 1 1 1\n2 2 2 2 2\n3 3 3 3 3\n");
    d.dlg->ImportButton()->click();
    EXPECT_EQ(d.boxes.last().text, "Data inconsistency.");
    EXPECT_EQ(d.sent->size(), 0);
    chosen = dir.write("two.txt", "1 1 1 1 1\r\n2 2 2 2 2\r\n");
    d.dlg->ImportButton()->click();
    TQRInterface::setFileDialogAnswer({});
    ASSERT_EQ(d.sent->size(), 1);
    EXPECT_EQ(d.sent->last().at(3).toString(), "1 1 1 1 1\r\n2 2 2 2 2\r\n") << "the file as read";
}

// --- The panel's operations -------------------------------------------------------------

const char kCalibRows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_name="MatchcalibTranslateTimes" ui_param_type="Integer" ui_param_display_type="spinbox"/>
    <Node ui_param_name="MatchcalibRotateTimes" ui_param_type="Integer" ui_param_display_type="spinbox"/>
    <Node ui_param_name="MatchCalibEditCalibPoint" ui_param_display_type="button"
          ui_param_calib_edit_relate="MatchcalibTranslateTimes,MatchcalibRotateTimes"/>
    <Node ui_param_name="MatchCalibExportIcwal" ui_param_display_type="button"/>
  </Group>)";

struct CalibPanel {
    ZEVCustomModalHook boxes; // outlives the panel
    std::unique_ptr<paneltest::Panel> p;
    TqLoSummaryParamWidgetPrivate* d = nullptr;
    lotqr::test::TempDir dir;

    FakeControl& device() const { return p->device; }
    Node* points() const { return p->panel->FindNodeByName("MatchCalibEditCalibPoint"); }
    QStringList calls(const QString& operation) const { return p->callsOf(operation); }
};

std::unique_ptr<CalibPanel> MakeCalibPanel()
{
    auto s = std::make_unique<CalibPanel>();
    s->p = paneltest::MakePanel(QString::fromLatin1(kCalibRows), 2, true, [](FakeControl& d) {
        d.SetIntNode("MatchcalibTranslateTimes", 2, 1, 9);
        d.SetIntNode("MatchcalibRotateTimes", 1, 0, 9);
        d.SetResult("GetCameraCalibPoint", Rows(3));
    });
    s->d = s->p->panel->Private();
    EXPECT_TRUE(WaitFor([&] { return s->p->nullReports() == 1; }));
    s->p->device.ClearCallLog();
    return s;
}

TEST(CalibrationPanel, ExportsWriteTheCamerasBytesUnderTheirOwnTexts)
{
    const QByteArray bytes("MCALIB\0\x01\xff\r\n\x1a", 13);
    const struct {
        int action;
        const char* caption;
        const char* file;
        const char* done;
    } cases[] = {{PARAM_ACTION_EXPORT_MATCH_CALIB, "Export Calibration Data", "calibData.iwcal",
                  "Export calibration data successfully."},
                 {PARAM_ACTION_EXPORT_BOARD_CALIB, "Export calibration board data", "calibBoardData.iwcal",
                  "Export calibration board data successfully."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        auto s = MakeCalibPanel();
        s->device().SetResult("GetCameraCalibData", bytes);
        const QString path = s->dir.filePath("calib.iwcal");
        s->dir.write("calib.iwcal", QByteArray(100, 'x')); // an older, longer file
        s->boxes.queueFileAnswer(path);
        s->d->OnParamAction(c.action, nullptr);
        ASSERT_EQ(s->boxes.count(), 2);
        const ZEVCustomModalRecord dialog = s->boxes.records().at(0);
        EXPECT_EQ(dialog.kind, "getSaveFileName");
        EXPECT_EQ(dialog.title, c.caption);
        EXPECT_EQ(dialog.text, c.file);
        EXPECT_EQ(dialog.detail, "File(*.iwcal)");
        EXPECT_EQ(s->boxes.last().text, c.done);
        EXPECT_EQ(s->boxes.last().title, "Alarm");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_EQ(out.readAll(), bytes);
        EXPECT_EQ(s->calls("GetCameraCalibData").size(), 1);
    }
}

TEST(CalibrationPanel, ExportFailuresSayWhereTheyStopped)
{
    auto s = MakeCalibPanel();
    // The camera's data cannot be read: no save dialog.
    s->device().FailCall("GetCameraCalibData", FakeControl::kDefaultFailure, 1);
    s->d->OnParamAction(PARAM_ACTION_EXPORT_BOARD_CALIB, nullptr);
    ASSERT_EQ(s->boxes.count(), 1);
    EXPECT_EQ(s->boxes.last().text, "Getting calibration board data failed.");

    s->device().SetResult("GetCameraCalibData", QByteArray(100, 'c'));
    const QString earlier = s->dir.write("earlier.iwcal", "earlier data");
    const struct {
        QString path;
        const char* kind;
        const char* text;
        bool fullDisk;
    } cases[] = {
        {QString(), "warning", "File path is empty.", false},
        {s->dir.filePath("cal-ib.iwcal"), "error",
         "The file name can only contain a combination of uppercase letters, lowercase letters, numbers and "
         "underscores.",
         false},
        {s->dir.filePath("missing/calib.iwcal"), "warning", "Failed to export calibration data.", false},
        // The disk fills half-way: the earlier export stays whole.
        {earlier, "warning", "Failed to export calibration data.", true},
    };
    for (const auto& c : cases) {
        s->boxes.clear();
        s->boxes.queueFileAnswer(c.path);
        {
            std::optional<lotqr::test::FullDisk> full;
            if (c.fullDisk)
                full.emplace(8);
            s->d->OnParamAction(PARAM_ACTION_EXPORT_MATCH_CALIB, nullptr);
        }
        EXPECT_EQ(s->boxes.last().kind, c.kind);
        EXPECT_EQ(s->boxes.last().text, c.text);
        EXPECT_EQ(s->boxes.last().title, QString::fromLatin1(*c.kind == 'e' ? "Prompt" : "Alarm"));
    }
    EXPECT_FALSE(QFile::exists(s->dir.filePath("cal-ib.iwcal")));
    QFile kept(earlier);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier data");
}

TEST(CalibrationPanel, AnImportTheCameraRefusesSaysSo)
{
    auto s = MakeCalibPanel();
    const QString file = s->dir.write("points.txt", Rows(3).toLatin1());
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest&) { return file; });
    QStringList warnings;
    s->boxes.setDialogHandler([&](ZEVCustomMainWindow* window) {
        auto* dlg = qobject_cast<TqLoEditCalibPointDlg*>(window);
        for (bool refused : {true, false}) {
            s->boxes.clear();
            if (refused)
                s->device().FailCall("SetCameraCalibPoint", FakeControl::kDefaultFailure, 1);
            dlg->ImportButton()->click();
            warnings << (s->boxes.count() ? s->boxes.last().text : QString());
        }
        return 0;
    });
    s->d->OnParamAction(PARAM_ACTION_EDIT_CALIB_POINTS, s->points());
    TQRInterface::setFileDialogAnswer({});
    EXPECT_EQ(warnings, (QStringList{"The camera did not accept the imported calibration points.", QString()}));
    EXPECT_EQ(s->calls("SetCameraCalibPoint").size(), 2);
}

TEST(CalibrationPanel, UnreadablePointsOpenNothing)
{
    for (const char* failing : {"GetIntegerNodeValue", "GetCameraCalibPoint"}) {
        auto s = MakeCalibPanel();
        s->device().FailCall(failing);
        s->d->OnParamAction(PARAM_ACTION_EDIT_CALIB_POINTS, s->points());
        EXPECT_EQ(s->boxes.count(), 0) << failing;
    }
}

TEST(CalibrationPanel, AChangeIsWrittenAndTheDialogShowsWhatTheCameraThenHolds)
{
    auto s = MakeCalibPanel();
    QList<QStringList> afterEdit, afterClear;
    int rowsAtOpen = -1;
    s->boxes.setDialogHandler([&](ZEVCustomMainWindow* window) {
        auto* dlg = qobject_cast<TqLoEditCalibPointDlg*>(window);
        rowsAtOpen = dlg->Table()->rowCount();
        // The camera keeps its own form of what it is sent.
        s->device().SetResult("GetCameraCalibPoint", "7,7,7,7,7\n1,10,0,0,0\n2,20,0,0,0\n");
        auto* edit = qobject_cast<QLineEdit*>(dlg->Table()->cellWidget(0, 2));
        edit->setText("5");
        emit edit->editingFinished();
        afterEdit = dlg->CalibPoints();
        // A refused write leaves the table as it is.
        s->device().FailCall("SetCameraCalibPoint", FakeControl::kDefaultFailure, 1);
        s->device().SetResult("GetCameraCalibPoint", Rows(3));
        dlg->ClearButton()->click();
        afterClear = dlg->CalibPoints();
        return 0;
    });
    s->d->OnParamAction(PARAM_ACTION_EDIT_CALIB_POINTS, s->points());
    EXPECT_EQ(rowsAtOpen, 3);
    EXPECT_EQ(s->calls("SetIntegerNodeValue"),
              (QStringList{"SetIntegerNodeValue(MatchcalibTranslateTimes, 2)", "SetIntegerNodeValue(MatchcalibRotateTimes, 1)",
                           "SetIntegerNodeValue(MatchcalibTranslateTimes, 2)", "SetIntegerNodeValue(MatchcalibRotateTimes, 1)"}));
    const QStringList sent = s->calls("SetCameraCalibPoint");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[0].startsWith("SetCameraCalibPoint(2, 5.000000,0,0,0,0\n1,10")) << qPrintable(sent[0]);
    EXPECT_TRUE(sent[0].endsWith(", MatchCalibUploadCoord)"));
    EXPECT_TRUE(sent[1].endsWith(", MatchCalibClearCoord)"));
    // Re-read after the accepted edit (not after the refused clear), shown
    // as the camera gave it; the clear's zeros stay on screen.
    EXPECT_EQ(s->calls("GetCameraCalibPoint").size(), 2);
    EXPECT_EQ(afterEdit.value(0), (QStringList{"7", "7", "7", "7", "7"}));
    EXPECT_EQ(afterClear, Zeros(3));
    EXPECT_EQ(s->points()->valueAs<EditCalibPointParamValue>()->strCalibPoints,
              "7,7,7,7,7\n1,10,0,0,0\n2,20,0,0,0\n");
}

TEST(CalibrationPanel, ALogoutWhileTheDialogRunsTakesTheDialogWithThePanel)
{
    auto s = MakeCalibPanel();
    QPointer<TqLoEditCalibPointDlg> open;
    s->boxes.setDialogHandler([&](ZEVCustomMainWindow* window) {
        open = qobject_cast<TqLoEditCalibPointDlg*>(window);
        s->p->panel.reset(); // the logout: the panel and its nodes go
        return 0;
    });
    s->d->OnParamAction(PARAM_ACTION_EDIT_CALIB_POINTS, s->points());
    EXPECT_EQ(s->boxes.count(), 1);
    EXPECT_TRUE(open.isNull()) << "no dialog left holding a node that went";
}

} // namespace
