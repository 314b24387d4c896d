#pragma once
// Pairing the find and mask region values that share one region document.
#include <QString>

namespace TqLoParseUIXml {

class Node;
class ROIParamValue;

// Pairs every unpaired, non-straw region value under `node` with the value
// of the other role and the same parameter name, else with the last value
// of the other role met anywhere under `root`. Children of region nodes are
// not visited. The panel calls it once with its root as both arguments.
void LinkRoiPartners(Node* root, Node* node);
// The value of the other role named `name` under `node` (depth first), or
// null; pFallback becomes the last value of the other role met.
ROIParamValue* FindRoiPartner(bool bFind, const QString& name, Node* node, ROIParamValue*& pFallback);

} // namespace TqLoParseUIXml
