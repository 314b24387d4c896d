// The editor base: the row it builds, its labels and note, enabling,
// visibility and what hiding it means.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QTest>
#include <QWheelEvent>

#include "EditorTestSupport.h"
#include "TqLoParamEditorFactory.h"
#include "ZEVCustomLabel.h"

namespace {

using namespace editortest;
using namespace TqLoParseUIXml;

// A row whose value control needs a given height, counting OnHidden.
class ProbeEditor : public TqLoOneParamWidget
{
public:
    ProbeEditor(Node* node, int valueHeight, QWidget* parent)
        : TqLoOneParamWidget(node, true, parent), m_valueHeight(valueHeight)
    {
    }
    int CreateValueControl(QBoxLayout* row) override
    {
        if (m_valueHeight > 0)
            row->addWidget(new QWidget(this));
        return m_valueHeight;
    }
    void OnHidden() override { ++hidden; }
    bool MayAddRowsBelow() override { return mayAddRowsBelow; }
    ZEVCustomLabel* nameLabel() const { return pNameLabel; }
    ZEVCustomLabel* noteLabel() const { return pNoteLabel; }
    int hidden = 0;
    bool mayAddRowsBelow = true;

private:
    int m_valueHeight;
};

Node* NamedChild(Node* parent, const QString& name, bool highlight = false)
{
    auto* n = new Node(parent);
    n->SetParamType(QString());
    n->pValue->bLocked = false;
    n->strDisplayName = name;
    n->strDisplayNameEn = name + QStringLiteral(" en");
    n->strDisplayNameCn = name + QStringLiteral(" cn");
    n->bHighlight = highlight;
    n->nLevel = 1;
    return n;
}

int LabelPixelSize(const ZEVCustomLabel* label)
{
    return label->cFont(0).pixelSize();
}

TEST(EditorBase, PlainRowsAreHeadingsOf44OrWithANote84)
{
    auto heading = MakeRow(R"(<Node ui_display_name="h" ui_display_en_name="Heading"/>)");
    const auto& editor = *heading->editor;
    EXPECT_EQ(typeid(editor), typeid(TqLoOneParamWidget));
    EXPECT_EQ(heading->editor->height(), 44);
    auto* label = ControlOf<ZEVCustomLabel>(heading->editor);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Heading");

    auto noted = MakeRow(R"(<Node ui_display_name="h" ui_param_note_en="A note under the row"/>)");
    EXPECT_EQ(noted->editor->height(), 84) << "until the note is fitted";
    noted->editor->UpdateWidget();
    EXPECT_GE(noted->editor->height(), 84);

    auto nameless = MakeRow(R"(<Node ui_display_en_name="Shown nowhere"/>)");
    EXPECT_EQ(ControlOf<ZEVCustomLabel>(nameless->editor), nullptr) << "no ui_display_name, no label";
}

TEST(EditorBase, TitleLabelForHighlightedRowsAndOnlyChildrenOfUntitledGroups)
{
    struct Case {
        const char* label;
        const char* groupName;
        int rows;
        bool highlight;
        int pixelSize;
    };
    const Case cases[] = {
        {"ordinary row", "g", 2, false, 14},
        {"highlighted row", "g", 2, true, 18},
        {"only child of an untitled group", "", 1, false, 18},
        {"only child of a titled group", "g", 1, false, 14},
        {"one of two in an untitled group", "", 2, false, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Node root;
        Node* group = new Node(&root);
        group->strDisplayName = QString::fromLatin1(c.groupName);
        Node* first = NamedChild(group, "first", c.highlight);
        for (int i = 1; i < c.rows; ++i)
            NamedChild(group, "other");
        QWidget host;
        ProbeEditor editor(first, 0, &host);
        editor.InitWidget();
        ASSERT_NE(editor.nameLabel(), nullptr);
        EXPECT_EQ(LabelPixelSize(editor.nameLabel()), c.pixelSize);
        EXPECT_EQ(editor.nameLabel()->text(), "first en");
    }
}

TEST(EditorBase, ValueControlHeightSetsTheRow)
{
    for (const auto& [valueHeight, editorHeight] : {std::pair{0, 44}, std::pair{20, 44}, std::pair{40, 52}}) {
        Node root;
        Node* row = NamedChild(&root, "r");
        QWidget host;
        ProbeEditor editor(row, valueHeight, &host);
        editor.InitWidget();
        EXPECT_EQ(editor.height(), editorHeight) << valueHeight;
    }
}

// The row sits below the same top margin whether or not anything is placed
// under it (a row alone is laid out without the column around it), also for
// an editor that never adds rows below but is given a note, and a name with
// nothing beside it (placed in the column without a row) keeps its width at
// the left.
TEST(EditorBase, TheRowSitsBelowItsTopMarginWithOrWithoutSomethingUnder)
{
    struct Case {
        bool note;
        bool mayAddRowsBelow;
        bool valueBeside;
    };
    for (const Case c : {Case{false, true, true}, Case{true, true, true}, Case{false, false, true},
                         Case{true, false, true}, Case{false, true, false}, Case{true, true, false},
                         Case{false, false, false}, Case{true, false, false}}) {
        SCOPED_TRACE(std::string(c.note ? "with a note" : "row alone") +
                     (c.mayAddRowsBelow ? "" : ", an editor adding no rows below") +
                     (c.valueBeside ? "" : ", the name alone"));
        Node root;
        Node* row = NamedChild(&root, "r");
        if (c.note)
            row->mapAttributes.insert(QStringLiteral("ui_param_note_en"), QStringLiteral("note"));
        QWidget host;
        ProbeEditor editor(row, c.valueBeside ? 20 : 0, &host);
        editor.mayAddRowsBelow = c.mayAddRowsBelow;
        editor.InitWidget();
        EXPECT_EQ(editor.height(), c.note ? 84 : 44);
        editor.resize(300, editor.height());
        editor.layout()->activate();
        ASSERT_NE(editor.nameLabel(), nullptr);
        EXPECT_EQ(editor.nameLabel()->geometry(), QRect(0, 12, editor.nameLabel()->width(), 32));
        if (c.valueBeside) {
            QWidget* value = nullptr;
            for (QWidget* w : editor.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (!qobject_cast<ZEVCustomLabel*>(w))
                    value = w;
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->geometry().top(), 12 + (32 - value->height()) / 2);
            EXPECT_EQ(value->geometry().right(), 299) << "the row spans the editor's width";
        } else {
            EXPECT_EQ(editor.nameLabel()->width(), editor.nameLabel()->sizeHint().width())
                << "the stretch beside the name takes the rest of the row";
        }
        if (c.note) {
            ASSERT_NE(editor.noteLabel(), nullptr);
            EXPECT_EQ(editor.noteLabel()->geometry().top(), 12 + 32 + 8);
            EXPECT_EQ(editor.noteLabel()->text(), "note");
        }
    }
}

TEST(EditorBase, ChineseNoteWithoutItsTextIsAnEmptyLine)
{
    LanguageScope chinese(true);
    auto row = MakeRow(R"(<Node ui_display_name="h" ui_display_cn_name="标题" ui_param_note_en="English only"/>)");
    row->editor->UpdateWidget();
    const auto labels = row->editor->findChildren<ZEVCustomLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), QString::fromUtf8("标题"));
    EXPECT_EQ(labels[1]->text(), QString());
    EXPECT_EQ(labels[1]->height(), 32);
    EXPECT_EQ(row->editor->height(), 84);

    auto cnOnly = MakeRow(R"(<Node ui_display_name="h" ui_param_note_cn="只有中文"/>)");
    EXPECT_EQ(cnOnly->editor->height(), 44) << "a note given only in Chinese is not shown";
}

TEST(EditorBase, LockBeatsEnablingAndVisibilityFollowsTheValue)
{
    auto row = MakeRow(R"(<Node ui_param_name="P" ui_param_type="Integer" ui_display_name="p"/>)");
    row->node->pValue->bLocked = true;
    row->editor->SetParamEnabled(true);
    EXPECT_FALSE(row->editor->isEnabled());
    row->node->pValue->bLocked = false;
    EXPECT_FALSE(row->editor->isEnabled()) << "until the next refresh";
    row->editor->UpdateWidget();
    EXPECT_TRUE(row->editor->isEnabled());
    row->editor->SetParamEnabled(false);
    EXPECT_FALSE(row->editor->isEnabled());

    row->node->pValue->bVisible = false;
    row->editor->UpdateWidget();
    EXPECT_TRUE(row->editor->isHidden());
    row->node->pValue->bVisible = true;
    row->editor->UpdateWidget();
    EXPECT_FALSE(row->editor->isHidden());
}

// Counts the enabled-state changes the widgets it watches are told of.
class EnabledChanges : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        count += event->type() == QEvent::EnabledChange;
        return QObject::eventFilter(watched, event);
    }
};

// A click, the wheel and keys at every widget of a row, as a user would.
void Poke(QWidget* editor)
{
    for (QWidget* w : editor->findChildren<QWidget*>()) {
        const QPoint middle = w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, middle);
        QWheelEvent wheel(middle, w->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_7, Qt::Key_Space, Qt::Key_Return})
            QTest::keyClick(w, key);
    }
}

TEST(EditorBase, ARowBuiltLockedTakesNoInputUntilItsValueIsRead)
{
    for (const char* xml : {R"(<Node ui_param_name="P" ui_param_type="Integer" ui_param_display_type="spinbox"/>)",
                            R"(<Node ui_param_name="T" ui_param_type="Integer" ui_param_display_type="slider_spinbox"/>)",
                            R"(<Node ui_param_name="B" ui_param_type="Boolean" ui_param_display_type="checkbox"/>)",
                            R"(<Node ui_param_name="L" ui_param_type="String" ui_param_display_type="lineedit"/>)"}) {
        SCOPED_TRACE(xml);
        auto row = MakeRow(QString::fromLatin1(xml), true, QString(), true);
        if (auto* v = row->node->valueAs<IntegerParamValue>()) {
            v->nMax = 100;
            v->nIncrement = 1;
            v->nValue = 50;
        }
        const QList<QWidget*> widgets = row->editor->findChildren<QWidget*>();
        ASSERT_FALSE(widgets.isEmpty());
        for (QWidget* w : widgets)
            EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
        row->host.setEnabled(false);
        row->host.setEnabled(true);
        for (QWidget* w : widgets)
            EXPECT_FALSE(w->isEnabled()) << "the row stays disabled when its parent is enabled again";
        const QVariant before = row->node->pValue->value();
        Poke(row->editor);
        EXPECT_EQ(row->node->pValue->value().toString(), before.toString());
        EXPECT_EQ(row->actions->count(), 0);

        row->node->pValue->bLocked = false;
        row->editor->UpdateWidget();
        for (QWidget* w : widgets)
            EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
        Poke(row->editor);
        EXPECT_GT(row->actions->count(), 0) << "unlocked, the same input edits the value";

        EnabledChanges told;
        for (QWidget* w : widgets)
            w->installEventFilter(&told);
        if (QWidget* focus = row->host.focusWidget())
            focus->clearFocus(); // a shown row is told also without a focused widget in it
        row->node->pValue->bLocked = true;
        row->editor->UpdateWidget();
        for (QWidget* w : widgets)
            EXPECT_FALSE(w->isEnabled()) << "locked again once shown: " << w->metaObject()->className();
        EXPECT_EQ(told.count, widgets.size()) << "once shown, each widget is told, to draw itself again";
    }
}

TEST(EditorBase, HidingRunsOnHiddenUnlessTheMainWindowIsMinimised)
{
    QWidget mainWindow;
    mainWindow.show();
    Node root;
    Node* row = NamedChild(&root, "r");
    ProbeEditor editor(row, 0, &mainWindow);
    editor.SetMainWindow(&mainWindow);
    editor.InitWidget();
    editor.show();
    mainWindow.showMinimized();
    QApplication::processEvents();
    editor.hide();
    EXPECT_EQ(editor.hidden, 0);
    mainWindow.showNormal();
    editor.show();
    editor.hide();
    EXPECT_EQ(editor.hidden, 1);
}

TEST(EditorBase, ContainsAndFindsItsNodeAndChildren)
{
    auto row = MakeRow(R"(<Node ui_param_name="Row" ui_param_display_type="rangespinbox">
        <SubNode ui_param_name="Low" ui_param_type="Integer"/><SubNode ui_param_name="High" ui_param_type="Integer"/>
        </Node>)");
    TqLoOneParamWidget plain(row->node, true, &row->host);
    EXPECT_TRUE(plain.ContainsNode(row->node));
    EXPECT_TRUE(plain.ContainsNode(row->node->listChildren[1]));
    EXPECT_FALSE(plain.ContainsNode(&row->root));
    EXPECT_FALSE(plain.ContainsNode(nullptr));
    EXPECT_EQ(plain.FindNode("Row"), row->node);
    EXPECT_EQ(plain.FindNode("High"), row->node->listChildren[1]);
    EXPECT_EQ(plain.FindNode("Other"), nullptr);
    EXPECT_EQ(row->editor->FindNode("Row"), nullptr) << "the range editor finds only its bounds";
    EXPECT_EQ(row->editor->FindNode("Low"), row->node->listChildren[0]);
}

// Gives a node (and its sub-nodes) another value than the one its editor shows.
void ChangeValue(Node* node, int index)
{
    if (auto* v = node->valueAs<IntegerParamValue>()) {
        v->nMin = 0;
        v->nMax = 100;
        v->nIncrement = 1;
        v->nValue = 20 + 50 * index;
    } else if (auto* f = node->valueAs<FloatParamValue>()) {
        f->dMin = 0;
        f->dMax = 100;
        f->dValue = 12.5;
    } else if (auto* b = node->valueAs<BooleanParamValue>()) {
        b->bValue = !b->bValue;
    } else if (auto* t = node->valueAs<StringParamValue>()) {
        t->strValue = QStringLiteral("refreshed");
    } else if (auto* e = node->valueAs<EnumParamValue>()) {
        e->nValue = e->listEntries.isEmpty() ? 0 : e->listEntries.last().Value;
    }
    for (int i = 0; i < node->listChildren.size(); ++i)
        ChangeValue(node->listChildren[i], i);
}

TEST(EditorBase, RefreshesAndLanguageChangesNeverReportAnAction)
{
    const char* const entries = R"(<EnumEntry Name="A" Value="1" DisplayName="Alpha"/>
        <EnumEntry Name="B" Value="2" DisplayName="Beta"/>)";
    const char* const bounds = R"(<SubNode ui_param_name="Low" ui_param_type="Integer"/>
        <SubNode ui_param_name="High" ui_param_type="Integer"/>)";
    const QString rows[] = {
        R"(<Node ui_param_name="T" ui_param_type="String" ui_param_display_type="tip"/>)",
        R"(<Node ui_param_name="C" ui_param_type="Boolean" ui_param_display_type="checkbox"/>)",
        R"(<Node ui_param_name="S" ui_param_type="Integer" ui_param_display_type="spinbox"/>)",
        R"(<Node ui_param_name="S" ui_param_type="Integer" ui_param_display_type="slider_spinbox"/>)",
        QStringLiteral(R"(<Node ui_display_name="r" ui_param_display_type="rangespinbox">%1</Node>)").arg(bounds),
        QStringLiteral(R"(<Node ui_display_name="r" ui_param_display_type="rangeslider">%1</Node>)").arg(bounds),
        QStringLiteral(R"(<Node ui_param_name="E" ui_param_type="Enumeration" ui_param_display_type="marksslider">%1</Node>)")
            .arg(entries),
        QStringLiteral(R"(<Node ui_param_name="E" ui_param_type="Enumeration" ui_param_display_type="combobox">%1</Node>)")
            .arg(entries),
        QStringLiteral(R"(<Node ui_param_name="E" ui_param_type="Enumeration" ui_param_display_type="radiogroup">%1</Node>)")
            .arg(entries),
        QStringLiteral(R"(<Node ui_display_name="m" ui_param_display_type="multicheck_combobox">
            <SubNode ui_param_name="Mask" ui_param_type="Integer"/>
            <SubNode ui_param_name="Items" ui_param_type="Enumeration">%1</SubNode></Node>)").arg(entries),
        R"(<Node ui_param_name="X" ui_param_type="Command" ui_param_display_type="button"/>)",
        R"(<Node ui_param_name="L" ui_param_type="String" ui_param_display_type="lineedit"/>)",
        R"(<Node ui_param_name="F" ui_param_type="Float" ui_param_display_type="lineedit"/>)",
        R"(<Node ui_param_name="N" ui_param_type="String" ui_param_display_type="label"/>)",
        R"(<Node ui_param_name="BaseimageFixtureEnable" ui_param_type="Boolean"
            ui_param_display_type="fixture_enable_ctrl"/>)",
    };
    for (const QString& xml : rows) {
        SCOPED_TRACE(xml.toStdString());
        auto row = MakeRow(xml);
        ASSERT_NE(row->editor, nullptr);
        for (int pass = 0; pass < 2; ++pass) {
            ChangeValue(row->node, 0);
            row->editor->UpdateWidget();
        }
        {
            LanguageScope chinese(true);
            row->editor->UpdateWidget();
        }
        row->editor->UpdateWidget();
        EXPECT_EQ(row->actions->count(), 0);
    }
}

} // namespace
