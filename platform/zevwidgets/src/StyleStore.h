#pragma once
// The loaded XML style descriptions: values by class, parent class, selector
// and item status, plus the global font, palette and style sheet.
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct QMetaObject;

namespace zev {

struct StyleBlock
{
    QString inherits;                 // another selector of the same class
    QHash<QString, QString> values[4];
};

// Every value the description gives one widget kind, by status and key.
struct ResolvedStyle
{
    QHash<QString, QString> values[4];
};

class StyleStore
{
public:
    static StyleStore& instance();

    // Parses one description and merges it over what is loaded. On a parse
    // error nothing of that file is taken and the error text is returned.
    bool load(const QString& xmlText, QString* error);
    void clear();

    bool hasClass(const QStringList& classChain) const;

    // The description's values for a widget's meta-object (its class chain,
    // after an explicit class name when one is set), parent class and
    // selector: per key the first found along the chain, the parent class
    // before any parent, the selector (and the ones it inherits) before
    // "Default". Built once per kind and shared until the description changes.
    std::shared_ptr<const ResolvedStyle> resolved(const QMetaObject* meta, const QString& className,
                                                  const QString& parentClass, const QString& selector) const;
    // Changes whenever the description does; a kept ResolvedStyle of an
    // older generation is stale.
    quint64 generation() const { return m_generation; }

    QString fontFamily() const { return m_fontFamily; }
    int fontPixelSize() const { return m_fontPixelSize; }
    QMap<QString, QString> palette() const { return m_palette; }
    QString qss() const { return m_qss.join(QLatin1Char('\n')); }
    QString qtStyle() const { return m_qtStyle; }

private:
    const StyleBlock* block(const QString& cls, const QString& parent, const QString& selector) const;

    // class -> parent class ("" for any) -> selector -> block
    QHash<QString, QHash<QString, QHash<QString, StyleBlock>>> m_classes;
    QString m_fontFamily = QStringLiteral("Microsoft YaHei");
    int m_fontPixelSize = 0;
    QString m_qtStyle;
    QMap<QString, QString> m_palette;
    QStringList m_qss;

    struct ResolvedKey
    {
        const QMetaObject* meta;
        QString className;
        QString parentClass;
        QString selector;
        bool operator==(const ResolvedKey& o) const
        {
            return meta == o.meta && className == o.className && parentClass == o.parentClass &&
                   selector == o.selector;
        }
    };
    friend uint qHash(const ResolvedKey& key, uint seed);
    mutable QHash<ResolvedKey, std::shared_ptr<const ResolvedStyle>> m_resolved;
    // Each distinct resolved style once.
    mutable std::vector<std::shared_ptr<const ResolvedStyle>> m_distinct;
    // The kinds asked for last, before the table: a panel asks for the same
    // few kinds for each of its hundreds of widgets, and a key built and
    // hashed cost more than comparing a few. Emptied with the table.
    struct RecentKind
    {
        ResolvedKey key;
        std::shared_ptr<const ResolvedStyle> style;
    };
    mutable RecentKind m_recent[8] = {};
    mutable int m_nextRecent = 0;
    quint64 m_generation = 1;
};

} // namespace zev
