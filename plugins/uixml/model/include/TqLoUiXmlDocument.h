#pragma once
// A module's UI XML, read safely and turned into a node tree the way a
// panel walks it: groups (level 0) under a root, their Node rows (level 1)
// and the rows' sub-parameters (level 2).
#include <QList>
#include <QString>

class QDomDocument;
class QDomElement;
class TqLoControlInterface;

namespace TqLoParseUIXml {

class Node;

// The deepest element nesting a UI XML may have. A real one is a handful of
// levels deep; the limit keeps every recursive walk of the tree shallow.
inline constexpr int kMaxUiXmlDepth = 32;

// Parses the text into `doc`. False, with the reason in *error, for a text
// that is not well-formed, nests deeper than kMaxUiXmlDepth or declares a
// document type (a UI XML has none, so no entity is ever expanded).
bool LoadUiXmlDocument(const QString& xml, QDomDocument* doc, QString* error = nullptr);

// Reads elements into nodes in the panel's order. `device` (may be null)
// answers the feature queries of the element reader.
class NodeTreeBuilder {
public:
    explicit NodeTreeBuilder(TqLoControlInterface* device) : m_device(device) {}

    // A Group element: a level-0 node under `root`.
    Node* ReadGroup(const QDomElement& group, Node* root);
    // A Node element: a level-1 node under `group` with its SubNode, then
    // Node children as sub-parameters, and its editor kind.
    Node* ReadRow(const QDomElement& row, Node* group);

    // Every node of level 1 and 2 with a parameter name, in reading order:
    // a row follows its sub-nodes, a sub-node precedes its own.
    const QList<Node*>& FlatNodes() const { return m_flat; }

private:
    Node* ReadSubNode(const QDomElement& element, Node* parent);
    void Remember(Node* node);

    TqLoControlInterface* m_device;
    QList<Node*> m_flat;
};

// The whole tree under `root` (without editors), its find and mask regions
// paired. False when the text does not load; `root` then has no children.
bool BuildNodeTree(const QString& xml, TqLoControlInterface* device, Node* root, QList<Node*>* flatNodes = nullptr);

} // namespace TqLoParseUIXml
