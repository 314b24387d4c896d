// The one-pass camera JSON reader against the repeated-name guard with Qt's
// reader on the same text: any difference in what they accept, or in a string
// they both read, is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QJsonArray>
#include <QJsonObject>

#include "CameraJson.h"
#include "CameraJsonReader.h"

namespace {

[[noreturn]] void Disagree(const char* what)
{
    std::fprintf(stderr, "camera JSON readers disagree: %s\n", what);
    std::abort();
}

// The strings and member names of both documents, walked side by side.
void Compare(const QJsonValue& qt, const CameraJsonReader::Value& value, int depth)
{
    if (value.IsUndefined() || qt.isObject() != value.IsObject() || qt.isArray() != value.IsArray() ||
        qt.isString() != value.IsString())
        Disagree("kind of a value");
    if (qt.isString() && qt.toString() != value.ToString())
        Disagree("text of a string");
    if (depth > 64)
        return;
    if (qt.isObject()) {
        const QJsonObject object = qt.toObject();
        int count = 0;
        const auto members = value.Elements();
        for (auto it = members.begin(); it != members.end(); ++it, ++count) {
            const QString name = it.Name().ToString();
            if (!object.contains(name))
                Disagree("a member name");
            Compare(object.value(name), *it, depth + 1);
        }
        if (count != object.size())
            Disagree("number of members");
    } else if (qt.isArray()) {
        const QJsonArray array = qt.toArray();
        int count = 0;
        for (const CameraJsonReader::Value& element : value.Elements()) {
            if (count >= array.size())
                Disagree("number of elements");
            Compare(array.at(count++), element, depth + 1);
        }
        if (count != array.size())
            Disagree("number of elements");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(INT32_MAX))
        return 0;
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    const QJsonDocument qt = ReadCameraJson(text);
    static CameraJsonReader reader;
    const bool read = reader.Read(text.constData(), size_t(text.size()));
    if (read != !qt.isNull())
        Disagree(read ? "only the one-pass reader accepts" : "only the guard and Qt's reader accept");
    if (read)
        Compare(qt.isObject() ? QJsonValue(qt.object()) : QJsonValue(qt.array()), reader.Root(), 0);
    return 0;
}
