// The subscription source a camera sends (what each module publishes), read as
// the control object reads it and laid out as the subscription menus are:
// with either display texts, with and without types, indices or "[*]".
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QApplication>
#include <QJsonObject>
#include <QMenu>

#include "CameraJson.h"
#include "SubscribeMenu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > size_t(INT32_MAX))
        return 0;
    static std::unique_ptr<QApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "module_data_fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }();
    const uint8_t flags = data[0];
    const QJsonDocument document = ReadCameraJson(QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)));
    if (!document.isObject())
        return 0;
    const FeatureNameTable names = {{QStringLiteral("BlobCount"), {"Count", "数量", "Count", "数量"}},
                                    {QStringLiteral("ModuleStatus"), {"Status", "状态"}}};
    QMenu menu;
    FillModuleSubscribeMenu(QStringLiteral("LO_Menu_Black"), document.object(), &menu, names, flags & 1, flags & 2,
                            flags & 4);
    FindSubscribeReferenceText(&menu, QStringLiteral("1 blobcount.BlobCount"), flags & 8);
    return 0;
}
