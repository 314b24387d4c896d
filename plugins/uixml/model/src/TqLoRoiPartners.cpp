#include "TqLoRoiPartners.h"

#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"

namespace TqLoParseUIXml {
namespace {

ROIParamValue* RegionOf(Node* n)
{
    return n->nType == NODE_TYPE_ROI ? n->valueAs<ROIParamValue>() : nullptr;
}

void Pair(ROIParamValue* a, ROIParamValue* b)
{
    a->pPartner = b;
    b->pPartner = a;
}

} // namespace

// Both walks recurse over the node tree, whose depth the document loader bounds.
void LinkRoiPartners(Node* root, Node* node)
{
    for (Node* c : node->listChildren) {
        ROIParamValue* v = RegionOf(c);
        if (!v) {
            LinkRoiPartners(root, c);
            continue;
        }
        if (v->pPartner || v->bStraw)
            continue;
        ROIParamValue* fallback = nullptr;
        if (ROIParamValue* r = FindRoiPartner(v->bFind, c->strParamName, root, fallback))
            Pair(v, r);
        else if (fallback)
            Pair(v, fallback);
    }
}

ROIParamValue* FindRoiPartner(bool bFind, const QString& name, Node* node, ROIParamValue*& pFallback)
{
    for (Node* c : node->listChildren) {
        if (ROIParamValue* w = RegionOf(c); w && w->bFind != bFind) {
            if (c->strParamName == name)
                return w;
            pFallback = w;
        }
        if (ROIParamValue* found = FindRoiPartner(bFind, name, c, pFallback))
            return found;
    }
    return nullptr;
}

} // namespace TqLoParseUIXml
