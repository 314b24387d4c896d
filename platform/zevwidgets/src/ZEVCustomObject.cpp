#include "ZEVCustomObject.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QWidget>

#include "StylePaint.h"
#include "StyleStore.h"

namespace {

// Literal strings: looked up for every widget, they cost no allocation.
const QString kFontKeys[] = {QStringLiteral("FontFamily"), QStringLiteral("FontSize"), QStringLiteral("FontWeight"),
                             QStringLiteral("FontItalic")};
// Values told to cNotifyUpdateValue after a restyle.
const QString kNotifiedKeys[] = {QStringLiteral("BackgroundColor"), QStringLiteral("BackgroundImage"),
                                 QStringLiteral("FontColor"),       QStringLiteral("FontSize"),
                                 QStringLiteral("FontFamily"),      QStringLiteral("BorderColor"),
                                 QStringLiteral("BorderWidth"),     QStringLiteral("BorderRadius")};

const QString kFontColor = QStringLiteral("FontColor");

// Per-edge keys ("BorderWidth@0" for the left edge), built once: every
// widget's style sheet asks for all eight.
const QString kBorderWidth = QStringLiteral("BorderWidth");
const QString kBorderColor = QStringLiteral("BorderColor");
const QString kEdgeWidthKeys[4] = {QStringLiteral("BorderWidth@0"), QStringLiteral("BorderWidth@1"),
                                   QStringLiteral("BorderWidth@2"), QStringLiteral("BorderWidth@3")};
const QString kEdgeColorKeys[4] = {QStringLiteral("BorderColor@0"), QStringLiteral("BorderColor@1"),
                                   QStringLiteral("BorderColor@2"), QStringLiteral("BorderColor@3")};

bool singleEdge(int edge)
{
    return edge >= ZEVCustom::EdgeLeft && edge < ZEVCustom::EdgeAll;
}

const QString& borderWidthKey(int edge)
{
    return singleEdge(edge) ? kEdgeWidthKeys[edge] : kBorderWidth;
}

const QString& borderColorKey(int edge)
{
    return singleEdge(edge) ? kEdgeColorKeys[edge] : kBorderColor;
}

quint64 nextWidgetId()
{
    static quint64 id = 0;
    return ++id;
}

bool validStatus(int status)
{
    return status >= 0 && status < ZEVCustom::ItemStatusCount;
}

} // namespace

const QString* ZEVCustomObject::OwnValues::find(const QString& key) const
{
    for (const auto& entry : m_entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

void ZEVCustomObject::OwnValues::insert(const QString& key, const QString& value)
{
    for (auto& entry : m_entries)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    // Room for a font's four values and a colour or two at once.
    if (m_entries.empty())
        m_entries.reserve(6);
    m_entries.emplace_back(key, value);
}

bool ZEVCustomObject::OwnValues::remove(const QString& key)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->first == key) {
            m_entries.erase(it);
            return true;
        }
    return false;
}

ZEVCustomObject::ZEVCustomObject(QWidget* self, const QString& name, const QString& selector)
    : ZEVCustomObject(self, name, selector, StartHeld)
{
    cReleaseApply();
}

ZEVCustomObject::ZEVCustomObject(QWidget* self, const QString& name, const QString& selector, StartHeldTag)
    : ZEVCustomQssHelper(self, selector), m_id(nextWidgetId()), m_name(name), m_applyHeld(true)
{
    self->setAttribute(Qt::WA_Hover);
}

ZEVCustomObject::~ZEVCustomObject() = default;

void ZEVCustomObject::cReleaseApply()
{
    if (!m_applyHeld)
        return;
    m_applyHeld = false;
    apply();
}

void ZEVCustomObject::cSetClassName(const QString& name)
{
    m_className = name;
    m_described.reset();
    apply();
}

QString ZEVCustomObject::cClassName() const
{
    return m_className.isEmpty() ? QString::fromLatin1(cWidget()->metaObject()->className()) : m_className;
}

void ZEVCustomObject::cSetParentClassName(const QString& name)
{
    m_parentClassName = name;
    m_described.reset();
    apply();
}

void ZEVCustomObject::storeValue(const QString& key, const QString& value, int status, const QStringList& selectors,
                                 bool othersChanged)
{
    if (!validStatus(status))
        return;
    const QString full = selectors.isEmpty() ? key : selectors.join(QLatin1Char(',')) + QLatin1Char('|') + key;
    OwnValues& values = m_values[status];
    const QString* current = values.find(full);
    // The same value again changes nothing to apply or tell (an empty value
    // and no value differ: an empty background is drawn transparent).
    if (!othersChanged && current && *current == value && current->isNull() == value.isNull())
        return;
    values.insert(full, value);
    forgetFrameLooks();
    markDerivedStale(key);
    apply();
    cNotifyUpdateValue(key, value, status);
}

void ZEVCustomObject::markDerivedStale(const QString& key)
{
    for (const QString& fontKey : kFontKeys)
        m_fontStale = m_fontStale || key == fontKey;
    m_colourStale = m_colourStale || key == kFontColor;
}

void ZEVCustomObject::cSetBackgroundColor(const QString& color, int status, const QStringList& selectors)
{
    storeValue(QStringLiteral("BackgroundColor"), color, status, selectors);
}

void ZEVCustomObject::cSetBackgroundColor(const QColor& color, int status, const QStringList& selectors)
{
    cSetBackgroundColor(zev::colorToString(color), status, selectors);
}

void ZEVCustomObject::cSetBackgroundImage(const QString& path, int status, const QStringList& selectors)
{
    storeValue(QStringLiteral("BackgroundImage"), path, status, selectors);
}

void ZEVCustomObject::cSetBorderColor(const QString& color, int edge, int status, const QStringList& selectors)
{
    int removed = 0;
    if (edge == ZEVCustom::EdgeAll && validStatus(status))
        for (const QString& key : kEdgeColorKeys)
            removed += m_values[status].remove(key);
    storeValue(borderColorKey(edge), color, status, selectors, removed > 0);
}

void ZEVCustomObject::cSetBorderColor(const QColor& color, int edge, int status, const QStringList& selectors)
{
    cSetBorderColor(zev::colorToString(color), edge, status, selectors);
}

void ZEVCustomObject::cSetBorderWidth(int width, int edge, int status, const QStringList& selectors)
{
    int removed = 0;
    if (edge == ZEVCustom::EdgeAll && validStatus(status))
        for (const QString& key : kEdgeWidthKeys)
            removed += m_values[status].remove(key);
    storeValue(borderWidthKey(edge), QString::number(qMax(0, width)), status, selectors, removed > 0);
}

void ZEVCustomObject::cSetBorderRadius(int radius, int corner, int status, const QStringList& selectors)
{
    // Corners are drawn with one radius; a single corner sets that radius too.
    Q_UNUSED(corner)
    storeValue(QStringLiteral("BorderRadius"), QString::number(qMax(0, radius)), status, selectors);
}

void ZEVCustomObject::cSetFont(const QFont& font, int status, const QStringList& selectors)
{
    if (!validStatus(status))
        return;
    const QString prefix = selectors.isEmpty() ? QString() : selectors.join(QLatin1Char(',')) + QLatin1Char('|');
    int px = font.pixelSize();
    if (px <= 0)
        px = qRound(font.pointSizeF() * 96.0 / 72.0);
    const QString family = font.family();
    const QString size = QString::number(px);
    const QString values[4] = {family, size, QString::number(font.weight()),
                               font.italic() ? QStringLiteral("1") : QStringLiteral("0")};
    // The keys themselves when there is no sub-selector: no key built per value.
    for (int i = 0; i < 4; ++i)
        m_values[status].insert(prefix.isEmpty() ? kFontKeys[i] : prefix + kFontKeys[i], values[i]);
    forgetFrameLooks();
    m_fontStale = true;
    apply();
    cNotifyUpdateValue(kFontKeys[1], size, status);
    cNotifyUpdateValue(kFontKeys[0], family, status);
}

QFont ZEVCustomObject::cFont(int status, const QStringList& selectors) const
{
    if (!validStatus(status))
        return cWidget()->font();
    const QString prefix = selectors.isEmpty() ? QString() : selectors.join(QLatin1Char(',')) + QLatin1Char('|');
    return fontFrom(describedStyle(), cWidget()->font(), status, prefix);
}

QFont ZEVCustomObject::fontFrom(const zev::ResolvedStyle& described, QFont f, int status, const QString& prefix,
                                bool* any) const
{
    QString values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = valueIn(described, prefix.isEmpty() ? kFontKeys[i] : prefix + kFontKeys[i], status);
    const QString& family = values[0];
    if (!family.isEmpty())
        f.setFamily(family);
    const int px = values[1].isEmpty() ? 0 : values[1].toInt();
    if (px > 0)
        f.setPixelSize(px);
    const QString& weight = values[2];
    if (!weight.isEmpty())
        f.setWeight(qBound(0, weight.toInt(), 99));
    const QString& italic = values[3];
    if (!italic.isEmpty())
        f.setItalic(italic == QLatin1String("1"));
    if (any)
        *any = !family.isEmpty() || !values[1].isEmpty() || !weight.isEmpty() || !italic.isEmpty();
    return f;
}

void ZEVCustomObject::cSetFontColor(const QString& color, int status, const QStringList& selectors)
{
    storeValue(QStringLiteral("FontColor"), color, status, selectors);
}

void ZEVCustomObject::cSetFontColor(const QColor& color, int status, const QStringList& selectors)
{
    cSetFontColor(zev::colorToString(color), status, selectors);
}

void ZEVCustomObject::cSetFontSize(int pixelSize, int status, const QStringList& selectors)
{
    storeValue(QStringLiteral("FontSize"), QString::number(pixelSize), status, selectors);
}

void ZEVCustomObject::cSetFontFamily(const QString& family, int status, const QStringList& selectors)
{
    storeValue(QStringLiteral("FontFamily"), family, status, selectors);
}

void ZEVCustomObject::cSetAttributeValue(const QString& key, const QString& value, int status,
                                         const QStringList& selectors)
{
    storeValue(key, value, status, selectors);
}

QString ZEVCustomObject::cAttributeValue(const QString& key, int status, const QStringList& selectors) const
{
    if (!validStatus(status))
        return QString();
    const QString full = selectors.isEmpty() ? key : selectors.join(QLatin1Char(',')) + QLatin1Char('|') + key;
    return valueIn(describedStyle(), full, status);
}

QString ZEVCustomObject::valueIn(const zev::ResolvedStyle& described, const QString& full, int status) const
{
    // The status's own and described value, then the normal status's.
    for (int s = status;; s = 0) {
        if (const QString* own = m_values[s].find(full))
            return *own;
        auto v = described.values[s].constFind(full);
        if (v != described.values[s].constEnd())
            return *v;
        if (s == 0)
            return QString();
    }
}

const zev::ResolvedStyle& ZEVCustomObject::describedStyle() const
{
    // The meta-object changes while the widget's constructors run.
    const zev::StyleStore& store = zev::StyleStore::instance();
    const QMetaObject* meta = cWidget()->metaObject();
    const QString selector = cStyleSelector();
    if (!m_described || m_describedMeta != meta || m_describedGeneration != store.generation() ||
        m_describedSelector != selector) {
        m_described = store.resolved(meta, m_className, m_parentClassName, selector);
        m_describedMeta = meta;
        m_describedSelector = selector;
        m_describedGeneration = store.generation();
    }
    return *m_described;
}

void ZEVCustomObject::cNotifyUpdateValue(const QString&, const QString&, int) {}

bool ZEVCustomObject::cDrawContent(QPainter*, QStyleOption*)
{
    return false;
}

int ZEVCustomObject::cItemStatus(const QStyleOption* option)
{
    if (!option)
        return ZEVCustom::Normal;
    if (!(option->state & QStyle::State_Enabled))
        return ZEVCustom::Disabled;
    if (option->state & (QStyle::State_Sunken | QStyle::State_On | QStyle::State_Selected))
        return ZEVCustom::Pressed;
    if (option->state & QStyle::State_MouseOver)
        return ZEVCustom::Hover;
    return ZEVCustom::Normal;
}

struct ZEVCustomObject::FrameLook {
    QBrush background;
    qreal radius = 0;
    int widths[4] = {};
    QBrush edges[4];
    bool uniform = true;
    QString image;
};

void ZEVCustomObject::forgetFrameLooks()
{
    for (auto& look : m_frameLooks)
        look.reset();
}

const ZEVCustomObject::FrameLook& ZEVCustomObject::frameLook(int status) const
{
    const zev::ResolvedStyle& described = describedStyle();
    if (m_frameLooksFrom != m_described) {
        for (auto& look : m_frameLooks)
            look.reset();
        m_frameLooksFrom = m_described;
    }
    std::shared_ptr<const FrameLook>& cached = m_frameLooks[status];
    if (cached)
        return *cached;
    auto look = std::make_shared<FrameLook>();
    look->background = zev::parseBrush(valueIn(described, QStringLiteral("BackgroundColor"), status));
    look->radius = valueIn(described, QStringLiteral("BorderRadius"), status).toInt();
    QString colors[4];
    for (int e = 0; e < 4; ++e) {
        QString w = valueIn(described, kEdgeWidthKeys[e], status);
        if (w.isEmpty())
            w = valueIn(described, kBorderWidth, status);
        look->widths[e] = w.toInt();
        colors[e] = valueIn(described, kEdgeColorKeys[e], status);
        if (colors[e].isEmpty())
            colors[e] = valueIn(described, kBorderColor, status);
        if (e > 0 && (look->widths[e] != look->widths[0] || colors[e] != colors[0]))
            look->uniform = false;
    }
    for (int e = 0; e < 4; ++e)
        look->edges[e] = zev::parseBrush(colors[e]);
    look->image = valueIn(described, QStringLiteral("BackgroundImage"), status);
    cached = std::move(look);
    return *cached;
}

void ZEVCustomObject::cDrawFrame(QPainter* p, const QRect& rect, int status) const
{
    if (!validStatus(status))
        return; // no value in such a status
    const FrameLook& look = frameLook(status);
    const QBrush& bg = look.background;
    // A clear background over what is there leaves every pixel as it was.
    const bool clearBackground = bg.style() == Qt::NoBrush ||
                                 (bg.style() == Qt::SolidPattern && bg.color().alpha() == 0 &&
                                  p->compositionMode() == QPainter::CompositionMode_SourceOver);
    bool border = false;
    for (int e = 0; e < 4; ++e)
        border = border || (look.widths[e] > 0 && look.edges[e].style() != Qt::NoBrush);
    if (clearBackground && !border && look.image.isEmpty())
        return; // nothing to paint: most labels

    const qreal radius = look.radius;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, radius > 0);
    const QRectF r(rect);
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);
    if (bg.style() != Qt::NoBrush)
        p->fillPath(shape, bg);
    if (!look.image.isEmpty()) {
        const QPixmap pm = zev::loadPixmap(look.image, rect.size());
        if (!pm.isNull())
            p->drawPixmap(rect, pm);
    }
    if (look.uniform) {
        const QBrush& pen = look.edges[0];
        if (look.widths[0] > 0 && pen.style() != Qt::NoBrush) {
            // The ring between two outlines covers whole pixels, unlike a wide pen.
            const qreal w = look.widths[0];
            QPainterPath inner;
            inner.addRoundedRect(r.adjusted(w, w, -w, -w), qMax<qreal>(0, radius - w), qMax<qreal>(0, radius - w));
            p->fillPath(shape.subtracted(inner), pen);
        }
    } else {
        for (int e = 0; e < 4; ++e) {
            const QBrush& b = look.edges[e];
            const int width = look.widths[e];
            if (width <= 0 || b.style() == Qt::NoBrush)
                continue;
            QRect strip;
            switch (e) {
            case ZEVCustom::EdgeLeft: strip = QRect(rect.left(), rect.top(), width, rect.height()); break;
            case ZEVCustom::EdgeTop: strip = QRect(rect.left(), rect.top(), rect.width(), width); break;
            case ZEVCustom::EdgeRight: strip = QRect(rect.right() - width + 1, rect.top(), width, rect.height()); break;
            default: strip = QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width); break;
            }
            p->fillRect(strip, b);
        }
    }
    p->restore();
}

void ZEVCustomObject::cDrawWidget(int type, const QRect& rect, QStyleOption* option)
{
    QPainter p(cWidget());
    const int status = cItemStatus(option);
    cDrawFrame(&p, rect, status);
    if (cDrawContent(&p, option) || type != TypeButton)
        return;
    auto* button = qstyleoption_cast<QStyleOptionButton*>(option);
    if (!button)
        return;

    const QString iconPath = cAttributeValue(QStringLiteral("Icon"), status);
    const QIcon icon = iconPath.isEmpty() ? button->icon : QIcon(iconPath);
    const QSize iconSize = icon.isNull() ? QSize() : button->iconSize;
    const QString alignText = cAttributeValue(QStringLiteral("IconAlignment"), status);
    const Qt::Alignment align = alignText.isEmpty() ? Qt::AlignCenter : Qt::Alignment(alignText.toInt());
    const QFont font = cFont(status);
    QColor color = zev::parseColor(cAttributeValue(QStringLiteral("FontColor"), status));
    if (!color.isValid())
        color = cWidget()->palette().color(status == ZEVCustom::Disabled ? QPalette::Disabled : QPalette::Active,
                                           QPalette::ButtonText);
    const int spacing = (iconSize.isValid() && !button->text.isEmpty()) ? 6 : 0;
    const QFontMetrics fm(font);
    const int iconWidth = iconSize.isValid() ? iconSize.width() : 0;
    // The padding gives way before the text is cut: small fixed-size buttons
    // keep their whole word where it fits at all.
    const int needed = iconWidth + spacing + fm.horizontalAdvance(button->text);
    const int padding = qBound(0, (rect.width() - needed) / 2, 8);
    const QRect inner = rect.adjusted(padding, 0, -padding, 0);
    const int available = qMax(0, inner.width() - iconWidth - spacing);
    // elidedText cuts a text that fits exactly, so ask first.
    const QString text = fm.horizontalAdvance(button->text) <= available
                             ? button->text
                             : fm.elidedText(button->text, Qt::ElideRight, available);
    const int textWidth = fm.horizontalAdvance(text);

    int x = inner.left();
    if (!(align & Qt::AlignLeft))
        x = inner.left() + (inner.width() - iconWidth - spacing - textWidth) / 2;
    if (iconSize.isValid()) {
        const QIcon::Mode mode = status == ZEVCustom::Disabled ? QIcon::Disabled : QIcon::Normal;
        const QRect iconRect(x, rect.top() + (rect.height() - iconSize.height()) / 2, iconSize.width(), iconSize.height());
        icon.paint(&p, iconRect, Qt::AlignCenter, mode);
        x += iconSize.width() + spacing;
    }
    if (!text.isEmpty()) {
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRect(x, rect.top(), textWidth + 2, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

void ZEVCustomObject::cSetRendering(Rendering rendering)
{
    m_rendering = rendering;
    apply();
}

// The palette font colours derive from a widget's palette: the labels of a
// panel start from one palette and set the same colours, so the last few
// derivations are kept and shared. A palette's cache key changes with every
// change of it and is never given to another.
struct DerivedColours {
    qint64 from = 0;
    QString normal;
    QString disabled;
    QPalette palette;
};

QPalette ZEVCustomObject::fontColourPalette(const QPalette& from, const QString& normalText,
                                            const QString& disabledText)
{
    static DerivedColours recent[4];
    static int next = 0;
    const qint64 key = from.cacheKey();
    for (const DerivedColours& d : recent)
        if (d.from == key && d.normal == normalText && d.disabled == disabledText &&
            d.normal.isNull() == normalText.isNull() && d.disabled.isNull() == disabledText.isNull())
            return d.palette;
    const QColor normal = zev::parseColor(normalText);
    const QColor disabled = zev::parseColor(disabledText);
    QPalette pal = from;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        if (normal.isValid()) {
            pal.setColor(QPalette::Active, role, normal);
            pal.setColor(QPalette::Inactive, role, normal);
        }
        if (disabled.isValid())
            pal.setColor(QPalette::Disabled, role, disabled);
    }
    DerivedColours& slot = recent[next];
    next = (next + 1) % 4;
    slot.from = key;
    slot.normal = normalText;
    slot.disabled = disabledText;
    slot.palette = pal;
    return pal;
}

void ZEVCustomObject::applyFontColours()
{
    QWidget* w = cWidget();
    const zev::ResolvedStyle& described = describedStyle();
    const QString normal = valueIn(described, kFontColor, 0);
    const QString disabled = valueIn(described, kFontColor, ZEVCustom::Disabled);
    if (normal.isEmpty() && disabled.isEmpty())
        return;
    const QPalette& current = w->palette();
    const QPalette pal = fontColourPalette(current, normal, disabled);
    // The same colours again are no change: setting them would still
    // tell the widget and its children of a new palette.
    if (!(pal == current) || pal.resolve() != current.resolve())
        w->setPalette(pal);
}

void ZEVCustomObject::apply()
{
    if (m_applyHeld)
        return;
    QWidget* w = cWidget();
    // The font and the palette are derived again only when a value they read
    // changed, or the widget's own font or palette did (a parent's reached
    // it): deriving costs a dozen look-ups, and most applies change neither.
    const zev::ResolvedStyle& described = describedStyle();
    if (m_derivedFrom != m_described) {
        m_derivedFrom = m_described;
        m_fontStale = m_colourStale = true;
    }
    // Without any value, its own or described (most of a panel's widgets),
    // there is no font or colour to look up.
    const bool valued = hasAnyValue(described);
    if (m_fontStale || !(w->font() == m_fontAfter)) {
        if (valued) {
            bool hasFont = false;
            const QFont f = fontFrom(described, w->font(), 0, QString(), &hasFont);
            if (hasFont && f != w->font())
                w->setFont(f);
        }
        m_fontAfter = w->font();
        m_fontStale = false;
    }
    if (m_colourStale || w->palette().cacheKey() != m_paletteAfter) {
        if (valued)
            applyFontColours();
        m_paletteAfter = w->palette().cacheKey();
        m_colourStale = false;
    }
    if (m_rendering == StyleSheetRendering && w->testAttribute(Qt::WA_WState_Polished)) {
        // A style sheet the program set itself is left alone.
        if (w->styleSheet() == m_appliedSheet) {
            m_appliedSheet = buildStyleSheet();
            if (w->styleSheet() != m_appliedSheet)
                w->setStyleSheet(m_appliedSheet);
        }
    }
    w->update();
}

bool ZEVCustomObject::hasAnyValue(const zev::ResolvedStyle& described) const
{
    for (int s = 0; s < ZEVCustom::ItemStatusCount; ++s)
        if (!m_values[s].isEmpty() || !described.values[s].isEmpty())
            return true;
    return false;
}

QString ZEVCustomObject::buildStyleSheet() const
{
    // No value of its own and none described: no sheet, without asking for
    // each of the fourteen keys in every status.
    if (!hasAnyValue(describedStyle()))
        return QString();
    const zev::ResolvedStyle& described = describedStyle();
    const QString sel = QStringLiteral("*[zevId=\"%1\"]").arg(m_id);
    const QString pseudo[4] = {QString(), QStringLiteral(":hover"), m_pressedPseudo, QStringLiteral(":disabled")};
    QStringList subs{QString()};
    for (const OwnValues& table : m_values)
        for (const auto& entry : table.entries()) {
            const int bar = entry.first.indexOf(QLatin1Char('|'));
            if (bar > 0 && !subs.contains(entry.first.left(bar)))
                subs << entry.first.left(bar);
        }

    QString sheet;
    for (const QString& sub : subs) {
        const QStringList subList = sub.isEmpty() ? QStringList() : sub.split(QLatin1Char(','));
        for (int s = 0; s < 4; ++s) {
            auto value = [&](const QString& key) {
                const QString full = sub.isEmpty() ? key : sub + QLatin1Char('|') + key;
                if (const QString* own = m_values[s].find(full))
                    return *own;
                return described.values[s].value(full);
            };
            QStringList decl;
            const QString bg = value(QStringLiteral("BackgroundColor"));
            if (!bg.isNull())
                decl << QStringLiteral("background: %1").arg(bg.isEmpty() ? QStringLiteral("transparent") : bg);
            const QString image = value(QStringLiteral("BackgroundImage"));
            if (!image.isEmpty())
                decl << QStringLiteral("border-image: url(%1)").arg(image);
            const QString color = value(QStringLiteral("FontColor"));
            if (!color.isEmpty())
                decl << QStringLiteral("color: %1").arg(color);
            const QString radius = value(QStringLiteral("BorderRadius"));
            if (!radius.isEmpty())
                decl << QStringLiteral("border-radius: %1px").arg(radius.toInt());
            const char* edgeNames[] = {"left", "top", "right", "bottom"};
            const QString width = value(kBorderWidth);
            const QString bcolor = value(kBorderColor);
            if (!width.isEmpty() || !bcolor.isEmpty())
                decl << QStringLiteral("border-style: solid");
            if (!width.isEmpty())
                decl << QStringLiteral("border-width: %1px").arg(width.toInt());
            if (!bcolor.isEmpty())
                decl << QStringLiteral("border-color: %1").arg(bcolor);
            for (int e = 0; e < 4; ++e) {
                const QString ew = value(kEdgeWidthKeys[e]);
                if (!ew.isEmpty())
                    decl << QStringLiteral("border-%1-width: %2px").arg(QLatin1String(edgeNames[e])).arg(ew.toInt());
                const QString ec = value(kEdgeColorKeys[e]);
                if (!ec.isEmpty())
                    decl << QStringLiteral("border-%1-color: %2").arg(QLatin1String(edgeNames[e]), ec);
            }
            if (decl.isEmpty())
                continue;
            for (const QString& part : subList.isEmpty() ? QStringList{QString()} : subList)
                sheet += sel + part + pseudo[s] + QStringLiteral(" { ") + decl.join(QStringLiteral("; ")) +
                         QStringLiteral("; }\n");
        }
    }
    // The property the sheet selects by, set once there is a sheet: a
    // dynamic property costs every widget an event.
    if (!sheet.isEmpty() && !m_idSet) {
        cWidget()->setProperty("zevId", m_id);
        m_idSet = true;
    }
    return sheet;
}

void ZEVCustomObject::cUpdateStyle()
{
    apply();
    ZEVCustomQssHelper::cUpdateStyle();
    // Without a value there is nothing to tell, and no need to ask for each
    // key in every status (most rows and boxes of a panel).
    if (!hasAnyValue(describedStyle()))
        return;
    for (int s = 0; s < ZEVCustom::ItemStatusCount; ++s)
        for (const QString& key : kNotifiedKeys) {
            const QString v = cAttributeValue(key, s);
            if (!v.isEmpty() && (s == 0 || v != cAttributeValue(key, 0)))
                cNotifyUpdateValue(key, v, s);
        }
}

void ZEVCustomObject::cLanguageChange()
{
    ZEVCustomQssHelper::cLanguageChange();
    // A style sheet's unpolish gives the widget back the palette it had
    // when the sheet first styled it: the font colours of that moment, not
    // of now. apply() derives them again when the palette is not its own.
    apply();
}

void ZEVCustomObject::cOnPolish()
{
    ZEVCustomQssHelper::cOnPolish();
    // Polished now: a generated style sheet can be set without a second polish.
    QWidget* w = cWidget();
    if (m_rendering == StyleSheetRendering && w->styleSheet() == m_appliedSheet) {
        m_appliedSheet = buildStyleSheet();
        if (w->styleSheet() != m_appliedSheet)
            w->setStyleSheet(m_appliedSheet);
    }
}
