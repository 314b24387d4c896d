#pragma once
// Pictures as a hostile camera, file or host could send them: a few hundred
// bytes whose header claims a picture of gigabytes, a GIF whose logical
// screen dwarfs its frame, a JPEG of more scans than any encoder writes.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QtGlobal>

namespace lotqr::test {

// A small picture of `format` as Qt writes it; progressive: a JPEG in the
// common progression (ten scans in colour).
inline QByteArray EncodedPicture(const char* format, QSize size = QSize(40, 30), bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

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

// The JPEG with its last scan (marker, header and coded data) repeated
// `copies` more times: a decoder takes each repeat as a warning only and
// goes through every one, so the picture still decodes, ever more slowly.
inline QByteArray JpegWithLastScanRepeated(const QByteArray& jpeg, int copies)
{
    const int lastScan = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const int end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    if (lastScan <= 0 || end <= lastScan)
        return QByteArray();
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    return jpeg.left(end) + scan.repeated(copies) + jpeg.mid(end);
}

namespace hostile {

inline void PutBigEndian32(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

inline void PutLittleEndian(QByteArray& bytes, int at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

inline quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

} // namespace hostile

// A PNG whose header (with a valid checksum) claims another size.
inline QByteArray PngClaimingSize(QByteArray png, QSize claimed)
{
    hostile::PutBigEndian32(png, 16, quint32(claimed.width()));
    hostile::PutBigEndian32(png, 20, quint32(claimed.height()));
    hostile::PutBigEndian32(png, 29, hostile::Crc32(png.mid(12, 17)));
    return png;
}

// The PNG with a text chunk before its end that claims `length` bytes and
// holds a few: a decoder allocates the claim before it finds them missing.
inline QByteArray PngWithTextChunkClaiming(QByteArray png, quint32 length)
{
    const int end = png.lastIndexOf(QByteArray("IEND", 4)) - 4;
    if (end < 8)
        return QByteArray();
    QByteArray chunk(8, '\0');
    hostile::PutBigEndian32(chunk, 0, length);
    chunk.replace(4, 4, "tEXt");
    chunk += QByteArray("date:create\0" "2025", 16);
    QByteArray crc(4, '\0');
    hostile::PutBigEndian32(crc, 0, hostile::Crc32(chunk.mid(4)));
    png.insert(end, chunk + crc);
    return png;
}

inline QByteArray BmpClaimingSize(QByteArray bmp, QSize claimed)
{
    hostile::PutLittleEndian(bmp, 18, quint32(claimed.width()), 4);
    hostile::PutLittleEndian(bmp, 22, quint32(claimed.height()), 4);
    return bmp;
}

// A GIF of one 1 x 1 frame on a logical screen of the given size: Qt's reader
// fills the whole screen, so it decodes, into as much memory as the screen.
inline QByteArray GifOnScreen(QSize screen)
{
    QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00"
                   "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                   35);
    hostile::PutLittleEndian(gif, 6, quint32(screen.width()), 2);
    hostile::PutLittleEndian(gif, 8, quint32(screen.height()), 2);
    return gif;
}

} // namespace lotqr::test
