// Whole documents: the tree a panel builds, and what bad documents give.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "DocumentWalk.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoUiXmlDocument.h"

namespace TqLoParseUIXml {
namespace {

QStringList Names(const QList<Node*>& nodes)
{
    QStringList names;
    for (const Node* n : nodes)
        names << n->strParamName;
    return names;
}

TEST(NodeTree, LevelsAndTheFlatListInPanelOrder)
{
    const QString xml = R"(<?xml version="1.0"?>
<Root>
  <Group ui_display_name="basic_param">
    <Node ui_param_name="Threshold" ui_param_type="Integer" ui_param_display_type="slider_spinbox"/>
    <Node ui_display_name="range" ui_param_display_type="rangespinbox">
      <SubNode ui_param_name="Low" ui_param_type="Integer"><SubNode ui_param_name="LowStep"/></SubNode>
      <SubNode ui_param_name="High" ui_param_type="Integer"/>
    </Node>
    <Other ui_param_name="Ignored"/>
  </Group>
  <Node ui_param_name="OutsideAGroup"/>
  <Group ui_param_level="1"/>
</Root>)";
    Node root;
    QList<Node*> flat;
    ASSERT_TRUE(BuildNodeTree(xml, nullptr, &root, &flat));
    ASSERT_EQ(root.listChildren.size(), 2);
    const Node* basic = root.listChildren[0];
    EXPECT_EQ(basic->nLevel, 0);
    ASSERT_EQ(basic->listChildren.size(), 2);
    const Node* range = basic->listChildren[1];
    EXPECT_EQ(range->nLevel, 1);
    EXPECT_EQ(range->nWidgetKind, WIDGET_KIND_RANGE_SPINBOX);
    EXPECT_EQ(range->listChildren[0]->nLevel, 2);
    EXPECT_EQ(range->listChildren[0]->listChildren[0]->nLevel, 2);
    EXPECT_EQ(range->listChildren[0]->pParent, range);
    EXPECT_TRUE(root.listChildren[1]->bAdvanced);
    EXPECT_TRUE(root.listChildren[1]->listChildren.isEmpty()) << "an empty group stays a group";
    // A row follows its sub-nodes; a sub-node precedes its own; nameless rows are left out.
    EXPECT_EQ(Names(flat), (QStringList{"Threshold", "Low", "LowStep", "High"}));
}

// One text in every shape the reader walks or skips: elements of other names
// (around and between the walked ones), Nodes inside a row after its
// SubNodes, Nodes inside a sub-node, a second RelationList, relation text
// split by elements, comments, CDATA and white space, entries inside other
// elements, namespaces, references and white space in attributes.
const char* const kEveryShape = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a module -->
<Root xmlns:x="urn:x" ui_param_name="TheRoot">
  <Other><Group ui_param_name="NotAGroup"/></Other>
  <Group ui_display_name="g&amp;1" x:extra="e" ui_param_type="Enumeration">
    <EnumEntry Value="3" Name="GroupEntry"/>
    <Unknown><Node ui_param_name="Hidden"/></Unknown>
    <Node ui_param_name="Row" ui_param_type="Integer" ui_param_display_type="rangespinbox" spaced="a&#9;b
c	d">
      <Node ui_param_name="LaterA"><SubNode ui_param_name="LaterA1"/><Node ui_param_name="NeverRead"/></Node>
      <SubNode ui_param_name="S1"><Other/><SubNode ui_param_name="S11"><SubNode ui_param_name="S111"/></SubNode>
        <Node ui_param_name="NeverReadEither"/></SubNode>
      <RelationList>A,<x:b>Row</x:b>, <![CDATA[ ]]>C<!-- c -->D,  <Other>E</Other>,Row</RelationList>
      <RelationList>Second</RelationList>
      <SubNode ui_param_name="S2" ui_param_display_type="rangespinbox"><SubNode/><SubNode/><SubNode/></SubNode>
      <Node ui_param_name="LaterB"><RelationList>LaterB,F</RelationList></Node>
    </Node>
    <Node ui_param_name="Choice" ui_param_type="Enumeration" ui_param_display_type="combobox">
      <EnumEntry Value="1" Name="A" DisplayName="a"/><Other><EnumEntry Value="9" Name="Deep"/></Other>
      <EnumEntry Value="x" Name="B" pIsImplemented="I" pIsAvailable="V" pIsLocked="L"/><EnumEntry/>
    </Node>
    <Node ui_param_name="MirrorXEnable"><RelationList>  </RelationList></Node>
    <Node ui_param_display_type="rangespinbox"><SubNode ui_param_name="Lo"/><Node ui_param_name="Mid"/>
      <SubNode ui_param_name="Hi"/></Node>
    <Node/>
  </Group>
  <Node ui_param_name="OutsideAGroup"/>
  <x:Group ui_param_name="PrefixedGroup"/>
  <Group ui_param_level="1">
    <Node ui_param_name="Region" ui_type="roi_param" ui_param_display_type="find_roi"/>
    <Node ui_param_name="Region" ui_type="roi_param" ui_param_display_type="mask_roi"/>
  </Group>
</Root>)";

// A generated module of many plain rows, as the panel bench reads.
QString ManyRows(int rows)
{
    QString xml = QStringLiteral("<Root>");
    for (int g = 0; g < rows / 20; ++g) {
        xml += QStringLiteral("<Group ui_display_name=\"Group %1\">").arg(g);
        for (int n = g * 20; n < g * 20 + 20; ++n)
            xml += n % 2 ? QStringLiteral("<Node ui_param_name=\"P%1\" ui_param_type=\"Enumeration\" "
                                          "ui_param_display_type=\"combobox\"><EnumEntry Value=\"0\" Name=\"A\"/>"
                                          "<EnumEntry Value=\"1\" Name=\"B\"/></Node>")
                                .arg(n)
                         : QStringLiteral("<Node ui_param_name=\"P%1\" ui_param_type=\"Integer\" "
                                          "ui_param_display_type=\"slider_spinbox\" ui_display_name=\"N %1\"/>")
                                .arg(n);
        xml += QStringLiteral("</Group>");
    }
    return xml + QStringLiteral("</Root>");
}

TEST(NodeTree, ReadsWhatAWalkOfTheDocumentTreeReads)
{
    for (const QString& xml : {QString::fromUtf8(kEveryShape), ManyRows(200)}) {
        Node root;
        QList<Node*> flat;
        ASSERT_TRUE(BuildNodeTree(xml, nullptr, &root, &flat));
        EXPECT_EQ(uixmltest::DifferenceFromDocumentWalk(xml, root, flat).toStdString(), "");
    }
    Node root;
    QList<Node*> flat;
    ASSERT_TRUE(BuildNodeTree(QString::fromUtf8(kEveryShape), nullptr, &root, &flat));
    // The walk's own reading of the text, pinned.
    EXPECT_EQ(Names(flat), (QStringList{"S1", "S11", "S111", "S2", "LaterA", "LaterA1", "LaterB", "Row", "Choice",
                                        "MirrorXEnable", "Lo", "Hi", "Mid", "Region", "Region"}));
    const Node* row = root.listChildren[0]->listChildren[0];
    EXPECT_EQ(row->listRelationNames, (QStringList{"A", " CD", "  E", "Row"})) << "only the first Row named is its own";
    EXPECT_EQ(row->mapAttributes.value("spaced"), "a\tb c d");
    EXPECT_EQ(root.listChildren[0]->mapAttributes.value("x:extra"), "e");
    EXPECT_EQ(root.listChildren[0]->strDisplayName, "g&1");
    EXPECT_EQ(root.listChildren[0]->listChildren[3]->nWidgetKind, WIDGET_KIND_RANGE_SLIDER);
    EXPECT_EQ(root.listChildren[0]->listChildren[1]->valueAs<EnumParamValue>()->listEntries.size(), 3);
}

// What a plain pass of the stream reader says of a text it refuses.
QString ReaderRefusal(const QString& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return QStringLiteral("not well-formed at line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
}

struct BadDocument {
    const char* label;
    QString xml;
    bool loads;
    int groups;
    const char* refusal = nullptr; // null: the stream reader's own refusal
};

QString Nested(int depth)
{
    QString xml = QStringLiteral("<Root><Group><Node>");
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("<SubNode ui_param_name=\"S\">");
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("</SubNode>");
    return xml + QStringLiteral("</Node></Group></Root>");
}

TEST(NodeTree, BadDocumentsGiveAClearResultAndNoTree)
{
    const QString billionLaughs = R"(<?xml version="1.0"?>
<!DOCTYPE Root [
  <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
  <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
  <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
  <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
]>
<Root><Group ui_display_en_name="&d;"/></Root>)";
    const BadDocument cases[] = {
        {"empty text", QString(), false, 0},
        {"truncated", QStringLiteral("<Root><Group><Node ui_param_name=\"A\""), false, 0},
        {"unclosed element", QStringLiteral("<Root><Group><Node></Group></Root>"), false, 0},
        {"undeclared entity", QStringLiteral("<Root><Group ui_display_name=\"&x;\"/></Root>"), false, 0},
        {"undeclared entity in text",
         QStringLiteral("<Root><Group><Node><RelationList>&x;</RelationList></Node></Group></Root>"), false, 0},
        {"wrong nesting", QStringLiteral("<Root><Group><Node></Group></Node></Root>"), false, 0},
        {"broken after whole groups",
         QStringLiteral("<Root><Group><Node ui_param_name=\"A\"/></Group><Group/></Root><"), false, 0},
        {"second document element", QStringLiteral("<Root><Group/></Root><Root/>"), false, 0},
        {"attribute twice", QStringLiteral("<Root><Group><Node a=\"1\" a=\"2\"/></Group></Root>"), false, 0},
        {"undeclared prefix", QStringLiteral("<Root><Group><x:Node/></Group></Root>"), false, 0},
        {"broken inside an unknown element",
         QStringLiteral("<Root><Group/><Other><b></Other></Root>"), false, 0},
        {"entity expansion", billionLaughs, false, 0, "a UI XML declares no document type"},
        {"thousands of nested SubNodes", Nested(5000), false, 0, "elements nest deeper than 32 levels"},
        {"nesting at the limit", Nested(kMaxUiXmlDepth - 3), true, 1},
        {"one level past the limit", Nested(kMaxUiXmlDepth - 2), false, 0, "elements nest deeper than 32 levels"},
        {"no Group", QStringLiteral("<Root><Node ui_param_name=\"A\"/></Root>"), true, 0},
        {"non-numeric flags",
         QStringLiteral("<Root><Group ui_param_level=\"yes\"><Node ui_param_polling=\"\" "
                        "ui_roi_num_max=\"9999999999999\" ui_type=\"roi_param\"/></Group></Root>"),
         true, 1},
    };
    for (const BadDocument& c : cases) {
        SCOPED_TRACE(c.label);
        Node root;
        Node* kept = new Node(&root);
        QString error;
        QList<Node*> flat;
        EXPECT_EQ(BuildNodeTree(c.xml, nullptr, &root, &flat, &error), c.loads) << error.toStdString();
        ASSERT_EQ(root.listChildren.size(), c.groups + 1);
        EXPECT_EQ(root.listChildren[0], kept) << "what the root held stays";
        if (c.loads)
            continue;
        EXPECT_TRUE(flat.isEmpty());
        EXPECT_EQ(error.toStdString(), (c.refusal ? QString::fromLatin1(c.refusal) : ReaderRefusal(c.xml)).toStdString());
    }
}

TEST(NodeTree, OddButWellFormedDocumentsStillRead)
{
    Node root;
    QList<Node*> flat;
    ASSERT_TRUE(BuildNodeTree(QStringLiteral("<Root><Group><Node ui_param_polling=\"x\" ui_param_name=\"A\" "
                                             "ui_param_type=\"Enumeration\"><EnumEntry/><EnumEntry Value=\"\"/>"
                                             "</Node></Group></Root>"),
                              nullptr, &root, &flat));
    ASSERT_EQ(flat.size(), 1);
    EXPECT_FALSE(flat[0]->bPolling);
    const auto* e = flat[0]->valueAs<EnumParamValue>();
    ASSERT_EQ(e->listEntries.size(), 2);
    EXPECT_EQ(e->listEntries[0].Value, -1);
    EXPECT_EQ(e->listEntries[1].Value, 0);
}

} // namespace
} // namespace TqLoParseUIXml
