#pragma once
// The loaded XML style descriptions: values by class, parent class, selector
// and item status, plus the global font, palette and style sheet.
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zev {

struct StyleBlock
{
    QString inherits;                 // another selector of the same class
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

    // The description's value for a class chain (most specific first), the
    // parent class, the selector and one status; a null string when none.
    QString lookup(const QStringList& classChain, const QString& parentClass, const QString& selector,
                   int status, const QString& key) const;
    bool hasClass(const QStringList& classChain) const;

    QString fontFamily() const { return m_fontFamily; }
    int fontPixelSize() const { return m_fontPixelSize; }
    QMap<QString, QString> palette() const { return m_palette; }
    QString qss() const { return m_qss.join(QLatin1Char('\n')); }
    QString qtStyle() const { return m_qtStyle; }

private:
    const StyleBlock* block(const QString& cls, const QString& parent, const QString& selector) const;
    QString lookupIn(const QString& cls, const QString& parent, const QString& selector, int status,
                     const QString& key) const;

    // class -> parent class ("" for any) -> selector -> block
    QHash<QString, QHash<QString, QHash<QString, StyleBlock>>> m_classes;
    QString m_fontFamily = QStringLiteral("Microsoft YaHei");
    int m_fontPixelSize = 0;
    QString m_qtStyle;
    QMap<QString, QString> m_palette;
    QStringList m_qss;
};

} // namespace zev
