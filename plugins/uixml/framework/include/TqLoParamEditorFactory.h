#pragma once
// One editor per row: the class of the node's editor kind, or of its value
// type when the kind has none; and the two captions every row shares.
class QWidget;
class TqLoOneParamWidget;
class ZEVCustomLabel;

namespace TqLoParseUIXml {
class Node;
}

// A new editor (Qt child of `parent`), not yet laid out; null for a null
// node or parent. The node keeps the kind that made its editor.
TqLoOneParamWidget* CreateParamEditor(TqLoParseUIXml::Node* pNode, bool bDarkStyle, QWidget* parent);
// Group titles, highlighted rows, the advanced section's header.
ZEVCustomLabel* CreateTitleLabel(QWidget* parent, bool bDarkStyle);
// Row names and notes.
ZEVCustomLabel* CreateNameLabel(QWidget* parent, bool bDarkStyle);
