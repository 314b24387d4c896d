#pragma once
// Pop-up menus of what the scheme's tools publish: one sub-menu per module,
// one entry per published value, nested sub-menus for values with parts.
// Each entry carries an ACTION_DATA with the reference in three forms.
#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

class QMenu;

struct ACTION_DATA {
    QString refSecondName; // written with the second display texts
    QString refFirstName;  // written with the first display texts
    QString refName;       // written with the internal names
    QString pubNameType;   // "int", "string", "image", "float" or another word; empty for a module
};
Q_DECLARE_METATYPE(ACTION_DATA)

// Internal name -> display texts; an entry counts only with four texts or more.
using FeatureNameTable = QMap<QString, QStringList>;

// Clears menu and fills it from description["data"]. False without a menu
// or when "data" is no array or an empty one.
// firstNames: titles and entries use the first display texts.
// typed: references carry a type suffix and an index; anyIndex: "[*]" not "[0]".
bool FillModuleSubscribeMenu(const QString& styleSelector, const QJsonObject& description, QMenu* menu,
                             const FeatureNameTable& names, bool firstNames, bool typed, bool anyIndex);

// Adds the entries of object["SubObject"] below parent's references.
void FillSubObjectMenu(const QString& styleSelector, const QJsonObject& object, QMenu* menu,
                       const FeatureNameTable& names, const ACTION_DATA& parent, bool firstNames, bool typed,
                       bool anyIndex);

// The display text of the entry whose internal reference is `reference`,
// depth first: written with the first display texts (firstNames) or the
// second. Empty without a menu or a match.
QString FindSubscribeReferenceText(const QMenu* menu, const QString& reference, bool firstNames);

// The meta-type id of ACTION_DATA, registered on first use.
int ActionDataTypeId();
