// The camera's display values as the live preview turns them into result
// shapes. The input is read as: image width and height (16 bits each), then
// items, each a kind byte, a module id byte and a key count byte, each key a
// name selector byte, a value count byte (signed: the camera's nValueNum),
// a stored value count byte and that many floats (32 bits), then a text of
// a length byte. The shapes are painted over a small picture, as saved
// result pictures are.
#include <QGuiApplication>
#include <cstdint>
#include <cstring>

#include "ResultOverlay.h"

namespace {

const char* const kKeyNames[] = {"CenterX", "CenterY", "Width",  "Height",  "Hight",    "Angle",       "Status",
                                 "StartX",  "StartY",  "EndX",   "EndY",    "Radius",   "Radius1",     "Radius2",
                                 "PositionX", "PositionY", "FontSize", "ContentTips", "Content", "NULL"};
const char* const kModuleNames[] = {"blobcount", "anglemeasure", "p2lmeasure", "baseimage", "ifmodule"};

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t Word() { return uint16_t(Byte() | Byte() << 8); }
    float Float()
    {
        uint32_t bits = uint32_t(Word()) | uint32_t(Word()) << 16;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    QString Text()
    {
        const int length = Byte();
        QByteArray bytes;
        for (int i = 0; i < length && !Empty(); ++i)
            bytes.append(char(Byte()));
        return QString::fromUtf8(bytes);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Shape records hold pixmaps and fonts: they need a GUI application.
    static int argc = 1;
    static char name[] = "result_overlay_fuzz";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: ending it drops Qt's font database without freeing
    // the fontconfig patterns it holds, which the leak check at exit reports.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    Q_UNUSED(offscreen);
    Q_UNUSED(app);
    Input in(data, size);
    ResultDrawContext context;
    context.imageWidth = in.Word();
    context.imageHeight = in.Word();
    context.maskShown = in.Byte() & 1;
    SOLUTION_RESULT result;
    result.nRunningResult = 1;
    while (!in.Empty() && result.vecModuleResult.size() < 64) {
        DISPLAY_ITEM item;
        item.nItemType = in.Byte() % 11;
        const int moduleId = in.Byte() % 8;
        const int keys = in.Byte() % 16;
        for (int k = 0; k < keys && !in.Empty(); ++k) {
            DISPLAY_FEATURE key;
            key.strName = QString::fromLatin1(kKeyNames[in.Byte() % (sizeof kKeyNames / sizeof *kKeyNames)]);
            key.strMapping = in.Byte() & 1 ? QStringLiteral("NULL") : QStringLiteral("mapped");
            key.result.nValueNum = int8_t(in.Byte());
            const int stored = in.Byte() % 32;
            for (int v = 0; v < stored; ++v) {
                RESULT_VALUE value;
                value.fFloatValue = in.Float();
                value.nIntValue = int(in.Byte());
                key.result.vecValues.append(value);
            }
            key.strValueEn = in.Text();
            key.listTextEn = QStringList{in.Text(), in.Text()};
            key.nPositionType = in.Byte() % 4;
            item.vecFeatures.append(key);
        }
        MODULE_RESULT module;
        module.nModuleID = moduleId;
        module.strModuleName = QString::fromLatin1(kModuleNames[moduleId % 5]);
        module.nResultStatus = moduleId & 1;
        module.vecDisplayItem = {item};
        result.vecModuleResult.append(module);
    }
    // The whole scheme with its badge, every module drawn.
    ResultSelection selection;
    selection.currentModule = -2;
    ResultOverlayBuilder builder(context, selection, [](int id) {
        TqLoControlInterface::Module module;
        module.id = id;
        module.resultDrawEnable = 1;
        return module;
    });
    const ResultOverlay overlay = builder.Build(result);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ShapeImagePainter::Paint(picture, overlay.layer);
    return 0;
}
