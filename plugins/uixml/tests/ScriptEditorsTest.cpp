// The script tool's editor: its two variable lists (names, sources, types,
// edit and view rows, results), the code window's import and export, and
// what the editor stores in the value for the panel to write.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include "EditorTestSupport.h"
#include "SubscribeMenu.h"
#include "TqLoLogicValues.h"
#include "TqLoParamAction.h"
#include "TqLoResultRecords.h"
#include "TqLoScriptCodeWindows.h"
#include "TqLoScriptParamWidget.h"
#include "TqLoScriptVarListWidget.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTextEdit.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/FullDisk.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

using namespace TqLoParseUIXml;
using Variable = ScriptParamValue::Variable;
using editortest::MakeRow;
using editortest::Row;

Variable Var(const QString& name, const QString& type = QStringLiteral("int"), const QString& source = QString())
{
    return {name, type, source.isEmpty() ? QString() : "<" + source + ">", source, source};
}

QStringList Names(const TqLoScriptVarListWidget& list)
{
    QStringList out;
    for (const Variable& v : list.GetVarList())
        out << v.VariableName;
    return out;
}

// Both lists of one editor share one name set.
struct VarLists {
    ScriptVarNames names = std::make_shared<QSet<QString>>();
    TqLoScriptVarListWidget inputs{true, names, nullptr};
    TqLoScriptVarListWidget outputs{false, names, nullptr};
};

TEST(ScriptVarList, NewVariablesTakeTheSmallestFreeNumber)
{
    VarLists l;
    l.inputs.OnAddClicked();
    l.outputs.OnAddClicked();
    EXPECT_EQ(Names(l.inputs), QStringList{"in0"});
    EXPECT_EQ(Names(l.outputs), QStringList{"out0"});
    EXPECT_EQ(l.inputs.GetVarList().first().DataType, "int");

    VarLists gap;
    gap.inputs.SetVarList({Var("in0"), Var("in2")});
    gap.inputs.OnAddClicked();
    EXPECT_EQ(Names(gap.inputs), (QStringList{"in0", "in2", "in1"}));

    VarLists full;
    full.inputs.SetVarList({Var("in0"), Var("in1")});
    full.inputs.OnAddClicked();
    EXPECT_EQ(Names(full.inputs), (QStringList{"in0", "in1", "in2"}));
}

TEST(ScriptVarList, ARenameToATakenNameIsRefusedAndRestored)
{
    VarLists l;
    l.inputs.SetVarList({Var("in0")});
    l.outputs.SetVarList({Var("out0")});
    l.outputs.SetEditMode(true);
    TqLoScriptVarItemWidget* row = l.outputs.ItemAt(0);
    ZEVCustomModalHook boxes;
    row->NameEdit()->setText("in0");
    emit row->NameEdit()->editingFinished();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "The variable name already exists.");
    EXPECT_EQ(boxes.last().title, "Prompt");
    EXPECT_EQ(Names(l.outputs), QStringList{"out0"});
    EXPECT_EQ(row->NameEdit()->text(), "out0") << "restored";

    row->NameEdit()->setText("total");
    emit row->NameEdit()->editingFinished();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(Names(l.outputs), QStringList{"total"});
    EXPECT_TRUE(row->TextLabel()->text().startsWith("total (int)")) << "the view row at once";
    l.outputs.OnAddClicked();
    EXPECT_EQ(Names(l.outputs), (QStringList{"total", "out0"})) << "the old name is free again";
}

TEST(ScriptVarList, TwoEditorsKeepTheirOwnNames)
{
    VarLists first;
    VarLists second;
    first.inputs.OnAddClicked();
    second.inputs.OnAddClicked();
    EXPECT_EQ(Names(second.inputs), QStringList{"in0"}) << "another tool's names do not count";
    {
        VarLists gone;
        gone.inputs.SetVarList({Var("x")});
    }
    ZEVCustomModalHook boxes;
    first.outputs.SetVarList({Var("out0")});
    first.outputs.ItemAt(0)->NameEdit()->setText("in0");
    emit first.outputs.ItemAt(0)->NameEdit()->editingFinished();
    EXPECT_EQ(boxes.count(), 1) << "a list that went does not empty another editor's names";
}

TEST(ScriptVarList, ATypeChangeClearsSourceAndResult)
{
    VarLists l;
    l.inputs.SetVarList({Var("in0", "int", "2 blobcount.BlobCount")});
    l.inputs.SetResults({{"in0", "12"}});
    TqLoScriptVarItemWidget* row = l.inputs.ItemAt(0);
    EXPECT_EQ(row->ResultLabel()->text(), "12");
    EXPECT_EQ(row->TextLabel()->text(), "in0 (int)    2 blobcount.BlobCount");
    row->TypeCombo()->setCurrentText("float");
    const Variable v = l.inputs.GetVarList().first();
    EXPECT_EQ(v.DataType, "float");
    EXPECT_TRUE(v.ParamValue.isEmpty());
    EXPECT_TRUE(v.ShowValue_EN.isEmpty());
    EXPECT_EQ(row->ResultLabel()->text(), "No Result");
}

TEST(ScriptVarList, HeaderFooterAndRowsFollowTheModeAndTheVariables)
{
    VarLists l;
    l.inputs.SetEditMode(true);
    EXPECT_EQ(l.inputs.HeaderRow()->height(), 38);
    EXPECT_EQ(l.inputs.FooterRow()->height(), 42);
    EXPECT_EQ(l.inputs.height(), 80);
    l.inputs.SetVarList({Var("a"), Var("b"), Var("c")});
    EXPECT_EQ(l.inputs.HeaderRow()->height(), 34);
    EXPECT_EQ(l.inputs.FooterRow()->height(), 32);
    EXPECT_EQ(l.inputs.height(), 34 + 3 * 44 + 32);
    l.inputs.SetEditMode(false);
    EXPECT_EQ(l.inputs.height(), 3 * 28) << "folded view rows only";

    QPointer<TqLoScriptVarItemWidget> first = l.inputs.ItemAt(0);
    QPointer<TqLoScriptVarItemWidget> second = l.inputs.ItemAt(1);
    l.inputs.SetVarList({Var("d"), Var("e")});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the first row goes";
    EXPECT_EQ(l.inputs.ItemAt(0), second.data());
    EXPECT_EQ(Names(l.inputs), (QStringList{"d", "e"}));
    EXPECT_TRUE(l.inputs.ItemAt(1)->TextLabel()->text().startsWith("e (int)"));

    l.inputs.show(); // a hidden row's resize waits for its showing
    const auto foldPicture = [&] {
        return QPixmap(l.inputs.ItemAt(0)->ExpandButton()->cAttributeValue(QStringLiteral("BackgroundImage")));
    };
    EXPECT_FALSE(foldPicture().isNull()) << "the folded row's arrow";
    l.inputs.ItemAt(0)->ExpandButton()->click();
    EXPECT_EQ(l.inputs.height(), 56 + 28) << "an unfolded row shows its result line";
    EXPECT_FALSE(foldPicture().isNull()) << "the unfolded row's arrow";
    EXPECT_TRUE(l.outputs.ValueHeader()->isHidden());
    EXPECT_FALSE(l.inputs.ValueHeader()->isHidden());
}

TEST(ScriptVarList, AMenuClosedUnchosenLeavesItsRowAndAChoiceChangesOnlyItsRow)
{
    VarLists l;
    QMenu menu;
    FillModuleSubscribeMenu(QString(), QJsonDocument::fromJson(R"({"data": [{"ModuleID": 2,
        "ModuleName": "blobcount", "SubObject": [{"PubName": "BlobCount", "PubNameType": "int"}]}]})")
                                           .object(),
                            &menu, {}, true, false, false);
    QAction* count = menu.actions().first()->menu()->actions().first();
    l.inputs.SetMenuMap({{"int", &menu}});
    l.inputs.SetVarList({Var("in0"), Var("in1")});
    QTimer::singleShot(0, &menu, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* popup = qobject_cast<QMenu*>(w); popup && popup->isVisible())
                popup->close();
    });
    l.inputs.ItemAt(0)->OnSearchClicked();
    emit menu.triggered(count); // a later pick elsewhere reaches the menu's listeners
    l.inputs.ItemAt(1)->OnMenuTriggered(count);
    EXPECT_TRUE(l.inputs.GetVarList().at(0).ParamValue.isEmpty());
    EXPECT_EQ(l.inputs.GetVarList().at(1).ParamValue, "2 blobcount.BlobCount");
    EXPECT_EQ(l.inputs.GetVarList().at(1).ShowValue_EN, "2 blobcount.BlobCount");

    l.inputs.ItemAt(0)->TypeCombo()->setCurrentText("string");
    l.inputs.ItemAt(0)->OnSearchClicked(); // no menu of that type: nothing opens
    EXPECT_TRUE(l.inputs.GetVarList().at(0).ParamValue.isEmpty());
}

TEST(ScriptResultText, NamesAndValuesArePairedAndTheLaterWins)
{
    using Map = QMap<QString, QString>;
    const struct {
        const char* text;
        Map expected;
    } cases[] = {
        {"a$1$$b$$c$ 2 ", {{"a", "1"}, {"c", "2"}}},
        {"in0$12$$in1$3.5", {{"in0", "12"}, {"in1", "3.5"}}},
        {"", {}},
        {"x$1$2", {{"x", "1"}}},
        {"n$1$$n$2", {{"n", "2"}}},
        {"$$$$$", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TqLoScriptParamWidget::ParseResultText(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// --- The editor -------------------------------------------------------------------------

struct Script {
    std::unique_ptr<Row> row;
    TqLoScriptParamWidget* editor = nullptr;
    ScriptParamValue* value = nullptr;

    // The panel's read: state 1 after the first, 2 after later ones.
    void read(int state, const QList<Variable>& inputs, const QList<Variable>& outputs, const QString& code = {})
    {
        value->nLoadState = state;
        value->listInputs = inputs;
        value->listOutputs = outputs;
        value->strCode = code;
        editor->UpdateWidget();
    }
    int changes() const { return row->reported().count(qMakePair(int(PARAM_ACTION_VALUE_CHANGED), row->node)); }
    int listsHeight() const { return editor->InputList()->height() + editor->OutputList()->height(); }
};

Script MakeScript()
{
    Script s;
    s.row = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="ScriptCtrl" ui_param_name="Script"/>)"));
    s.editor = dynamic_cast<TqLoScriptParamWidget*>(s.row->editor);
    s.value = s.row->node->valueAs<ScriptParamValue>();
    EXPECT_NE(s.editor, nullptr);
    EXPECT_NE(s.value, nullptr);
    return s;
}

DISPLAY_ITEM ResultItem(int type, const char* name, const char* text)
{
    DISPLAY_ITEM item;
    item.nItemType = type;
    DISPLAY_FEATURE f;
    f.strName = QString::fromLatin1(name);
    f.result.strParamName = f.strName;
    RESULT_VALUE v;
    v.nType = 3;
    v.strValue = QString::fromUtf8(text);
    f.result.vecValues << v;
    item.vecFeatures << f;
    return item;
}

TEST(ScriptEditor, FinishStoresTheListAndReportsEveryTime)
{
    Script s = MakeScript();
    s.read(1, {}, {});
    EXPECT_EQ(s.editor->InputEditButton()->text(), "Edit");
    s.editor->InputEditButton()->click();
    EXPECT_EQ(s.editor->InputEditButton()->text(), "Finish");
    EXPECT_EQ(s.changes(), 0) << "entering edit mode stores nothing";
    EXPECT_EQ(s.editor->height(), s.listsHeight() + 152);
    s.editor->InputEditButton()->click();
    EXPECT_EQ(s.value->nPendingOp, 1);
    EXPECT_TRUE(s.value->listInputs.isEmpty());
    EXPECT_EQ(s.changes(), 1);

    s.editor->OutputEditButton()->click();
    s.editor->OutputList()->OnAddClicked();
    EXPECT_EQ(s.editor->height(), s.listsHeight() + 152);
    s.editor->OutputEditButton()->click();
    EXPECT_EQ(s.value->nPendingOp, 2);
    ASSERT_EQ(s.value->listOutputs.size(), 1);
    EXPECT_EQ(s.value->listOutputs.first().VariableName, "out0");
    EXPECT_EQ(s.changes(), 2);
    EXPECT_EQ(s.editor->height(), s.listsHeight() + 152);
}

TEST(ScriptEditor, OnlyAFreshReadReplacesListsAndCode)
{
    Script s = MakeScript();
    s.read(1, {Var("in0")}, {Var("out0")}, "-- one");
    EXPECT_EQ(Names(*s.editor->InputList()), QStringList{"in0"});
    EXPECT_EQ(s.editor->CodeWindow()->GetCode(), "-- one");

    s.editor->InputEditButton()->click();
    s.editor->InputList()->OnAddClicked();
    s.read(2, {Var("in0")}, {Var("out0")}, "-- two");
    EXPECT_EQ(Names(*s.editor->InputList()), (QStringList{"in0", "in1"})) << "unsaved edit rows stay";
    EXPECT_EQ(s.editor->CodeWindow()->GetCode(), "-- one");
}

TEST(ScriptEditor, RunValuesComeFromTheLeadingUndisplayItems)
{
    Script s = MakeScript();
    s.read(1, {Var("in0")}, {Var("out0")});
    s.editor->SetModuleResult({ResultItem(DISPLAY_ITEM_TEXT, "x", ""), ResultItem(10, "InputResult", "in0$5")});
    EXPECT_EQ(s.editor->InputList()->ItemAt(0)->ResultLabel()->text(), "No Result") << "the first item ends the walk";

    s.editor->SetModuleResult({ResultItem(10, "InputResult", "in0$5"), ResultItem(10, "OutputResult", "out0$6")});
    EXPECT_EQ(s.editor->InputList()->ItemAt(0)->ResultLabel()->text(), "5");
    EXPECT_EQ(s.editor->OutputList()->ItemAt(0)->ResultLabel()->text(), "6");
    s.editor->SetModuleResult({ResultItem(10, "OutputResult", "other$1")});
    EXPECT_EQ(s.editor->InputList()->ItemAt(0)->ResultLabel()->text(), "5") << "no input result: kept";
    EXPECT_EQ(s.editor->OutputList()->ItemAt(0)->ResultLabel()->text(), "No Result");
}

TEST(ScriptEditor, TheCodeWindowAndThePanelMayGoInEitherOrder)
{
    for (bool windowFirst : {true, false}) {
        Script s = MakeScript();
        QWidget host;
        QPointer<QWidget> window = s.editor->GetCodeWindow();
        ASSERT_NE(window, nullptr);
        window->setParent(&host); // as the tool dialog does
        if (windowFirst) {
            delete window.data();
            EXPECT_EQ(s.editor->GetCodeWindow(), nullptr);
            s.row.reset();
        } else {
            s.row.reset();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(window.isNull());
        }
    }
}

// The tool dialog keeps the code window it took; the panel may go while the
// window's file dialog runs, and the window's import then reaches no editor.
TEST(ScriptEditor, APanelDestroyedWhileTheCodeWindowsFileDialogRunsWritesNothing)
{
    for (bool windowTaken : {true, false}) {
        SCOPED_TRACE(windowTaken ? "the tool dialog holds the window" : "the panel holds the window");
        Script s = MakeScript();
        QWidget host;
        QPointer<TqLoScriptCodeWindows> window = s.editor->CodeWindow();
        if (windowTaken)
            window->setParent(&host);
        window->SetCode(QStringLiteral("old"));
        QSignalSpy actions(s.editor, &TqLoOneParamWidget::sigAction);
        lotqr::test::TempDir dir;
        const QString path = dir.write("in.lua", QByteArrayLiteral("out0 = 1\n"));
        TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest&) {
            s.row.reset(); // a logout takes the panel while the file dialog is open
            return path;
        });
        window->OnImportClicked();
        TQRInterface::setFileDialogAnswer(nullptr);
        EXPECT_FALSE(s.row);
        EXPECT_EQ(actions.count(), 0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "the window goes with its editor";
    }
}

// --- The code window --------------------------------------------------------------------

struct FileAnswers {
    QList<TQRInterface::FileDialogRequest> asked;
    QStringList answers;
    FileAnswers()
    {
        TQRInterface::setFileDialogAnswer([this](const TQRInterface::FileDialogRequest& r) {
            asked << r;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    ~FileAnswers() { TQRInterface::setFileDialogAnswer(nullptr); }
};

TEST(ScriptCodeWindow, ImportReplacesTheTextAndSavesOnceAndCancelChangesNothing)
{
    Script s = MakeScript();
    TqLoScriptCodeWindows* window = s.editor->CodeWindow();
    lotqr::test::TempDir dir;
    const QString code = QStringLiteral("<b>not markup</b>\n-- 注释\nout0 = in0\n");
    const QString path = dir.write("in.lua", code.toUtf8());
    FileAnswers files;
    window->SetCode("old");
    files.answers << path;
    window->OnImportClicked();
    EXPECT_EQ(window->GetCode(), code) << "a first line like a tag stays as it is";
    EXPECT_EQ(s.value->nPendingOp, 3);
    EXPECT_EQ(s.value->strCode, code);
    EXPECT_EQ(s.changes(), 1);
    EXPECT_EQ(files.asked.last().filter, "file(*.txt *.lua)");

    window->OnImportClicked(); // cancelled
    EXPECT_EQ(s.changes(), 1);
    EXPECT_EQ(window->GetCode(), code);

    ZEVCustomModalHook boxes;
    files.answers << dir.filePath("missing.lua");
    window->OnImportClicked();
    EXPECT_EQ(boxes.last().text, "Failed to import the file.");
    EXPECT_EQ(s.changes(), 1);
}

TEST(ScriptCodeWindow, ExportWritesUtf8WithoutAMarkAndWarnsWhenItCannot)
{
    TqLoScriptCodeWindows window(nullptr);
    lotqr::test::TempDir dir;
    FileAnswers files;
    const QString empty = dir.filePath("empty.lua");
    files.answers << empty;
    window.OnExportClicked();
    EXPECT_EQ(files.asked.last().suggestedName, "ScriptCode.lua");
    EXPECT_EQ(files.asked.last().filter, "file(*.lua)");
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    EXPECT_EQ(e.size(), 0);

    const QString code = QStringLiteral("-- 中文注释\nreturn 1\n");
    window.SetCode(code);
    const QString out = dir.filePath("out.lua");
    files.answers << out;
    window.OnExportClicked();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), code.toUtf8()) << "byte for byte, no byte-order mark";

    ZEVCustomModalHook boxes;
    files.answers << dir.filePath("no/such/folder/x.lua");
    window.OnExportClicked();
    EXPECT_EQ(boxes.last().text, "Exporting file failed.");
    window.OnExportClicked(); // cancelled: silent
    EXPECT_EQ(boxes.count(), 1);

    // A disk that fills half-way keeps the earlier export.
    const QString earlier = dir.write("earlier.lua", "-- earlier");
    files.answers << earlier;
    {
        lotqr::test::FullDisk full(8);
        window.OnExportClicked();
    }
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, "Exporting file failed.");
    QFile kept(earlier);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "-- earlier");
}

} // namespace
