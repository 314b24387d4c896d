#pragma once
// Attribute look-ups on a UI XML element as the reader meets it.
#include <QLatin1String>
#include <QString>
#include <QXmlStreamAttributes>

namespace TqLoParseUIXml {

// The attribute written as `name`, or null when the element has none.
inline const QXmlStreamAttribute* FindAttribute(const QXmlStreamAttributes& attributes, QLatin1String name)
{
    for (const QXmlStreamAttribute& a : attributes)
        if (a.qualifiedName() == name)
            return &a;
    return nullptr;
}

// The text of the attribute written as `name`; `fallback` when the element
// has none (an attribute written empty gives the empty text).
inline QString AttributeText(const QXmlStreamAttributes& attributes, QLatin1String name,
                             const QString& fallback = QString())
{
    const QXmlStreamAttribute* a = FindAttribute(attributes, name);
    return a ? a->value().toString() : fallback;
}

// The same attribute as a view of the reader's text, for a look that keeps
// nothing: null when the element has none.
inline QStringRef AttributeRef(const QXmlStreamAttributes& attributes, QLatin1String name)
{
    const QXmlStreamAttribute* a = FindAttribute(attributes, name);
    return a ? a->value() : QStringRef();
}

} // namespace TqLoParseUIXml
