#include "SubscribeMenu.h"

#include <QAction>
#include <QJsonArray>

#include <QMenu>

namespace {

constexpr int kTextsOfAnEntry = 4;

struct DisplayTexts {
    QString first;
    QString second;
};

DisplayTexts DisplayOf(const FeatureNameTable& names, const QString& name)
{
    const auto entry = names.constFind(name);
    if (entry == names.constEnd() || entry->size() < kTextsOfAnEntry)
        return {name, name};
    return {entry->at(0), entry->at(1)};
}

QString TypeSuffix(const QString& type)
{
    if (type == QLatin1String("int"))
        return QStringLiteral("(%0d)");
    if (type == QLatin1String("string") || type == QLatin1String("image"))
        return QStringLiteral("(%s)");
    if (type == QLatin1String("float"))
        return QStringLiteral("(%1.3f)");
    return QString();
}

// One pass, so a "%n" inside a name or suffix stays as it is.
QString Reference(const QString& parent, const QString& text, const QString& suffix, bool typed, bool anyIndex)
{
    if (!typed)
        return QStringLiteral("%1.%2").arg(parent, text);
    return (anyIndex ? QStringLiteral("<%1.%2%3>[*]") : QStringLiteral("<%1.%2%3>[0]")).arg(parent, text, suffix);
}

QMenu* SubMenu(const QString& styleSelector, const QString& title, QMenu* parent)
{
    // The widget library has no menu class; the selector names the menu
    // for the style sheets instead.
    auto* menu = new QMenu(parent);
    menu->setObjectName(styleSelector);
    menu->setTitle(title);
    return menu;
}

} // namespace

QString FindSubscribeReferenceText(const QMenu* menu, const QString& reference, bool firstNames)
{
    if (!menu)
        return QString();
    for (QAction* action : menu->actions()) {
        if (action->data().canConvert<ACTION_DATA>()) {
            const ACTION_DATA data = action->data().value<ACTION_DATA>();
            if (data.refName == reference)
                return firstNames ? data.refFirstName : data.refSecondName;
        }
        const QString found = FindSubscribeReferenceText(action->menu(), reference, firstNames);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

int ActionDataTypeId()
{
    static const int id = qRegisterMetaType<ACTION_DATA>("ACTION_DATA");
    return id;
}

bool FillModuleSubscribeMenu(const QString& styleSelector, const QJsonObject& description, QMenu* menu,
                             const FeatureNameTable& names, bool firstNames, bool typed, bool anyIndex)
{
    if (!menu)
        return false;
    menu->clear();
    const QJsonValue data = description.value(QStringLiteral("data"));
    if (!data.isArray() || data.toArray().isEmpty())
        return false;
    for (const QJsonValue& element : data.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject module = element.toObject();
        const QString id = QString::number(module.value(QStringLiteral("ModuleID")).toInt(0));
        const QString name = module.value(QStringLiteral("ModuleName")).toString();
        const DisplayTexts display = DisplayOf(names, name);
        ACTION_DATA record;
        record.refSecondName = id + QLatin1Char(' ') + display.second;
        record.refFirstName = id + QLatin1Char(' ') + display.first;
        record.refName = id + QLatin1Char(' ') + name;
        QMenu* sub = SubMenu(styleSelector, firstNames ? record.refFirstName : record.refSecondName, menu);
        FillSubObjectMenu(styleSelector, module, sub, names, record, firstNames, typed, anyIndex);
        menu->addMenu(sub);
    }
    return true;
}

void FillSubObjectMenu(const QString& styleSelector, const QJsonObject& object, QMenu* menu,
                       const FeatureNameTable& names, const ACTION_DATA& parent, bool firstNames, bool typed,
                       bool anyIndex)
{
    const QJsonValue children = object.value(QStringLiteral("SubObject"));
    if (!menu || !children.isArray())
        return;
    for (const QJsonValue& element : children.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject value = element.toObject();
        const QString name = value.value(QStringLiteral("PubName")).toString();
        const QString type = value.value(QStringLiteral("PubNameType")).toString();
        const DisplayTexts display = DisplayOf(names, name);
        const QString entry = firstNames ? display.first : display.second;

        if (value.value(QStringLiteral("SubObject")).isArray()) {
            ACTION_DATA record;
            record.refSecondName = parent.refSecondName + QLatin1Char('.') + display.second;
            record.refFirstName = parent.refFirstName + QLatin1Char('.') + display.first;
            record.refName = parent.refName + QLatin1Char('.') + name;
            QMenu* sub = SubMenu(styleSelector, entry, menu);
            FillSubObjectMenu(styleSelector, value, sub, names, record, firstNames, typed, false);
            menu->addMenu(sub);
            continue;
        }
        const QString suffix = TypeSuffix(type);
        ACTION_DATA record;
        record.refSecondName = Reference(parent.refSecondName, display.second, suffix, typed, anyIndex);
        record.refFirstName = Reference(parent.refFirstName, display.first, suffix, typed, anyIndex);
        record.refName = Reference(parent.refName, name, suffix, typed, anyIndex);
        record.pubNameType = type;
        QAction* action = menu->addAction(entry);
        ActionDataTypeId();
        action->setData(QVariant::fromValue(record));
    }
}
