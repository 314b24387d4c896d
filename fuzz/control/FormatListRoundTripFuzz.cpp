// The format module's list through its reader and writer: what the reader
// takes from a document, written back, reads as the same list. A list that
// reads differently, or that the writer refuses, is a finding.
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "TqLoDeviceDocuments.h"

namespace {

void Finding(const char* what, const QByteArray& written)
{
    std::fprintf(stderr, "format list: %s\nwritten: %s\n", what, written.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TqLoControlInterface::FormatEditList read;
    if (!TqLoDeviceDocuments::ReadFormatEditList(QByteArray(reinterpret_cast<const char*>(data), int(size)), &read))
        return 0;
    QByteArray written;
    if (!TqLoDeviceDocuments::WriteFormatEditList(read, 1, &written))
        Finding("a list read could not be written", written);
    TqLoControlInterface::FormatEditList again;
    if (!TqLoDeviceDocuments::ReadFormatEditList(written, &again))
        Finding("what was written was refused", written);
    if (!TqLoDeviceDocuments::SameFormatEditList(read, again))
        Finding("what was written read differently", written);
    return 0;
}
