#pragma once
// Style values by item status (0 normal, 1 hover, 2 pressed/selected,
// 3 disabled) and the library's drawing of a widget from them. A value set on
// the widget wins over the style description; a status without a value falls
// back to the normal status.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPalette>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

#include "ZEVCustom.h"
#include "ZEVCustomQssHelper.h"

class QPainter;
class QRect;
class QStyleOption;
namespace zev {
struct ResolvedStyle;
}

class ZEVCustomObject : public ZEVCustomQssHelper
{
public:
    // How cDrawWidget paints the content after background and border.
    enum WidgetType { TypePanel = 0, TypeButton = 1, TypeLabel = 2 };
    // How the library applies the values: painted by the widget's own
    // paintEvent (panels, buttons, labels) or through a generated style sheet.
    enum Rendering { PaintedRendering, StyleSheetRendering };

    explicit ZEVCustomObject(QWidget* self, const QString& name = QString(),
                             const QString& selector = QStringLiteral("Default"));
    ~ZEVCustomObject() override;

    void cSetName(const QString& name) { m_name = name; }
    QString cName() const { return m_name; }
    // Class names the style description is looked up by; the meta-object
    // chain of the widget is used when none is set.
    void cSetClassName(const QString& name);
    QString cClassName() const;
    void cSetParentClassName(const QString& name);
    QString cParentClassName() const { return m_parentClassName; }

    void cSetBackgroundColor(const QString& color, int status = 0, const QStringList& selectors = QStringList());
    void cSetBackgroundColor(const QColor& color, int status = 0, const QStringList& selectors = QStringList());
    void cSetBackgroundImage(const QString& path, int status = 0, const QStringList& selectors = QStringList());
    void cSetBorderColor(const QString& color, int edge = ZEVCustom::EdgeAll, int status = 0,
                         const QStringList& selectors = QStringList());
    void cSetBorderColor(const QColor& color, int edge = ZEVCustom::EdgeAll, int status = 0,
                         const QStringList& selectors = QStringList());
    void cSetBorderWidth(int width, int edge = ZEVCustom::EdgeAll, int status = 0,
                         const QStringList& selectors = QStringList());
    void cSetBorderRadius(int radius, int corner = ZEVCustom::CornerAll, int status = 0,
                          const QStringList& selectors = QStringList());
    void cSetFont(const QFont& font, int status = 0, const QStringList& selectors = QStringList());
    QFont cFont(int status = 0, const QStringList& selectors = QStringList()) const;
    void cSetFontColor(const QString& color, int status = 0, const QStringList& selectors = QStringList());
    void cSetFontColor(const QColor& color, int status = 0, const QStringList& selectors = QStringList());
    void cSetFontSize(int pixelSize, int status = 0, const QStringList& selectors = QStringList());
    void cSetFontFamily(const QString& family, int status = 0, const QStringList& selectors = QStringList());
    void cSetAttributeValue(const QString& key, const QString& value, int status = 0,
                            const QStringList& selectors = QStringList());
    // The value in effect for a status: the widget's own, then the style
    // description's, then the same for the normal status. Empty when unset.
    QString cAttributeValue(const QString& key, int status = 0, const QStringList& selectors = QStringList()) const;

    // Told after every value change (and after a restyle, for each value the
    // description gives), after the library's own handling.
    virtual void cNotifyUpdateValue(const QString& key, const QString& value, int status);
    // Content drawing hook of cDrawWidget; true when the widget drew itself.
    virtual bool cDrawContent(QPainter* painter, QStyleOption* option);
    // Paints background, border and content on the widget for the status the
    // option describes. Call from paintEvent.
    void cDrawWidget(int type, const QRect& rect, QStyleOption* option);
    // Background and border only, with an existing painter.
    void cDrawFrame(QPainter* painter, const QRect& rect, int status) const;

    static int cItemStatus(const QStyleOption* option);

    void cUpdateStyle() override;
    void cOnPolish() override;
    // A language change restyles the widget (style sheets select on the
    // language); the values it set of its own are applied again after it.
    void cLanguageChange() override;

protected:
    // A widget made held applies no value until cReleaseApply, then all of
    // them at once: one restyle for the values it is made with.
    enum StartHeldTag { StartHeld };
    ZEVCustomObject(QWidget* self, const QString& name, const QString& selector, StartHeldTag);
    void cReleaseApply();

    void cSetRendering(Rendering rendering);
    // State names used in generated style sheets for status 2 (":pressed" by default).
    void cSetPressedPseudoState(const QString& pseudo) { m_pressedPseudo = pseudo; }

private:
    // Applies and tells a value unless it is already the one in effect
    // (othersChanged: a value it replaces was removed just before).
    void storeValue(const QString& key, const QString& value, int status, const QStringList& selectors,
                    bool othersChanged = false);
    void apply();
    // The font colours of the normal and disabled statuses into the palette.
    void applyFontColours();
    // "from" with the font colours set (shared while the same colours are
    // set on the same palette again).
    static QPalette fontColourPalette(const QPalette& from, const QString& normal, const QString& disabled);
    // A changed key makes the font or the font colours be derived again.
    void markDerivedStale(const QString& key);
    // cAttributeValue with the description already looked up ("full": the
    // key after its sub-selectors): a widget's apply asks for a dozen values.
    QString valueIn(const zev::ResolvedStyle& described, const QString& full, int status) const;
    // "base" with the font values of a status (after "prefix", the
    // sub-selectors) applied; false in *any when none is set.
    QFont fontFrom(const zev::ResolvedStyle& described, QFont base, int status, const QString& prefix,
                   bool* any = nullptr) const;
    QString buildStyleSheet() const;
    // A value of its own or described in any status (cAttributeValue finds
    // nothing without one).
    bool hasAnyValue(const zev::ResolvedStyle& described) const;
    // The description's values for this widget, shared by every widget of
    // the same kind; looked up again when the kind or the description changed.
    const zev::ResolvedStyle& describedStyle() const;
    // What cDrawFrame paints in a status, parsed from the values in effect
    // once, not at every paint: again after a value or the description changed.
    struct FrameLook;
    const FrameLook& frameLook(int status) const;
    void forgetFrameLooks();

    // The widget's number in its generated style sheet's selector.
    const quint64 m_id;
    mutable bool m_idSet = false;
    QString m_name;
    QString m_className;
    QString m_parentClassName;
    Rendering m_rendering = PaintedRendering;
    bool m_applyHeld = false;
    QString m_pressedPseudo = QStringLiteral(":pressed");
    QString m_appliedSheet;
    // Own values of one status, "[sub-selector|]Key" -> value, in the order
    // first set. A widget sets a handful: a hash table cost it an allocation
    // per value and one for the buckets, made and freed with every widget.
    class OwnValues
    {
    public:
        const QString* find(const QString& key) const;
        void insert(const QString& key, const QString& value);
        bool remove(const QString& key);
        bool isEmpty() const { return m_entries.empty(); }
        const std::vector<std::pair<QString, QString>>& entries() const { return m_entries; }

    private:
        std::vector<std::pair<QString, QString>> m_entries;
    };
    OwnValues m_values[ZEVCustom::ItemStatusCount];
    mutable std::shared_ptr<const zev::ResolvedStyle> m_described;
    mutable const QMetaObject* m_describedMeta = nullptr;
    mutable QString m_describedSelector;
    mutable quint64 m_describedGeneration = 0;
    mutable std::shared_ptr<const FrameLook> m_frameLooks[ZEVCustom::ItemStatusCount];
    mutable std::shared_ptr<const zev::ResolvedStyle> m_frameLooksFrom;
    // What apply() derived the font and palette from, and what they were after.
    std::shared_ptr<const zev::ResolvedStyle> m_derivedFrom;
    bool m_fontStale = true;
    bool m_colourStale = true;
    QFont m_fontAfter;
    qint64 m_paletteAfter = 0;
};
