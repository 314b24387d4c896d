// Pictures of the scheme manager page and its dialogs over a scripted fake
// camera, in English and Chinese, for review (not run by ctest).
// Usage: lotqr_scheme_shots OUTPUT_DIR  (under xvfb-run for real fonts)
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstring>

#include "SchemeListRefreshThread.h"
#include "SchemeListWidget.h"
#include "SchemeManagerWidget.h"
#include "SchemeNameDialogs.h"
#include "SchemeSwitchCfgWidget.h"
#include "SwitchLineCfgRefreshThread.h"
#include "ZEVCustom.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLineEdit.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeCameraShots.h"

namespace {

using lotqr::test::Settle;

QByteArray Thumbnail(const QColor& colour)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(80, 60), 30, 30);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

void Script(lotqr::test::FakeControl& camera)
{
    camera.SetResult("GetCurrentSolutionName", QStringLiteral("Bottle_Cap_Check"));
    camera.SetDeviceFile("GetProjectList",
        R"({"status":"Success","data":[
        {"Name":"Bottle_Cap_Check","CreateDateTime":"2026-12-01 08:00:00","BaseImageName":"Bottle_Cap_Check",
         "SwitchString":"","SwitchLineCfg":"DI1","SwitchRetVal":"","SwitchCommFlag":"False","SwitchDiFlag":"True"},
        {"Name":"Label_Position","CreateDateTime":"2026-12-02 09:30:00","BaseImageName":"",
         "SwitchString":"LABEL_A","SwitchLineCfg":"","SwitchRetVal":"OK","SwitchCommFlag":"True","SwitchDiFlag":"False"},
        {"Name":"检测方案-二号线","CreateDateTime":"2026-12-03 14:15:00","BaseImageName":"line2",
         "SwitchString":"","SwitchLineCfg":"","SwitchRetVal":"","SwitchCommFlag":"False","SwitchDiFlag":"False"},
        {"Name":"A_very_long_scheme_name_that_does_not_fit_the_card_at_all","CreateDateTime":"2026-12-04 10:00:00",
         "BaseImageName":"","SwitchString":"","SwitchLineCfg":"","SwitchRetVal":"","SwitchCommFlag":"False","SwitchDiFlag":"False"}]})");
    camera.SetThumbnail("Bottle_Cap_Check", Thumbnail(QColor("#2E6B8A")));
    camera.SetThumbnail("line2", Thumbnail(QColor("#6B8A2E")));
    camera.SetEnumEntries("SolutionSwitchMode", {{"DISwitch", 2}, {"CommSwitch", 1}, {"Off", 0}});
    camera.SetFeatureTranslate({{"DISwitch", {"I/O Trigger", QString::fromUtf8("I/O触发")}},
                                {"CommSwitch", {"Communication Trigger", QString::fromUtf8("通信触发")}},
                                {"Off", {"Off", QString::fromUtf8("关闭")}}});
    camera.SetDeviceFile("GetDISwitchSrcList", R"(["DI0","DI1","DI2"])");
}

void Save(QWidget& widget, const QString& file)
{
    widget.show();
    Settle();
    widget.grab().save(file);
}

void ShootAll(const QString& out, const QString& suffix)
{
    SchemeManagerWidget page(-1, 0);
    page.StartRefreshThread();
    page.RefreshThread()->wait();
    Settle();
    Save(page, out + "/scheme_page_" + suffix + ".png");
    page.hide();

    SchemeCopyWidget copy;
    copy.setAttribute(Qt::WA_DeleteOnClose, false);
    copy.SetSourceName("Bottle_Cap_Check");
    Save(copy, out + "/scheme_copy_" + suffix + ".png");
    copy.hide();
    SchemeNamingWidget naming;
    naming.InitUi();
    naming.SetSchemeName("Untitled");
    Save(naming, out + "/scheme_naming_" + suffix + ".png");
    naming.hide();
    SchemeSaveAsWidget saveAs;
    saveAs.InitUi();
    saveAs.SetSchemeName("Bottle_Cap_Check");
    Save(saveAs, out + "/scheme_saveas_" + suffix + ".png");
    saveAs.hide();

    SCHEME_SWITCH_PARAMS byLine;
    byLine.bSwitchDiFlag = true;
    byLine.strSwitchLineCfg = "DI1";
    SchemeSwitchCfgWidget line(-1, "Bottle_Cap_Check", byLine);
    line.setAttribute(Qt::WA_DeleteOnClose, false);
    line.LineThread()->wait();
    Save(line, out + "/scheme_switch_line_" + suffix + ".png");
    line.hide();
    SCHEME_SWITCH_PARAMS byString;
    byString.bSwitchCommFlag = true;
    byString.strSwitchString = "LABEL_A";
    byString.strSwitchRetVal = "OK";
    SchemeSwitchCfgWidget string(-1, "Label_Position", byString);
    string.setAttribute(Qt::WA_DeleteOnClose, false);
    string.LineThread()->wait();
    Save(string, out + "/scheme_switch_string_" + suffix + ".png");
    string.hide();
}

} // namespace

int main(int argc, char** argv)
{
    // Both languages' pictures are always taken: no picture here reports a failure.
    return lotqr::test::RunFakeCameraShots(argc, argv, &Script, [](const QString& out, const QString& suffix) {
        ShootAll(out, suffix);
        return true;
    });
}
