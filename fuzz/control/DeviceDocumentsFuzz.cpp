// The control object's own documents that the camera keeps as device files.
// The first byte picks the reader: 0 the module list, 1 the ability list,
// 2-4 the algorithm-private document of a logic, logic-judge and
// condition-judge module, 5 the format module's, 6 the feature translations;
// the rest of the input is the file.
#include <QByteArray>
#include <cstdint>

#include "TqLoDeviceDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray text(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    namespace documents = TqLoDeviceDocuments;
    switch (data[0] % 7) {
    case 0: {
        QList<TqLoControlInterface::Module> modules;
        documents::ReadModuleList(text, {{1, true}, {2, false}}, &modules);
        break;
    }
    case 1: {
        QList<TqLoControlInterface::ModuleAbility> abilities;
        documents::ReadAbilityList(text, &abilities);
        break;
    }
    case 2:
    case 3:
    case 4: {
        const char* const modules[] = {"logic", "logicjudge", "conditionjudge"};
        int mode = 0;
        QVector<QStringList> rows;
        documents::ReadOperatorEditList(text, QString::fromLatin1(modules[data[0] % 7 - 2]), &mode, &rows);
        break;
    }
    case 5: {
        TqLoControlInterface::FormatEditList list;
        documents::ReadFormatEditList(text, &list);
        break;
    }
    default: {
        QMap<QString, QStringList> translations;
        documents::ReadFeatureTranslate(text, &translations);
        break;
    }
    }
    return 0;
}
