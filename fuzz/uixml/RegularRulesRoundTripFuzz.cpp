// A module's filter rules through both of their forms: what a reader takes,
// written back by its writer, reads as the same rules. The first byte picks
// the form: even, the node value the camera keeps; odd, the rule file (whose
// writer may refuse text its encoding cannot hold, and then writes nothing).
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "RegularRuleData.h"

namespace {

void Finding(const char* what, const QByteArray& written)
{
    std::fprintf(stderr, "filter rules: %s\nwritten: %s\n", what, written.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    QList<RegularRuleData> rules, again;
    if (data[0] % 2 == 0) {
        if (!RegularRuleXml::ParseNodeValue(QString::fromUtf8(input), &rules))
            return 0;
        const QString written = RegularRuleXml::BuildNodeValue(rules);
        if (!RegularRuleXml::ParseNodeValue(written, &again))
            Finding("the node value written was refused", written.toUtf8());
        if (again != rules)
            Finding("the node value written read differently", written.toUtf8());
        return 0;
    }
    if (!RegularRuleXml::ParseRuleFile(input, &rules))
        return 0;
    QByteArray written;
    if (!RegularRuleXml::EncodeRuleFile(rules, &written))
        return 0;
    if (!RegularRuleXml::ParseRuleFile(written, &again))
        Finding("the rule file written was refused", written);
    if (again != rules)
        Finding("the rule file written read differently", written);
    return 0;
}
