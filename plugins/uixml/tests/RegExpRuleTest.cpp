// Regular-expression filter rules: the two XML forms, the rule list, the rule
// builder, the filter rules dialog and the panel's rule row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "QAddRegularRuleWidget.h"
#include "QRegularRuleListWidget.h"
#include "RegularExpressionRulesWidget.h"
#include "RegularRuleData.h"
#include "TqLoLogicValues.h"
#include "TqLoParamAction.h"
#include "TqLoRegExpRuleEditWidget.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomTableWidget.h"
#include "ZEVCustomTextEdit.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/FullDisk.h"

namespace {

using namespace TqLoParseUIXml;
using RuleList = QList<RegularRuleData>;

RuleList NumberedRules(int count)
{
    RuleList rules;
    for (int i = 1; i <= count; ++i)
        rules.append({QStringLiteral("Rule%1").arg(i), QStringLiteral("^%1$").arg(i)});
    return rules;
}

QByteArray ReadRuleBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteRuleBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// ---- the node-value form ----

TEST(RegularRuleXml, NodeValueIsTheDomTextLineByLine)
{
    const QString text = RegularRuleXml::BuildNodeValue({{"Rule1", "^a$"}, {"Rule2", "^b$"}});
    EXPECT_EQ(text, QStringLiteral("<?xml version = \"1.0\" encoding = \"GB2312\"?>\n"
                                   "<Rules><Rule>\n"
                                   "  <Name>Rule1</Name>\n"
                                   "  <RegularExpression>^a$</RegularExpression>\n"
                                   " </Rule>\n"
                                   " <Rule>\n"
                                   "  <Name>Rule2</Name>\n"
                                   "  <RegularExpression>^b$</RegularExpression>\n"
                                   " </Rule>\n"
                                   "</Rules>\n"));
    EXPECT_EQ(RegularRuleXml::BuildNodeValue({}),
              QStringLiteral("<?xml version = \"1.0\" encoding = \"GB2312\"?>\n<Rules></Rules>\n"));
}

TEST(RegularRuleXml, NodeValueReaderSkipsIncompleteRulesAndFailsOnlyForMalformedText)
{
    RuleList rules{{"stale", "x"}};
    ASSERT_TRUE(RegularRuleXml::ParseNodeValue(
        "<Other><Rule><Name>A</Name></Rule><Rule><RegularExpression>b</RegularExpression></Rule>"
        "<Note/><Rule><Name/><RegularExpression></RegularExpression></Rule>"
        "<Rule><Name>C</Name><RegularExpression>a&amp;&lt;b</RegularExpression><Name>late</Name></Rule></Other>",
        &rules));
    EXPECT_EQ(rules, (RuleList{{"", ""}, {"C", "a&<b"}}));
    EXPECT_FALSE(RegularRuleXml::ParseNodeValue("<Rules><Rule></Rules>", &rules));
    RuleList back;
    const RuleList odd{{QString::fromUtf8("规则 <1>"), "^(a&b|<c>)$"}, {"", ""}};
    ASSERT_TRUE(RegularRuleXml::ParseNodeValue(RegularRuleXml::BuildNodeValue(odd), &back));
    EXPECT_EQ(back, odd);
}

// ---- the rule file ----

TEST(RegularRuleXml, RuleFileHasTheDeclarationCrLfAndNoOtherWhitespace)
{
    EXPECT_EQ(RegularRuleXml::BuildRuleFileText({{"R&1", "^<a>&b$"}, {"R2", "c"}}),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Rules>"
                             "<Rule><Name>R&amp;1</Name><RegularExpression>^&lt;a&gt;&amp;b$</RegularExpression></Rule>"
                             "<Rule><Name>R2</Name><RegularExpression>c</RegularExpression></Rule></Rules>"));
}

TEST(RegularRuleXml, RuleFileComesBackUnchangedInGb2312)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("RegularRule.xml");
    const RuleList rules{{QString::fromUtf8("条码规则"), QString::fromUtf8("^(?=.*编号)a&b<c>d$")}, {"x<y", "z>&w"}};
    ASSERT_TRUE(RegularRuleXml::WriteRuleFile(rules, path));
    const QByteArray bytes = ReadRuleBytes(path);
    EXPECT_TRUE(bytes.contains("\xcc\xf5\xc2\xeb")) << "条码 in GB2312";
    EXPECT_FALSE(bytes.contains("\xe6\x9d\xa1")) << "no UTF-8 bytes";
    RuleList back;
    ASSERT_TRUE(RegularRuleXml::ReadRuleFile(path, &back));
    EXPECT_EQ(back, rules);

    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    const QString iconv = QStandardPaths::findExecutable("iconv");
    if (xmllint.isEmpty() || iconv.isEmpty())
        GTEST_SKIP() << "xmllint or iconv is not installed";
    EXPECT_EQ(QProcess::execute(xmllint, {"--noout", path}), 0);
    QProcess convert;
    convert.start(iconv, {"-f", "GB2312", "-t", "UTF-8", path});
    ASSERT_TRUE(convert.waitForFinished());
    EXPECT_EQ(convert.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(convert.readAllStandardOutput()).contains(QString::fromUtf8("条码规则")));
}

TEST(RegularRuleXml, TextOutsideGb2312AndShortWritesFailTheExport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.xml");
    WriteRuleBytes(path, "old");
    // A sign GB2312 lacks, and a character only its supersets have.
    for (const char* name : {"\xe2\x82\xac", "\xe4\xb8\x82"}) {
        QByteArray bytes;
        EXPECT_FALSE(RegularRuleXml::EncodeRuleFile({{QString::fromUtf8(name), "a"}}, &bytes)) << name;
        EXPECT_FALSE(RegularRuleXml::WriteRuleFile({{"n", QString::fromUtf8(name)}}, path)) << name;
        EXPECT_EQ(ReadRuleBytes(path), QByteArray("old")) << "nothing written";
    }
    EXPECT_FALSE(RegularRuleXml::WriteRuleFile(NumberedRules(1), dir.filePath("missing/dir.xml")));
    {
        lotqr::test::FullDisk full(8);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(RegularRuleXml::WriteRuleFile(NumberedRules(1), path));
    }
    EXPECT_EQ(ReadRuleBytes(path), QByteArray("old")) << "a short write keeps the earlier file";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.xml"});
}

TEST(RegularRuleXml, RuleFileReaderTakesAnyTagsAndDropsIncompleteCandidates)
{
    RuleList rules;
    ASSERT_TRUE(RegularRuleXml::ParseRuleFile(
        "<Set><Item><Name>A</Name><Other>o</Other><RegularExpression>a</RegularExpression></Item>"
        "<Item><Name>B</Name><RegularExpression></RegularExpression></Item>"
        "<Item><RegularExpression>c</RegularExpression></Item>"
        "<Item><Name>D</Name><RegularExpression>d1</RegularExpression><RegularExpression>d2</RegularExpression>"
        "<name>x</name></Item></Set>",
        &rules));
    EXPECT_EQ(rules, (RuleList{{"A", "a"}, {"D", "d2"}}));
    EXPECT_FALSE(RegularRuleXml::ParseRuleFile("", &rules));
    EXPECT_FALSE(RegularRuleXml::ParseRuleFile("<Rules><Rule>", &rules));
    EXPECT_FALSE(RegularRuleXml::ReadRuleFile("/nonexistent/RegularRule.xml", &rules));
    ASSERT_TRUE(RegularRuleXml::ParseRuleFile(
        QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><r><Name>名</Name>"
                          "<RegularExpression>^名$</RegularExpression></r></R>").toUtf8(),
        &rules));
    EXPECT_EQ(rules, (RuleList{{QString::fromUtf8("名"), QString::fromUtf8("^名$")}})) << "decoded by the declaration";
}

// Both forms give back what was written: names and expressions of blanks
// only, line ends and carriage returns included; what no XML text can hold
// is refused when read, not changed.
TEST(RegularRuleXml, EveryTextComesBackFromBothForms)
{
    const RuleList rules{{" ", "a"}, {"b", " "}, {"\t\n", "  x  "}, {"c\r\nd", "e\rf"}, {"  ", "\r"}};
    for (const RegularRuleData& rule : rules) {
        SCOPED_TRACE(testing::Message() << "[" << rule.strRuleName.toStdString() << "] ["
                                        << rule.strRule.toStdString() << "]");
        RuleList back;
        ASSERT_TRUE(RegularRuleXml::ParseNodeValue(RegularRuleXml::BuildNodeValue({rule}), &back));
        EXPECT_EQ(back, RuleList{rule}) << "the node value";
        QByteArray file;
        ASSERT_TRUE(RegularRuleXml::EncodeRuleFile({rule}, &file));
        ASSERT_TRUE(RegularRuleXml::ParseRuleFile(file, &back));
        EXPECT_EQ(back, RuleList{rule}) << "the rule file";
    }
    for (const char* reference : {"&#xFFFF;", "&#xFFFE;", "&#0;"}) {
        const QString xml = QStringLiteral("<Rules><Rule><Name>n%1</Name><RegularExpression>a</RegularExpression>"
                                           "</Rule></Rules>")
                                .arg(QLatin1String(reference));
        RuleList back{{"stale", "x"}};
        EXPECT_FALSE(RegularRuleXml::ParseNodeValue(xml, &back)) << reference;
        EXPECT_TRUE(back.isEmpty()) << reference;
        EXPECT_FALSE(RegularRuleXml::ParseRuleFile(xml.toUtf8(), &back)) << reference;
    }
}

// ---- the rule list ----

QRegularRuleWidget* RuleRowAt(QRegularRuleListWidget& list, int i)
{
    return list.Rows().value(i);
}

QString RuleMarkOf(QRegularRuleWidget* row)
{
    return row->findChild<ZEVCustomLabel*>("ruleValidity")->text();
}

TEST(RegularRuleList, HeightsFollowTheFirstTwoRowsAndGiveBackWhatTheyTook)
{
    QRegularRuleListWidget list(nullptr);
    auto* area = list.findChild<QScrollArea*>();
    list.ClearRules();
    list.AddRule("Rule1", "a");
    list.AddRule("Rule2", "b");
    EXPECT_EQ(area->widget()->height(), 248);
    EXPECT_EQ(area->height(), 251);
    EXPECT_EQ(list.height(), 251);
    list.AddRule("Rule3", "c");
    EXPECT_EQ(list.height(), 251) << "the third row scrolls";
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    list.RemoveRuleWidget("Rule3");
    EXPECT_EQ(list.height(), 251);
    list.RemoveRuleWidget("Rule2");
    EXPECT_EQ(list.height(), 126);
    EXPECT_EQ(area->height(), 126);
    list.AddRule("Rule2", "b");
    list.RemoveRuleWidget("Rule2");
    EXPECT_EQ(list.height(), 126) << "add then remove leaves the visible height";
    EXPECT_EQ(area->widget()->height(), 124);
}

TEST(RegularRuleList, DeleteRemovesTheRowWhoseButtonWasPressed)
{
    QRegularRuleListWidget list(nullptr);
    QSignalSpy shown(&list, &QRegularRuleListWidget::SigShowRuleCheckWidget);
    list.SetRules({{"Rule1", "first"}, {"Rule1", "second"}});
    RuleRowAt(list, 1)->findChild<ZEVCustomPushButton*>("ruleDelete")->click();
    EXPECT_EQ(list.GetRules(), (RuleList{{"Rule1", "first"}}));
    RuleRowAt(list, 0)->OnDelRule();
    EXPECT_TRUE(list.GetRules().isEmpty());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.last().at(0).toBool()) << "an empty list shows the empty panel";
}

TEST(RegularRuleList, ValidityFollowsEachNonEmptyText)
{
    QRegularRuleListWidget list(nullptr);
    list.AddRule("Rule1", "");
    QRegularRuleWidget* row = RuleRowAt(list, 0);
    EXPECT_FALSE(row->IsValid());
    EXPECT_EQ(RuleMarkOf(row), "");
    auto* field = row->findChild<ZEVCustomTextEdit*>("ruleText");
    field->setPlainText("(a");
    EXPECT_EQ(RuleMarkOf(row), "(Invalid)");
    EXPECT_FALSE(list.IsAllRulesValid());
    field->setPlainText("(a)");
    EXPECT_EQ(RuleMarkOf(row), "(Valid)");
    field->clear();
    EXPECT_EQ(RuleMarkOf(row), "");
    EXPECT_TRUE(row->IsValid()) << "clearing keeps the validity";
    EXPECT_EQ(list.GetRules(), (RuleList{{"Rule1", ""}}));
}

// ---- the rule builder ----

struct RuleBuilderInput {
    const char* start = "";
    const char* include = "";
    const char* exclude = "";
    int min = 1;
    int max = 256;
    bool letter = false;
    bool digit = false;
    const char* end = "";
};

struct RuleBuilderCase {
    const char* what;
    RuleBuilderInput in;
    const char* rule;    // empty: refused
    const char* refusal; // the message of a refusal
};

class RuleBuilder : public ::testing::TestWithParam<RuleBuilderCase> {};

TEST_P(RuleBuilder, ComposesOrRefuses)
{
    const RuleBuilderCase& c = GetParam();
    ZEVCustomModalHook hook;
    QAddRegularRuleWidget builder({}, nullptr);
    QSignalSpy added(&builder, &QAddRegularRuleWidget::SigAddRule);
    builder.findChild<ZEVCustomLineEdit*>("startWith")->setText(QString::fromUtf8(c.in.start));
    builder.findChild<ZEVCustomLineEdit*>("endWith")->setText(QString::fromUtf8(c.in.end));
    builder.findChild<ZEVCustomLineEdit*>("include")->setText(QString::fromUtf8(c.in.include));
    builder.findChild<ZEVCustomLineEdit*>("exclude")->setText(QString::fromUtf8(c.in.exclude));
    builder.findChild<ZEVCustomSpinBox*>("minLength")->setValue(c.in.min);
    builder.findChild<ZEVCustomSpinBox*>("maxLength")->setValue(c.in.max);
    builder.findChild<ZEVCustomCheckBox*>("letter")->setChecked(c.in.letter);
    builder.findChild<ZEVCustomCheckBox*>("digit")->setChecked(c.in.digit);
    builder.cOnOKClicked();
    if (*c.rule) {
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(added.at(0).at(0).toString(), "Rule1");
        EXPECT_EQ(added.at(0).at(1).toString(), QString::fromUtf8(c.rule));
        EXPECT_EQ(builder.result(), QDialog::Accepted);
    } else {
        EXPECT_TRUE(added.isEmpty());
        EXPECT_EQ(hook.last().text, QString::fromUtf8(c.refusal));
        EXPECT_NE(builder.result(), QDialog::Accepted);
    }
}

const char kRuleConflict[] = "It is not allowed to include and exclude the same character.";
const char kRuleInvalid[] = "Invalid regular expression.";

INSTANTIATE_TEST_SUITE_P(
    Table, RuleBuilder,
    ::testing::Values(
        RuleBuilderCase{"nothing", {}, "^((.{1,256}))$", ""},
        RuleBuilderCase{"letter", {"AB;CD", "", "", 4, 12, true}, "^((?=[a-zA-Z]+$)(?=(^AB|CD).*)(.{4,12}))$", ""},
        RuleBuilderCase{"both classes", {"", "", "", 1, 256, true, true}, "^((?=[0-9a-zA-Z]+$)(.{1,256}))$", ""},
        RuleBuilderCase{"include", {"", "a;b"}, "^((?=.*a)(?=.*b)(.{1,256}))$", ""},
        RuleBuilderCase{"exclude", {"", "", "x;y"}, "^(^(?!.*x)^(?!.*y)(.{1,256}))$", ""},
        RuleBuilderCase{"exclude empty item", {"", "", "x;"}, "^(^(?!.*x)^(?!.*)(.{1,256}))$", ""},
        RuleBuilderCase{"order", {"s", "i", "x", 2, 3, false, true, "e;f"},
                    "^((?=[0-9]+$)^(?!.*x)(?=.*i)(?=(^s).*)(?=.*(e|f)$)(.{2,3}))$", ""},
        RuleBuilderCase{"conflict of empty items", {"", "y;", "x;"}, "", kRuleConflict},
        RuleBuilderCase{"conflict", {"", "a;b", "c;b"}, "", kRuleConflict},
        RuleBuilderCase{"reversed length", {"", "", "", 10, 5}, "", kRuleInvalid},
        RuleBuilderCase{"unbalanced bracket", {"(a"}, "", kRuleInvalid},
        RuleBuilderCase{"blank after separator", {"a; b"}, "^((?=(^a| b).*)(.{1,256}))$", ""}),
    [](const ::testing::TestParamInfo<RuleBuilderCase>& info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(' ', '_');
        return name.toStdString();
    });

TEST(RuleBuilder, DefaultNameFillsTheFirstGap)
{
    const struct {
        QStringList names;
        const char* expected;
    } cases[] = {
        {{"Rule1", "Rule3"}, "Rule2"}, {{"Rule1", "Rule2"}, "Rule3"}, {{}, "Rule1"},
        {{"Rule1", "Rule1"}, "Rule2"}, {{"rule1", "Rule 1", "Rule1x"}, "Rule1"}, {{"Rule2"}, "Rule1"},
    };
    for (const auto& c : cases) {
        RuleList rules;
        for (const QString& n : c.names)
            rules.append({n, "a"});
        EXPECT_EQ(QAddRegularRuleWidget::DefaultRuleName(rules), c.expected) << c.names.join(',').toStdString();
    }
    QAddRegularRuleWidget builder({{"Rule1", "a"}}, nullptr);
    EXPECT_EQ(builder.findChild<ZEVCustomLineEdit*>("ruleName")->text(), "Rule2");
    EXPECT_TRUE(builder.findChild<ZEVCustomLineEdit*>("ruleName")->isReadOnly());
}

// ---- the filter rules dialog ----

// Answers the dialog's file choices.
struct RuleFileAnswer {
    QStringList asked;
    explicit RuleFileAnswer(const QString& path)
    {
        TQRInterface::setFileDialogAnswer([this, path](const TQRInterface::FileDialogRequest& r) {
            asked << r.caption;
            return path;
        });
    }
    ~RuleFileAnswer() { TQRInterface::setFileDialogAnswer(nullptr); }
};

struct RuleDialogFixture {
    ZEVCustomModalHook hook;
    RegularExpressionRulesWidget dialog{nullptr};
    QTemporaryDir dir;
    explicit RuleDialogFixture(const RuleList& rules = {}) { dialog.SetRules(rules, 10); }
    QString file(const RuleList& rules)
    {
        const QString path = dir.filePath(QStringLiteral("r%1.xml").arg(rules.size()));
        EXPECT_TRUE(RegularRuleXml::WriteRuleFile(rules, path));
        return path;
    }
};

TEST(FilterRulesDialog, AddIsRefusedAtTheMaximumAndAppendsTheBuildersRule)
{
    RuleDialogFixture d(NumberedRules(9));
    d.hook.setDialogHandler([](ZEVCustomMainWindow* w) {
        w->cOnOKClicked();
        return w->result();
    });
    d.dialog.OnAddRegularFilterRule();
    ASSERT_EQ(d.dialog.GetRules().size(), 10);
    EXPECT_EQ(d.dialog.GetRules().last(), (RegularRuleData{"Rule10", "^((.{1,256}))$"}));
    EXPECT_EQ(d.hook.last().className, "QAddRegularRuleWidget");
    d.dialog.OnAddRegularFilterRule();
    EXPECT_EQ(d.hook.last().text, "Adding rule failed. Maximum rules reached.");
    EXPECT_EQ(d.dialog.GetRules().size(), 10);
}

TEST(FilterRulesDialog, ImportReplacesWithinTheMaximumAndKeepsTheListOtherwise)
{
    RuleDialogFixture d(RuleList{{"Mine", "m"}});
    const RuleList ten = NumberedRules(10);
    EXPECT_TRUE(d.dialog.ImportRuleFile(d.file(ten)));
    EXPECT_EQ(d.dialog.GetRules(), ten) << "replaced, not appended";
    d.dialog.SetRules({{"Mine", "m"}}, 10);
    {
        RuleFileAnswer answer(d.file(NumberedRules(11)));
        d.dialog.OnImportRules();
    }
    ASSERT_GE(d.hook.count(), 2);
    EXPECT_EQ(d.hook.records().at(d.hook.count() - 2).text, "Import rules failed. Maximum rules reached.");
    EXPECT_EQ(d.hook.last().text, "Failed to import the file.");
    EXPECT_EQ(d.dialog.GetRules(), (RuleList{{"Mine", "m"}}));
    WriteRuleBytes(d.dir.filePath("none.xml"), "<Rules><Rule><Name>A</Name></Rule></Rules>");
    {
        RuleFileAnswer answer(d.dir.filePath("none.xml"));
        d.dialog.OnImportRules();
    }
    EXPECT_EQ(d.hook.last().text, "Failed to import the file.");
    EXPECT_EQ(d.dialog.GetRules(), (RuleList{{"Mine", "m"}}));
    {
        RuleFileAnswer answer(d.file(NumberedRules(2)));
        d.dialog.OnImportRules();
        EXPECT_EQ(answer.asked, QStringList{"Import Rule XML"});
    }
    EXPECT_EQ(d.hook.last().text, "File imported.");
}

TEST(FilterRulesDialog, LongPathsAndEmptyListsAreRefused)
{
    RuleDialogFixture d;
    d.dialog.OnExportRules();
    EXPECT_EQ(d.hook.last().text, "There is no rule, please add rule first");
    d.dialog.SetRules(NumberedRules(1), 10);
    const QString longPath = QStringLiteral("/tmp/") + QString(252, 'a'); // 257 bytes
    {
        RuleFileAnswer answer(longPath);
        d.dialog.OnImportRules();
    }
    EXPECT_EQ(d.hook.last().text, "The file path is too long.");
    const int shown = d.hook.count();
    {
        RuleFileAnswer answer(longPath.left(256));
        d.dialog.OnImportRules();
    }
    EXPECT_EQ(d.hook.last().text, "Failed to import the file.") << "256 bytes are tried";
    EXPECT_EQ(d.hook.count(), shown + 1);
    {
        RuleFileAnswer answer(longPath);
        d.dialog.OnExportRules();
    }
    EXPECT_EQ(d.hook.last().text, "The file path is too long.");
}

TEST(FilterRulesDialog, ExportWritesTheFileAndShowsTheSaveDoneHint)
{
    RuleDialogFixture d(NumberedRules(2));
    const QString path = d.dir.filePath("RegularRule.xml");
    {
        RuleFileAnswer answer(path);
        d.dialog.OnExportRules();
    }
    EXPECT_EQ(d.hook.last().className, "ZEVCustomSaveDoneHintDlg");
    EXPECT_EQ(d.hook.last().text, "File exported.");
    {
        RuleDialogFixture empty;
        EXPECT_TRUE(empty.dialog.ImportRuleFile(path));
        EXPECT_EQ(empty.dialog.GetRules(), NumberedRules(2));
    }
    d.dialog.SetRules({{"Euro", QString::fromUtf8("\xe2\x82\xac")}}, 10);
    {
        RuleFileAnswer answer(path);
        d.dialog.OnExportRules();
    }
    EXPECT_EQ(d.hook.last().text, "Exporting file failed.");
}

TEST(FilterRulesDialog, OkNeedsEveryRuleValid)
{
    RuleDialogFixture d;
    d.dialog.cOnOKClicked();
    EXPECT_TRUE(d.dialog.IsAccepted());
    EXPECT_TRUE(d.dialog.GetRules().isEmpty());

    RuleDialogFixture invalid(RuleList{{"Rule1", "(a"}, {"Rule2", "b"}});
    invalid.dialog.cOnOKClicked();
    EXPECT_FALSE(invalid.dialog.IsAccepted());
    EXPECT_EQ(invalid.hook.last().text, "There is at least one invalid rule.");
    auto* list = invalid.dialog.findChild<QRegularRuleListWidget*>();
    list->Rows().at(1)->findChild<ZEVCustomTextEdit*>("ruleText")->clear();
    list->Rows().at(0)->findChild<ZEVCustomTextEdit*>("ruleText")->clear();
    invalid.dialog.cOnOKClicked();
    EXPECT_FALSE(invalid.dialog.IsAccepted()) << "a cleared invalid row still blocks";
    list->Rows().at(0)->OnDelRule();
    invalid.dialog.cOnOKClicked();
    EXPECT_TRUE(invalid.dialog.IsAccepted()) << "a cleared valid row passes";
    EXPECT_EQ(invalid.dialog.GetRules(), (RuleList{{"Rule2", ""}}));
}

TEST(FilterRulesDialog, CodeCheckMatchesWholeCodesAndStaysHidden)
{
    RuleDialogFixture d(RuleList{{"Rule1", "^AB\\d+$"}, {"Rule2", "x"}});
    auto* result = d.dialog.findChild<ZEVCustomLabel*>("codeCheckResult");
    d.dialog.CheckCode("AB12");
    EXPECT_EQ(result->text(), "Valid");
    d.dialog.CheckCode("AB12x");
    EXPECT_EQ(result->text(), "Invalid");
    d.dialog.CheckCode("x");
    EXPECT_EQ(result->text(), "Valid");
    d.dialog.CheckCode("");
    EXPECT_EQ(result->text(), "");
    EXPECT_TRUE(d.dialog.findChild<QWidget*>("codeCheck")->isHidden());
}

// ---- the panel's rule row ----

const char kRuleEditorNode[] = R"(<Node ui_param_display_type="reg_exp_edit" ui_display_en_name="Filter rules"
    ui_param_button_name="Edit" ui_param_button_cn_name="编辑"/>)";

struct RuleEditorRow {
    std::unique_ptr<editortest::Row> row = editortest::MakeRow(QString::fromUtf8(kRuleEditorNode));
    TqLoRegExpRuleEditWidget* e = dynamic_cast<TqLoRegExpRuleEditWidget*>(row->editor);
    RegExpRuleEditParamValue* v = row->node->valueAs<RegExpRuleEditParamValue>();
    ZEVCustomTableWidget* table() const { return e->findChild<ZEVCustomTableWidget*>(); }
    void show(const QString& xml)
    {
        v->strRulesXml = xml;
        e->UpdateWidget();
    }
    QString cell(int r, int c) const { return static_cast<ZEVCustomLabel*>(table()->cellWidget(r, c))->text(); }
};

TEST(RegExpRuleEditor, TableFollowsTheNodeValue)
{
    RuleEditorRow r;
    ASSERT_NE(r.e, nullptr);
    ASSERT_NE(r.v, nullptr);
    EXPECT_EQ(r.e->findChild<ZEVCustomPushButton*>("ruleEdit")->text(), "Edit");
    auto* empty = r.e->findChild<ZEVCustomLabel*>("ruleEmpty");
    EXPECT_EQ(empty->text(), "No rules! Please add.");
    r.show(RegularRuleXml::BuildNodeValue({}));
    EXPECT_TRUE(r.table()->isHidden());
    EXPECT_EQ(r.e->height(), 140);
    const QString wide(80, 'W');
    r.show(RegularRuleXml::BuildNodeValue({{"A", "^a$"}, {"", ""}, {"C", wide}}));
    EXPECT_FALSE(r.table()->isHidden());
    EXPECT_TRUE(empty->isHidden());
    EXPECT_EQ(r.table()->rowCount(), 3);
    EXPECT_EQ(r.cell(0, 0), "0");
    EXPECT_EQ(r.cell(2, 0), "2");
    EXPECT_EQ(r.cell(0, 1), "^a$");
    EXPECT_EQ(r.cell(1, 1), "");
    EXPECT_TRUE(r.cell(2, 1).endsWith(QChar(0x2026))) << "elided";
    EXPECT_EQ(r.table()->cellWidget(2, 1)->toolTip(), wide);
    EXPECT_EQ(r.table()->height(), 140);
    EXPECT_EQ(r.e->height(), 200);

    ZEVCustomModalHook hook;
    r.show("<Rules><Rule>");
    EXPECT_EQ(hook.last().text, "Parse data failed.");
    EXPECT_EQ(r.table()->rowCount(), 3) << "the table keeps what it showed";
    EXPECT_TRUE(r.row->reported().isEmpty());
}

TEST(RegExpRuleEditor, OkWritesTheConfirmedRulesAndCancelNothing)
{
    RuleEditorRow r;
    ASSERT_NE(r.e, nullptr);
    r.show(RegularRuleXml::BuildNodeValue({{"Rule1", "a"}, {"Rule2", "b"}}));
    const QString before = r.v->strRulesXml;
    ZEVCustomModalHook hook(2);
    r.e->OnEditBtnClicked();
    EXPECT_EQ(hook.last().className, "RegularExpressionRulesWidget");
    EXPECT_TRUE(r.row->reported().isEmpty()) << "cancel writes nothing";
    EXPECT_EQ(r.v->strRulesXml, before);

    hook.setDialogHandler([](ZEVCustomMainWindow* w) {
        auto* dialog = qobject_cast<RegularExpressionRulesWidget*>(w);
        EXPECT_EQ(dialog->GetRules().size(), 2) << "starts with the editor's rules";
        for (QRegularRuleWidget* row : dialog->findChild<QRegularRuleListWidget*>()->Rows())
            row->OnDelRule();
        w->cOnOKClicked();
        return w->result();
    });
    r.e->OnEditBtnClicked();
    ASSERT_EQ(r.row->reported().size(), 1);
    EXPECT_EQ(r.row->reported().at(0).first, PARAM_ACTION_VALUE_CHANGED);
    EXPECT_EQ(r.v->strRulesXml, RegularRuleXml::BuildNodeValue({}));
}

TEST(RegExpRuleEditor, APanelDestroyedWhileTheDialogRunsWritesNothing)
{
    RuleEditorRow r;
    ASSERT_NE(r.e, nullptr);
    QSignalSpy destroyed(r.e, &QObject::destroyed);
    ZEVCustomModalHook hook;
    hook.setDialogHandler([&](ZEVCustomMainWindow*) {
        delete r.e; // a logout takes the panel, and the dialog with it
        return 1;
    });
    r.e->OnEditBtnClicked();
    EXPECT_EQ(destroyed.size(), 1);
    EXPECT_TRUE(r.v->strRulesXml.isEmpty()) << "nothing written";
}

TEST(RegExpRuleEditor, LanguageSwitchRereadsTheButtonName)
{
    RuleEditorRow r;
    ASSERT_NE(r.e, nullptr);
    editortest::LanguageScope chinese(true);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(r.e, &change);
    EXPECT_EQ(r.e->findChild<ZEVCustomPushButton*>("ruleEdit")->text(), QString::fromUtf8("编辑"));
}

TEST(RegExpRuleEditor, ARefusedWriteShowsTheCamerasReason)
{
    ZEVCustomModalHook boxes;
    auto p = paneltest::MakePanel(QStringLiteral(
        R"(<Group ui_display_name="G" ui_display_en_name="G">%1</Group>)").arg(QString::fromUtf8(kRuleEditorNode)));
    ASSERT_TRUE(paneltest::WaitFor([&] { return p->nullReports() == 1; }));
    TqLoRegExpRuleEditWidget* editor = nullptr;
    for (TqLoOneParamWidget* e : p->panel->Editors())
        editor = editor ? editor : dynamic_cast<TqLoRegExpRuleEditWidget*>(e);
    ASSERT_NE(editor, nullptr);
    p->device.FailCall("SetRegExpRule", 0x80008002u, 1);
    boxes.setDialogHandler([](ZEVCustomMainWindow* w) {
        qobject_cast<RegularExpressionRulesWidget*>(w)->AddRuleToList("Rule1", "^a$");
        w->cOnOKClicked();
        return w->result();
    });
    editor->OnEditBtnClicked();
    ASSERT_TRUE(paneltest::WaitFor([&] { return boxes.last().className == "ZEVCustomMessageBox"; }));
    EXPECT_TRUE(boxes.last().text.endsWith("ErrorCode = 80008002.")) << boxes.last().text.toStdString();
    EXPECT_EQ(p->callsOf("SetRegExpRule").size(), 1);
}

} // namespace
