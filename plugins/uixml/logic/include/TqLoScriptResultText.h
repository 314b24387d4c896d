#pragma once
// A script tool's run values as the camera reports them: "name$value" pairs
// joined by "$$". No widgets, so the fuzz target reads it too.
#include <QMap>
#include <QString>

// Empty parts and pieces are dropped; a part needs a name and a value (more
// pieces are ignored); a later pair of a name wins.
QMap<QString, QString> ParseScriptResultText(const QString& text);
