#include "TqLoUiXmlDocument.h"

#include <QXmlStreamReader>

#include <memory>
#include <vector>

#include "TqLoParseUIXmlNode.h"
#include "TqLoRoiPartners.h"
#include "UiXmlKeywords.h"

namespace TqLoParseUIXml {
namespace {

// What an open element is to the tree.
enum class Role : unsigned char {
    Other,    // outside the walk: its content is skipped
    Top,      // the document element, whose Group children are read
    Group,    // level 0
    Row,      // level 1: a Node of a Group
    SubNode,  // level 2: a SubNode (or a Node inside a row) and its SubNodes
    Relation, // a node's first RelationList: its text names the relations
};

struct OpenElement {
    Role role = Role::Other;
    Node* node = nullptr; // the node read from it, or the RelationList's owner
    bool relationRead = false;
    // A row's Node children, made as they come but placed after its SubNodes.
    std::vector<std::unique_ptr<Node>> laterChildren;
};

// Turns the reader's elements into nodes as they open and close; the walk
// reads what a panel walks and skips everything else.
class TreeReader {
public:
    TreeReader(TqLoControlInterface* device, Node* root) : m_device(device), m_root(root) {}

    void Open(const QXmlStreamReader& reader)
    {
        OpenElement element;
        if (m_open.empty()) {
            element.role = Role::Top;
        } else if (!m_inRelation) {
            OpenElement& parent = m_open.back();
            element.role = RoleIn(parent.role, reader.qualifiedName());
            switch (element.role) {
            case Role::Group:
                element.node = Read(reader, new Node(m_root), 0);
                break;
            case Role::Row:
                element.node = Read(reader, new Node(parent.node), 1);
                break;
            case Role::SubNode:
                if (parent.role == Role::Row && reader.qualifiedName() == UiXml::NodeElement) {
                    parent.laterChildren.push_back(std::make_unique<Node>());
                    element.node = parent.laterChildren.back().get();
                    element.node->pParent = parent.node;
                } else {
                    element.node = new Node(parent.node);
                }
                Read(reader, element.node, 2);
                // Before its children: only a row can become the three-handle range.
                element.node->SetWidgetKind();
                break;
            case Role::Relation:
                element.node = parent.node;
                m_inRelation = true;
                m_relationText.clear();
                break;
            case Role::Other:
                if (parent.node && parent.role != Role::Relation && reader.qualifiedName() == UiXml::EnumEntryElement)
                    parent.node->ReadEnumEntry(reader.attributes());
                break;
            case Role::Top:
                break;
            }
        }
        m_open.push_back(std::move(element));
    }

    void Close()
    {
        OpenElement& element = m_open.back();
        if (element.role == Role::Relation) {
            element.node->ReadRelationList(m_relationText);
            m_inRelation = false;
        } else if (element.role == Role::Row) {
            for (std::unique_ptr<Node>& child : element.laterChildren)
                element.node->listChildren.append(child.release());
        }
        if (element.node && element.role != Role::Relation) {
            element.node->FinishElement();
            if (element.role == Role::Row)
                element.node->SetWidgetKind();
        }
        m_open.pop_back();
    }

    // The text of an open RelationList and its descendants, as a document
    // tree keeps it: runs of nothing but white space are dropped.
    void Text(const QXmlStreamReader& reader)
    {
        if (!m_inRelation)
            return;
        const QStringRef text = reader.text();
        for (const QChar c : text)
            if (!c.isSpace()) {
                m_relationText.append(text);
                return;
            }
    }

private:
    // Which elements the walk reads: a node's first RelationList and its
    // EnumEntry children (read by the node), Groups of the top, Nodes of a
    // group, SubNodes and Nodes of a row, SubNodes of a sub-node.
    Role RoleIn(Role parent, const QStringRef& name)
    {
        switch (parent) {
        case Role::Top:
            return name == UiXml::GroupElement ? Role::Group : Role::Other;
        case Role::Group:
            if (name == UiXml::NodeElement)
                return Role::Row;
            break;
        case Role::Row:
            if (name == UiXml::SubNodeElement || name == UiXml::NodeElement)
                return Role::SubNode;
            break;
        case Role::SubNode:
            if (name == UiXml::SubNodeElement)
                return Role::SubNode;
            break;
        default:
            return Role::Other;
        }
        if (name == UiXml::RelationListElement && !m_open.back().relationRead) {
            m_open.back().relationRead = true;
            return Role::Relation;
        }
        return Role::Other;
    }

    Node* Read(const QXmlStreamReader& reader, Node* node, int level)
    {
        node->ReadElement(m_device, reader.attributes());
        node->nLevel = level;
        return node;
    }

    TqLoControlInterface* m_device;
    Node* m_root;
    std::vector<OpenElement> m_open;
    bool m_inRelation = false; // inside a node's RelationList: only its text counts
    QString m_relationText;
};

// Reads the whole text through `tree`. Refuses document types (and with
// them any entity declaration) and nesting beyond the limit as it meets them.
bool ReadTree(const QString& xml, TreeReader* tree, QString* error)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            *error = QStringLiteral("a UI XML declares no document type");
            return false;
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxUiXmlDepth) {
                *error = QStringLiteral("elements nest deeper than %1 levels").arg(kMaxUiXmlDepth);
                return false;
            }
            tree->Open(reader);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            tree->Close();
            break;
        case QXmlStreamReader::Characters:
            tree->Text(reader);
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        *error = QStringLiteral("not well-formed at line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        return false;
    }
    return true;
}

// Level 1 and 2 nodes with a parameter name in reading order: a sub-node
// before its own, a row after its sub-nodes.
void AddNamed(Node* node, QList<Node*>* flat)
{
    if (!node->strParamName.isEmpty())
        flat->append(node);
}

void AddSubTree(Node* node, QList<Node*>* flat)
{
    AddNamed(node, flat);
    for (Node* child : qAsConst(node->listChildren))
        AddSubTree(child, flat);
}

} // namespace

bool BuildNodeTree(const QString& xml, TqLoControlInterface* device, Node* root, QList<Node*>* flatNodes,
                   QString* error)
{
    QString reason;
    const int before = root->listChildren.size();
    {
        TreeReader tree(device, root);
        if (!ReadTree(xml, &tree, error ? error : &reason)) {
            while (root->listChildren.size() > before)
                delete root->listChildren.takeLast();
            return false;
        }
    }
    // Find and mask regions that share one region document know each other.
    LinkRoiPartners(root, root);
    if (flatNodes) {
        flatNodes->clear();
        for (int g = before; g < root->listChildren.size(); ++g)
            for (Node* row : qAsConst(root->listChildren.at(g)->listChildren)) {
                for (Node* child : qAsConst(row->listChildren))
                    AddSubTree(child, flatNodes);
                AddNamed(row, flatNodes);
            }
    }
    return true;
}

} // namespace TqLoParseUIXml
