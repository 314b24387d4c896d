#pragma once
// Pictures that lie about their size, as a camera could send them: a few
// hundred bytes whose header claims a picture of gigabytes.
#include <QByteArray>
#include <QSize>

namespace lotqr::test {

// The same JPEG bytes with the frame header (SOF0) claiming another size.
inline QByteArray JpegClaimingSize(QByteArray jpeg, const QSize& claimed)
{
    const int sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof >= 0 && claimed.isValid()) {
        jpeg[sof + 5] = char(claimed.height() >> 8);
        jpeg[sof + 6] = char(claimed.height());
        jpeg[sof + 7] = char(claimed.width() >> 8);
        jpeg[sof + 8] = char(claimed.width());
    }
    return jpeg;
}

} // namespace lotqr::test
