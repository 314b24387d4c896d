#pragma once
// The part every library widget shares: its style selector, the user data it
// paints from, and the language-change hook. Views that are styled only
// through style sheets derive from this directly.
#include <QString>
#include <QVariant>

class QWidget;

class ZEVCustomQssHelper
{
public:
    explicit ZEVCustomQssHelper(QWidget* self, const QString& selector = QStringLiteral("Default"));
    virtual ~ZEVCustomQssHelper();
    ZEVCustomQssHelper(const ZEVCustomQssHelper&) = delete;
    ZEVCustomQssHelper& operator=(const ZEVCustomQssHelper&) = delete;

    // A named style, or a style number (its decimal text names the style).
    virtual void cSetStyleSelector(const QString& selector);
    void cSetStyleSelector(int selector) { cSetStyleSelector(QString::number(selector)); }
    QString cStyleSelector() const { return m_selector; }
    // The selector a style number names; 0 is "Default".
    static QString cSelectorName(int style)
    {
        return style == 0 ? QStringLiteral("Default") : QString::number(style);
    }

    // Called on every QEvent::LanguageChange the widget receives.
    virtual void cLanguageChange();
    // "CH" or "ENG", for style sheets that select on the language.
    QString cLanguageString() const;

    void cSetUserData(const QVariant& data);
    QVariant cUserData() const { return m_userData; }

    QWidget* cWidget() const { return m_self; }

    // Re-reads the style description (after addXmlPath or a selector change).
    virtual void cUpdateStyle();

    // Called by the widget agent when the widget is polished (before its
    // style sees it); not part of the public surface.
    virtual void cOnPolish();

private:
    // A property style sheets select by ("zevSelector", "LanguageString"),
    // noted only when it differs from the value last noted. The library's
    // widget classes declare both as Q_PROPERTYs reading cStyleSelector and
    // cLanguageString; on any other class it is set as a dynamic property.
    void setSelectingProperty(const char* name, const QString& value, QString* set);

    QWidget* m_self;
    QString m_selector;
    QVariant m_userData;
    QString m_selectorSet;
    QString m_languageSet;
};
