#pragma once
// Creation of the process-wide shared nodes, safe from any thread.
namespace TqLoParseUIXml {

class Node;

// The shared histogram node, made on first use with a HistDataParamValue
// that the host does not show.
Node* EnsureSharedHistogramNode();
// The shared colour-feature node, made on first use.
Node* EnsureSharedColorFeatureNode();

} // namespace TqLoParseUIXml
