#include "DocumentWalk.h"

#include <QDomDocument>
#include <QDomNamedNodeMap>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

#include "TqLoParseUIXmlNode.h"
#include "UiXmlKeywords.h"

namespace uixmltest {
namespace {

using TqLoParseUIXml::Node;

QList<QDomElement> ChildrenNamed(const QDomElement& e, const QString& name)
{
    QList<QDomElement> out;
    for (QDomElement c = e.firstChildElement(name); !c.isNull(); c = c.nextSiblingElement(name))
        out << c;
    return out;
}

QMap<QString, QString> AttributesOf(const QDomElement& e)
{
    QMap<QString, QString> out;
    const QDomNamedNodeMap attributes = e.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        out.insert(attributes.item(i).toAttr().name(), attributes.item(i).toAttr().value());
    return out;
}

class DocumentWalk {
public:
    QString difference;
    QList<const Node*> flat;

    void Group(const QDomElement& e, const Node* n, const Node* parent, const QString& path)
    {
        Element(e, n, parent, 0, path);
        const QList<QDomElement> rows = ChildrenNamed(e, QStringLiteral("Node"));
        if (!Count(rows.size(), n, path))
            return;
        for (int i = 0; i < rows.size() && difference.isEmpty(); ++i)
            Row(rows[i], n->listChildren[i], n, path + QStringLiteral("/row %1").arg(i));
    }

private:
    void Fail(const QString& path, const QString& what)
    {
        if (difference.isEmpty())
            difference = path + QStringLiteral(": ") + what;
    }

    bool Count(int expected, const Node* n, const QString& path)
    {
        if (n->listChildren.size() == expected)
            return true;
        Fail(path, QStringLiteral("%1 children, the document has %2").arg(n->listChildren.size()).arg(expected));
        return false;
    }

    void Row(const QDomElement& e, const Node* n, const Node* parent, const QString& path)
    {
        Element(e, n, parent, 1, path);
        // SubNodes first, then Nodes inside the row.
        const QList<QDomElement> children =
            ChildrenNamed(e, QStringLiteral("SubNode")) + ChildrenNamed(e, QStringLiteral("Node"));
        if (!Count(children.size(), n, path))
            return;
        for (int i = 0; i < children.size(); ++i)
            SubNode(children[i], n->listChildren[i], n, path + QStringLiteral("/sub %1").arg(i));
        Named(n);
        int kind = TqLoParseUIXml::DisplayTypeToWidgetKind(e.attribute(QStringLiteral("ui_param_display_type")));
        if (kind == TqLoParseUIXml::WIDGET_KIND_RANGE_SPINBOX && children.size() == 3)
            kind = TqLoParseUIXml::WIDGET_KIND_RANGE_SLIDER;
        if (n->nWidgetKind != kind)
            Fail(path, QStringLiteral("editor kind %1, the document gives %2").arg(n->nWidgetKind).arg(kind));
    }

    void SubNode(const QDomElement& e, const Node* n, const Node* parent, const QString& path)
    {
        Element(e, n, parent, 2, path);
        const int kind = TqLoParseUIXml::DisplayTypeToWidgetKind(e.attribute(QStringLiteral("ui_param_display_type")));
        if (n->nWidgetKind != kind)
            Fail(path, QStringLiteral("editor kind %1, the document gives %2").arg(n->nWidgetKind).arg(kind));
        Named(n);
        const QList<QDomElement> children = ChildrenNamed(e, QStringLiteral("SubNode"));
        if (!Count(children.size(), n, path))
            return;
        for (int i = 0; i < children.size(); ++i)
            SubNode(children[i], n->listChildren[i], n, path + QStringLiteral("/sub %1").arg(i));
    }

    void Named(const Node* n)
    {
        if (!n->strParamName.isEmpty())
            flat << n;
    }

    void Element(const QDomElement& e, const Node* n, const Node* parent, int level, const QString& path)
    {
        if (n->nLevel != level)
            Fail(path, QStringLiteral("level %1, not %2").arg(n->nLevel).arg(level));
        if (n->pParent != parent)
            Fail(path, QStringLiteral("under another parent"));
        if (n->mapAttributes != AttributesOf(e))
            Fail(path, QStringLiteral("attributes differ"));
        if (const auto* enumeration = n->valueAs<TqLoParseUIXml::EnumParamValue>();
            enumeration && n->nType == TqLoParseUIXml::NODE_TYPE_ENUMERATION) {
            const QList<QDomElement> entries = ChildrenNamed(e, QStringLiteral("EnumEntry"));
            if (enumeration->listEntries.size() != entries.size()) {
                Fail(path, QStringLiteral("%1 entries, the document has %2")
                               .arg(enumeration->listEntries.size())
                               .arg(entries.size()));
                return;
            }
            for (int i = 0; i < entries.size(); ++i) {
                const auto& entry = enumeration->listEntries[i];
                bool ok = false;
                const qint64 value = entries[i].attribute(QStringLiteral("Value"), QStringLiteral("-1")).toLongLong(&ok);
                const QStringList read{entry.Name, entry.DisplayName, entry.pIsImplemented, entry.pIsAvailable,
                                       entry.pIsLocked, QString::number(entry.Value)};
                const QStringList written{entries[i].attribute(QStringLiteral("Name")),
                                          entries[i].attribute(QStringLiteral("DisplayName")),
                                          entries[i].attribute(QStringLiteral("pIsImplemented")),
                                          entries[i].attribute(QStringLiteral("pIsAvailable")),
                                          entries[i].attribute(QStringLiteral("pIsLocked")),
                                          QString::number(ok ? value : 0)};
                if (read != written)
                    Fail(path, QStringLiteral("entry %1 reads %2, the document has %3")
                                   .arg(i)
                                   .arg(read.join(QLatin1Char('|')), written.join(QLatin1Char('|'))));
            }
        }
        QStringList relations;
        const QDomElement list = e.firstChildElement(QStringLiteral("RelationList"));
        if (!list.isNull()) {
            relations = list.text().split(QLatin1Char(','), Qt::SkipEmptyParts);
            relations.removeOne(n->strParamName);
        }
        if (n->strParamName == TqLoParseUIXml::UiXml::Name::MirrorXEnable)
            relations << TqLoParseUIXml::UiXml::Name::ImageRoi;
        if (n->listRelationNames != relations)
            Fail(path, QStringLiteral("relations %1, the document gives %2")
                           .arg(n->listRelationNames.join(QLatin1Char('|')), relations.join(QLatin1Char('|'))));
    }
};

} // namespace

QString DifferenceFromDocumentWalk(const QString& xml, const Node& root, const QList<Node*>& flat)
{
    QDomDocument doc;
    QXmlStreamReader reader(xml);
    if (!doc.setContent(&reader, false))
        return QStringLiteral("the text has no document tree");
    DocumentWalk walk;
    const QList<QDomElement> groups = ChildrenNamed(doc.documentElement(), QStringLiteral("Group"));
    if (root.listChildren.size() != groups.size())
        return QStringLiteral("%1 groups, the document has %2").arg(root.listChildren.size()).arg(groups.size());
    for (int i = 0; i < groups.size() && walk.difference.isEmpty(); ++i)
        walk.Group(groups[i], root.listChildren[i], &root, QStringLiteral("group %1").arg(i));
    if (!walk.difference.isEmpty())
        return walk.difference;
    QList<const Node*> read;
    for (const Node* n : flat)
        read << n;
    if (read != walk.flat)
        return QStringLiteral("the flat list differs from the document's order");
    return QString();
}

} // namespace uixmltest
