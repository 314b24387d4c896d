#pragma once
// A module's UI XML, read safely and straight into the node tree a panel
// walks: groups (level 0) under a root, their Node rows (level 1) and the
// rows' sub-parameters (level 2).
#include <QList>
#include <QString>

class TqLoControlInterface;

namespace TqLoParseUIXml {

class Node;

// The deepest element nesting a UI XML may have. A real one is a handful of
// levels deep; the limit keeps every walk of the tree shallow.
inline constexpr int kMaxUiXmlDepth = 32;

// Reads the text in one pass, without a document tree, into nodes under
// `root` (without editors) and pairs the tree's find and mask regions.
// `device` (may be null) answers the feature queries of the element reader.
// *flatNodes gets every node of level 1 and 2 read with a parameter name, in
// reading order: a row follows its sub-nodes, a sub-node precedes its own.
// False, with the reason in *error, for a text that is not well-formed,
// nests deeper than kMaxUiXmlDepth or declares a document type (a UI XML has
// none, so no entity is ever expanded); `root` then gains no children.
bool BuildNodeTree(const QString& xml, TqLoControlInterface* device, Node* root, QList<Node*>* flatNodes = nullptr,
                   QString* error = nullptr);

} // namespace TqLoParseUIXml
