#include "TqLoUiXmlDocument.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include "TqLoParseUIXmlNode.h"
#include "TqLoRoiPartners.h"
#include "UiXmlKeywords.h"

namespace TqLoParseUIXml {
namespace {

// Refuses what the DOM should never see: document types (and with them any
// entity declaration) and nesting beyond the limit. Streams, so a hostile
// text costs no more than one pass.
bool CheckShape(const QString& xml, QString* error)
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
            break;
        case QXmlStreamReader::EndElement:
            --depth;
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

} // namespace

bool LoadUiXmlDocument(const QString& xml, QDomDocument* doc, QString* error)
{
    QString reason;
    if (!error)
        error = &reason;
    if (!CheckShape(xml, error))
        return false;
    QXmlStreamReader reader(xml);
    QString message;
    int line = 0;
    if (!doc->setContent(&reader, false, &message, &line)) {
        *error = QStringLiteral("not well-formed at line %1: %2").arg(line).arg(message);
        return false;
    }
    return true;
}

Node* NodeTreeBuilder::ReadGroup(const QDomElement& group, Node* root)
{
    auto* node = new Node(root);
    node->ReadElement(m_device, group);
    node->nLevel = 0;
    return node;
}

Node* NodeTreeBuilder::ReadRow(const QDomElement& row, Node* group)
{
    auto* node = new Node(group);
    node->ReadElement(m_device, row);
    node->nLevel = 1;
    for (QDomElement e = row.firstChildElement(UiXml::SubNodeElement); !e.isNull();
         e = e.nextSiblingElement(UiXml::SubNodeElement))
        ReadSubNode(e, node);
    // A Node inside a Node is a sub-parameter too, read after the SubNodes.
    for (QDomElement e = row.firstChildElement(UiXml::NodeElement); !e.isNull();
         e = e.nextSiblingElement(UiXml::NodeElement))
        ReadSubNode(e, node);
    Remember(node);
    // After the children: only a row can become the three-handle range.
    node->SetWidgetKind(row);
    return node;
}

Node* NodeTreeBuilder::ReadSubNode(const QDomElement& element, Node* parent)
{
    auto* node = new Node(parent);
    node->ReadElement(m_device, element);
    node->nLevel = 2;
    node->SetWidgetKind(element);
    Remember(node);
    // Depth is bounded by LoadUiXmlDocument.
    for (QDomElement e = element.firstChildElement(UiXml::SubNodeElement); !e.isNull();
         e = e.nextSiblingElement(UiXml::SubNodeElement))
        ReadSubNode(e, node);
    return node;
}

void NodeTreeBuilder::Remember(Node* node)
{
    if (!node->strParamName.isEmpty())
        m_flat.append(node);
}

bool BuildNodeTree(const QString& xml, TqLoControlInterface* device, Node* root, QList<Node*>* flatNodes)
{
    QDomDocument doc;
    if (!LoadUiXmlDocument(xml, &doc))
        return false;
    NodeTreeBuilder builder(device);
    const QDomElement top = doc.documentElement();
    for (QDomElement g = top.firstChildElement(UiXml::GroupElement); !g.isNull();
         g = g.nextSiblingElement(UiXml::GroupElement)) {
        Node* group = builder.ReadGroup(g, root);
        for (QDomElement n = g.firstChildElement(UiXml::NodeElement); !n.isNull();
             n = n.nextSiblingElement(UiXml::NodeElement))
            builder.ReadRow(n, group);
    }
    // Find and mask regions that share one region document know each other.
    LinkRoiPartners(root, root);
    if (flatNodes)
        *flatNodes = builder.FlatNodes();
    return true;
}

} // namespace TqLoParseUIXml
