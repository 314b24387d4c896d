#pragma once
// The control object's documents that the camera keeps as device files: the
// module list, the ability list, the editors' lists and the feature
// translations. Each reader takes the file's bytes as the camera sent them
// and gives false for a document it cannot use.
#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "TqLoControlInterface.h"

namespace TqLoDeviceDocuments {

// How the algorithm-private document of an edited module looks.
struct EditForm {
    const char* moduleName;
    const char* modeKey;
    const char* listKey;
    const char* displayName;
    const char* command;
    bool withRanges; // rows carry the data type and range columns too
};
// The form of the module's document; null for a module without one.
const EditForm* EditFormOf(const QString& moduleName);
// Column order of an edit row; rows without ranges stop after kTextColumns.
constexpr const char* kRowKeys[] = {"ShowValue_CN", "ShowValue_EN", "ParamValue", "DataType", "LowRange", "HighRange"};
constexpr int kTextColumns = 3;

// A non-empty JSON object (the combination judgement's list is kept as such).
bool ReadObjectDocument(const QByteArray& text, QJsonObject* object);
// The device's list files: an object whose "data" is a non-empty array.
bool ReadListDocument(const QByteArray& text, QJsonObject* root);
// "ModuleList": the modules with their sub-modules; `drawEnable` overrides
// the camera's result-drawing flag of the modules it names.
bool ReadModuleList(const QByteArray& text, const QMap<int, bool>& drawEnable,
                    QList<TqLoControlInterface::Module>* modules);
// "DeviceAbiList": the modules the camera can add.
bool ReadAbilityList(const QByteArray& text, QList<TqLoControlInterface::ModuleAbility>* abilities);
// The algorithm-private document of a logic, logic-judge or condition-judge
// module: its mode and its rows (one column per row key); rows are appended.
bool ReadOperatorEditList(const QByteArray& text, const QString& moduleName, int* mode, QVector<QStringList>* rows);
// The format module's algorithm-private document. A "SubParamList" or an
// "Array" that holds no object is refused (the reason logged): it would be
// written back as an empty list, which this reader refuses. Elements that
// are no object are left out, with a log line.
bool ReadFormatEditList(const QByteArray& text, TqLoControlInterface::FormatEditList* list);
// The format module's document for `list`, as compact JSON; what
// ReadFormatEditList reads from it is the list again. False (the reason
// logged) for a list it could not read back: one without parameters, or
// with an array parameter without items.
bool WriteFormatEditList(const TqLoControlInterface::FormatEditList& list, int moduleId, QByteArray* document);
// Whether two format lists hold the same entries under the same indices.
bool SameFormatEditList(const TqLoControlInterface::FormatEditList& a, const TqLoControlInterface::FormatEditList& b);
// "Translate": each feature's name to its display names and descriptions
// (English, Chinese, English, Chinese); entries are added to `out`.
bool ReadFeatureTranslate(const QByteArray& text, QMap<QString, QStringList>* out);

} // namespace TqLoDeviceDocuments
