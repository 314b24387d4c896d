#include "StyleStore.h"

#include <QMetaObject>
#include <QObject>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>

namespace zev {

uint qHash(const StyleStore::ResolvedKey& key, uint seed)
{
    return ::qHash(key.meta, seed) ^ ::qHash(key.className, seed) ^ ::qHash(key.parentClass, seed) ^
           ::qHash(key.selector, seed);
}

StyleStore& StyleStore::instance()
{
    static StyleStore store;
    return store;
}

void StyleStore::clear()
{
    const quint64 next = m_generation + 1;
    *this = StyleStore();
    m_generation = next;
}

bool StyleStore::load(const QString& xmlText, QString* error)
{
    StyleStore parsed = *this;
    QXmlStreamReader xml(xmlText);
    QString cls, parent, selector;
    StyleBlock* current = nullptr;
    bool sawRoot = false;

    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = xml.name();
        const QXmlStreamAttributes attrs = xml.attributes();
        if (!sawRoot) {
            if (name != QLatin1String("ZevStyleSheet")) {
                xml.raiseError(QStringLiteral("root element must be ZevStyleSheet"));
                break;
            }
            sawRoot = true;
        } else if (name == QLatin1String("Global")) {
            if (attrs.hasAttribute(QLatin1String("FontFamily")))
                parsed.m_fontFamily = attrs.value(QLatin1String("FontFamily")).toString();
            if (attrs.hasAttribute(QLatin1String("FontSize")))
                parsed.m_fontPixelSize = attrs.value(QLatin1String("FontSize")).toInt();
            if (attrs.hasAttribute(QLatin1String("QtStyle")))
                parsed.m_qtStyle = attrs.value(QLatin1String("QtStyle")).toString();
        } else if (name == QLatin1String("Palette")) {
            for (const QXmlStreamAttribute& a : attrs)
                parsed.m_palette.insert(a.name().toString(), a.value().toString());
        } else if (name == QLatin1String("Qss")) {
            parsed.m_qss << xml.readElementText();
        } else if (name == QLatin1String("Class")) {
            cls = attrs.value(QLatin1String("Name")).toString();
            parent = attrs.value(QLatin1String("Parent")).toString();
            current = nullptr;
            if (cls.isEmpty()) {
                xml.raiseError(QStringLiteral("Class without Name"));
                break;
            }
        } else if (name == QLatin1String("Style")) {
            if (cls.isEmpty()) {
                xml.raiseError(QStringLiteral("Style outside Class"));
                break;
            }
            selector = attrs.value(QLatin1String("Selector")).toString();
            if (selector.isEmpty())
                selector = QStringLiteral("Default");
            current = &parsed.m_classes[cls][parent][selector];
            if (attrs.hasAttribute(QLatin1String("Inherits")))
                current->inherits = attrs.value(QLatin1String("Inherits")).toString();
        } else if (name == QLatin1String("State")) {
            bool ok = false;
            const int id = attrs.value(QLatin1String("Id")).toInt(&ok);
            if (!current || !ok || id < 0 || id > 3) {
                xml.raiseError(QStringLiteral("State needs an enclosing Style and an Id from 0 to 3"));
                break;
            }
            for (const QXmlStreamAttribute& a : attrs) {
                if (a.name() != QLatin1String("Id"))
                    current->values[id].insert(a.name().toString(), a.value().toString());
            }
        }
    }
    if (!xml.hasError() && !sawRoot)
        xml.raiseError(QStringLiteral("empty document"));
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    const quint64 next = m_generation + 1;
    *this = parsed;
    m_resolved.clear();
    m_distinct.clear();
    for (RecentKind& recent : m_recent)
        recent = RecentKind();
    m_generation = next;
    return true;
}

const StyleBlock* StyleStore::block(const QString& cls, const QString& parent, const QString& selector) const
{
    auto c = m_classes.constFind(cls);
    if (c == m_classes.constEnd())
        return nullptr;
    auto p = c->constFind(parent);
    if (p == c->constEnd())
        return nullptr;
    auto s = p->constFind(selector);
    return s == p->constEnd() ? nullptr : &*s;
}

std::shared_ptr<const ResolvedStyle> StyleStore::resolved(const QMetaObject* meta, const QString& className,
                                                       const QString& parentClass, const QString& selector) const
{
    for (const RecentKind& recent : m_recent)
        if (recent.key.meta == meta && recent.style && recent.key.selector == selector &&
            recent.key.className == className && recent.key.parentClass == parentClass)
            return recent.style;
    const ResolvedKey key{meta, className, parentClass, selector};
    const auto remember = [this, &key](const std::shared_ptr<const ResolvedStyle>& style) {
        m_recent[m_nextRecent] = RecentKind{key, style};
        m_nextRecent = (m_nextRecent + 1) % int(std::size(m_recent));
        return style;
    };
    const auto cached = m_resolved.constFind(key);
    if (cached != m_resolved.constEnd())
        return remember(*cached);

    QStringList chain;
    if (!className.isEmpty())
        chain << className;
    for (const QMetaObject* mo = meta; mo && mo != &QObject::staticMetaObject; mo = mo->superClass())
        chain << QString::fromLatin1(mo->className());
    QStringList parents;
    if (!parentClass.isEmpty())
        parents << parentClass;
    parents << QString();
    QStringList selectors{selector};
    if (selector != QLatin1String("Default"))
        selectors << QStringLiteral("Default");

    // Blocks in order of precedence; the first value of a key wins. Inherits
    // is followed within the class, a bounded walk guarding against cycles.
    auto style = std::make_shared<ResolvedStyle>();
    for (const QString& cls : qAsConst(chain))
        for (const QString& parent : qAsConst(parents))
            for (const QString& first : qAsConst(selectors)) {
                QString sel = first;
                for (int depth = 0; depth < 8 && !sel.isEmpty(); ++depth) {
                    const StyleBlock* b = block(cls, parent, sel);
                    if (!b)
                        break;
                    for (int s = 0; s < 4; ++s)
                        for (auto v = b->values[s].constBegin(); v != b->values[s].constEnd(); ++v)
                            if (!style->values[s].contains(v.key()))
                                style->values[s].insert(v.key(), v.value());
                    sel = b->inherits;
                }
            }
    // Kinds described alike share one record, so that a widget whose kind
    // changes while its constructors run keeps what it derived from it.
    for (const std::shared_ptr<const ResolvedStyle>& known : m_distinct)
        if (std::equal(std::begin(known->values), std::end(known->values), std::begin(style->values))) {
            m_resolved.insert(key, known);
            return remember(known);
        }
    m_distinct.push_back(style);
    m_resolved.insert(key, style);
    return remember(style);
}

bool StyleStore::hasClass(const QStringList& classChain) const
{
    for (const QString& cls : classChain)
        if (m_classes.contains(cls))
            return true;
    return false;
}

} // namespace zev
