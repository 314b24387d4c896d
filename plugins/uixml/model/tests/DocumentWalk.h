#pragma once
// A reference for the node tree reader: the tree a document-tree walk of the
// same text gives, compared node by node with the one the reader built.
#include <QList>
#include <QString>

namespace TqLoParseUIXml {
class Node;
}

namespace uixmltest {

// The first difference between the nodes read from `xml` under `root` (and
// the flat list beside them) and a walk of the text's document tree: each
// node's level, parent, attributes, list entries, relations and editor kind,
// its children in panel order, and the flat order. Empty when they agree.
QString DifferenceFromDocumentWalk(const QString& xml, const TqLoParseUIXml::Node& root,
                                   const QList<TqLoParseUIXml::Node*>& flat);

} // namespace uixmltest
