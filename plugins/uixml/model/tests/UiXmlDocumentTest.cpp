// Whole documents: the tree a panel builds, and what bad documents give.
#include <gtest/gtest.h>

#include <QDomDocument>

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

struct BadDocument {
    const char* label;
    QString xml;
    bool loads;
    int groups;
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
        {"entity expansion", billionLaughs, false, 0},
        {"thousands of nested SubNodes", Nested(5000), false, 0},
        {"nesting at the limit", Nested(kMaxUiXmlDepth - 3), true, 1},
        {"one level past the limit", Nested(kMaxUiXmlDepth - 2), false, 0},
        {"no Group", QStringLiteral("<Root><Node ui_param_name=\"A\"/></Root>"), true, 0},
        {"non-numeric flags",
         QStringLiteral("<Root><Group ui_param_level=\"yes\"><Node ui_param_polling=\"\" "
                        "ui_roi_num_max=\"9999999999999\" ui_type=\"roi_param\"/></Group></Root>"),
         true, 1},
    };
    for (const BadDocument& c : cases) {
        SCOPED_TRACE(c.label);
        Node root;
        QString error;
        QDomDocument doc;
        EXPECT_EQ(LoadUiXmlDocument(c.xml, &doc, &error), c.loads) << error.toStdString();
        if (!c.loads) {
            EXPECT_FALSE(error.isEmpty());
        }
        EXPECT_EQ(BuildNodeTree(c.xml, nullptr, &root), c.loads);
        EXPECT_EQ(root.listChildren.size(), c.groups);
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
