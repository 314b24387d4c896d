// Line edit with its filters, the float shown as text, the value label and
// the focus hint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegExpValidator>
#include <QStandardPaths>
#include <QTest>

#include "EditorTestSupport.h"
#include "TqLoParamAction.h"
#include "TqLoTextEditors.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

using namespace editortest;
using namespace TqLoParseUIXml;

using Reports = QList<QPair<int, Node*>>;

struct FilterCase {
    int check;
    const char* name;
    const char* text;
    QValidator::State state;
};

// What the filters let a user type (Invalid: the keystroke is refused).
const FilterCase kFilters[] = {
    {1, "P", "192.168.1.20", QValidator::Acceptable},
    {1, "P", "255.255.255.255", QValidator::Acceptable},
    {1, "P", "192.168.1", QValidator::Intermediate},
    {1, "P", "192.168.1.256", QValidator::Invalid},
    {1, "P", "192.168.1.2.3", QValidator::Invalid},
    {1, "P", "10.0.0.x", QValidator::Invalid},
    {2, "P", "Line_1.a!@#%^-=+,", QValidator::Acceptable},
    {2, "P", "产线一", QValidator::Acceptable},
    {2, "P", "", QValidator::Acceptable},
    {2, "P", "a b", QValidator::Invalid},
    {2, "P", "a/b", QValidator::Invalid},
    {3, "P", "abc_1.2", QValidator::Acceptable},
    {3, "P", "", QValidator::Intermediate},
    {3, "P", "a b", QValidator::Invalid},
    {3, "P", "%", QValidator::Invalid},
    {3, "P", "产", QValidator::Invalid},
    {2, "FtptransStartEndText", "<STX>", QValidator::Acceptable},
    {2, "FtptransStartEndText", "开始", QValidator::Invalid},
    {0, "FtptransSeperatorText", ";", QValidator::Acceptable},
    {0, "FtptransSeperatorText", "分", QValidator::Invalid},
    {0, "ftptransseperatortext", "分", QValidator::Acceptable},
    {0, "P", "anything at all 任何", QValidator::Acceptable},
};

QValidator::State Validate(const QValidator* v, const char* text)
{
    if (!v)
        return QValidator::Acceptable;
    QString input = QString::fromUtf8(text);
    int position = input.size();
    return v->validate(input, position);
}

TEST(LineEditEditor, FiltersByValidityCheckAndParameterName)
{
    for (const FilterCase& c : kFilters) {
        auto row = MakeRow(QStringLiteral(R"(<Node ui_param_name="%1" ui_param_type="String" ui_param_display_type="lineedit"
                                                   ui_value_validity_check="%2"/>)")
                               .arg(QLatin1String(c.name))
                               .arg(c.check));
        auto* edit = ControlOf<ZEVCustomLineEdit>(row->editor);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(Validate(edit->validator(), c.text), c.state) << c.check << " " << c.name << " '" << c.text << "'";
    }
}

TEST(LineEditEditor, TheThreeExpressionsMeanTheSameToPython)
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    lotqr::test::TempDir dir;
    QFile cases(QDir(dir.path()).filePath("cases.txt"));
    ASSERT_TRUE(cases.open(QIODevice::WriteOnly));
    QStringList expected;
    for (const FilterCase& c : kFilters) {
        if (c.check < 1 || c.check > 3 || QLatin1String(c.name) != QLatin1String("P"))
            continue;
        cases.write((TqLoStringParamWidget::ValidityExpression(c.check) + '\t' + QString::fromUtf8(c.text) + '\n').toUtf8());
        expected << (c.state == QValidator::Acceptable ? "1" : "0");
    }
    cases.close();
    QProcess run;
    run.start(python, {"-c", "import re,sys\n"
                             "for line in open(sys.argv[1], encoding='utf-8'):\n"
                             "    pattern, text = line.rstrip('\\n').split('\\t')\n"
                             "    print(1 if re.fullmatch(pattern, text) else 0)\n",
                       cases.fileName()});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), expected)
        << run.readAllStandardError().toStdString();
}

TEST(LineEditEditor, ThePasswordIsMaskedAndKeepsItsFilter)
{
    auto row = MakeRow(R"(<Node ui_param_name="FtptransPassword" ui_param_type="String" ui_param_display_type="lineedit"
                               ui_value_validity_check="3"/>)");
    auto* edit = ControlOf<ZEVCustomLineEdit>(row->editor);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Validate(edit->validator(), "a b"), QValidator::Invalid);
}

TEST(LineEditEditor, ReturnWithoutChangeReportsNothing)
{
    auto row = MakeRow(R"(<Node ui_param_name="S" ui_param_type="String" ui_param_display_type="lineedit"/>)");
    auto* value = row->node->valueAs<StringParamValue>();
    value->nMaxLength = 8;
    value->strValue = QStringLiteral("lot");
    row->editor->UpdateWidget();
    auto* edit = ControlOf<ZEVCustomLineEdit>(row->editor);
    EXPECT_EQ(edit->text(), "lot");
    EXPECT_EQ(edit->toolTip(), "MaxLength : 7");
    EXPECT_EQ(row->actions->count(), 0);
    emit edit->editingFinished();
    EXPECT_EQ(row->actions->count(), 0);
    edit->setText(QStringLiteral("lot-12345678"));
    emit edit->editingFinished();
    EXPECT_EQ(row->reported(), (Reports{{PARAM_ACTION_VALUE_CHANGED, row->node}}));
    EXPECT_EQ(edit->text(), "lot-123") << "shown as stored";
}

TEST(LineEditEditor, AFloatShowsTwoDecimalsAndIsKeptInItsRange)
{
    auto row = MakeRow(R"(<Node ui_param_name="Gain" ui_param_type="Float"/>)");
    EXPECT_EQ(row->node->nWidgetKind, WIDGET_KIND_LINE_EDIT);
    auto* value = row->node->valueAs<FloatParamValue>();
    value->dMin = 0;
    value->dMax = 10;
    value->dValue = 2.5;
    row->editor->UpdateWidget();
    auto* edit = ControlOf<ZEVCustomLineEdit>(row->editor);
    EXPECT_EQ(edit->text(), "2.50");
    EXPECT_EQ(edit->toolTip(), "Min:0.00; Max:10.00");
    edit->setText(QStringLiteral("15"));
    emit edit->editingFinished();
    EXPECT_EQ(row->actions->count(), 1);
    EXPECT_NEAR(value->dValue, 9.99999, 1e-9);
    EXPECT_EQ(edit->text(), "10.00");
}

TEST(LineEditEditor, ProfinetNameGetsItsInstruction)
{
    auto profinet = MakeRow(R"(<Node ui_param_name="ProfinetDeviceName" ui_param_type="String" ui_param_display_type="lineedit"/>)");
    auto other = MakeRow(R"(<Node ui_param_name="DeviceName" ui_param_type="String" ui_param_display_type="lineedit"/>)");
    EXPECT_EQ(profinet->editor->height() - other->editor->height(), 192);
    bool found = false;
    for (auto* label : profinet->editor->findChildren<ZEVCustomLabel*>())
        found = found || label->text().startsWith("Instruction:");
    EXPECT_TRUE(found);
}

TEST(LabelEditor, ShowsTheValueElidedWithTheWholeTextAsTip)
{
    auto row = MakeRow(R"(<Node ui_param_name="Code" ui_param_type="String" ui_param_display_type="label"/>)");
    const QString longText = QStringLiteral("LOT-2026-12-01-LINE-3-STATION-7-PART-000123456789-CHECKED-OK");
    row->node->valueAs<StringParamValue>()->strValue = longText;
    row->editor->UpdateWidget();
    auto* label = ControlOf<ZEVCustomLabel>(row->editor);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->width(), 200);
    EXPECT_EQ(label->toolTip(), longText);
    EXPECT_EQ(label->cFullText(), longText);
    EXPECT_LT(label->text().size(), longText.size());
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(row->actions->count(), 0);

    auto count = MakeRow(R"(<Node ui_param_name="Count" ui_param_type="Integer" ui_param_display_type="label"/>)");
    count->node->valueAs<IntegerParamValue>()->nValue = 4;
    count->editor->UpdateWidget();
    EXPECT_EQ(ControlOf<ZEVCustomLabel>(count->editor)->text(), "4");
}

TEST(TipEditor, ShowsTheHintInBothLanguages)
{
    auto row = MakeRow(R"(<Node ui_display_name="t" ui_param_display_type="tip"/>)");
    auto* notice = ControlOf<ZEVCustomPushButton>(row->editor);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->size(), QSize(24, 24));
    EXPECT_EQ(notice->toolTip().size(), 291);
    EXPECT_TRUE(notice->toolTip().trimmed().isEmpty());
    ZEVCustomLabel* hint = row->editor->findChildren<ZEVCustomLabel*>().last();
    EXPECT_EQ(hint->text(), "Turn the focus button on camera to the fixed position");
    LanguageScope chinese(true);
    QApplication::processEvents();
    EXPECT_EQ(hint->text(), QString::fromUtf8("将相机上的对焦旋钮转到固定位置")) << "a language change retranslates";
}

} // namespace
