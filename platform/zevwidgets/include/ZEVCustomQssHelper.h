#pragma once
// The part every library widget shares: its style selector, the user data it
// paints from, and the language-change hook. Views that are styled only
// through style sheets derive from this directly. It is always a base of the
// widget it is made for (`self` is the object itself): restyling after a new
// style description finds the helpers among the application's widgets.
#include <QEvent>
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

    // Called when the widget is polished (before its style sees it); not
    // part of the public surface.
    virtual void cOnPolish();

protected:
    // The library's part of the widget's event handling: a class that joins
    // a widget to the helper calls it first thing from its event(), before
    // its Qt base sees the event. It is how the helper learns of polishing
    // and of a language change (an event filter on every widget cost each
    // event sent to it a detour, and each widget a filter record).
    void cWidgetEvent(const QEvent* event)
    {
        if (event->type() == QEvent::Polish)
            cOnPolish();
        else if (event->type() == QEvent::LanguageChange)
            cLanguageChange();
    }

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
