// Text conversions between QString and fixed byte buffers. A text that does
// not fit is cut before the first character whose bytes would not fit, so a
// buffer never ends inside a multibyte character.
#include "ZevTools.h"

#include <QTextCodec>
#include <QTextEncoder>
#include <cstring>

namespace TQRInterface {
namespace {

QTextCodec* CodecFor(const char* name)
{
    // Looked up once: finding a codec by name costs more than converting a
    // camera's name with it, and most texts ask for this one.
    static QTextCodec* const utf8 = QTextCodec::codecForName("UTF-8");
    if (name && std::strcmp(name, "UTF-8") != 0)
        if (QTextCodec* codec = QTextCodec::codecForName(name))
            return codec;
    return utf8;
}

// The longest start of a text whose encoding fits a byte limit.
struct Fitting {
    int chars = 0;    // UTF-16 units of the text taken
    QByteArray bytes; // their encoding
};

Fitting EncodeFitting(const QString& text, int maxBytes, QTextCodec* codec)
{
    if (maxBytes <= 0)
        return Fitting();
    QTextEncoder whole(codec, QTextCodec::IgnoreHeader);
    QByteArray encoded = whole.fromUnicode(text);
    if (encoded.size() <= maxBytes)
        return {text.size(), encoded};

    // Too long: add whole characters (a surrogate pair is one) while they fit.
    QTextEncoder encoder(codec, QTextCodec::IgnoreHeader);
    Fitting fitting;
    while (fitting.chars < text.size()) {
        const int i = fitting.chars;
        const int width =
            (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const QByteArray piece = encoder.fromUnicode(text.constData() + i, width);
        if (fitting.bytes.size() + piece.size() > maxBytes)
            break;
        fitting.bytes += piece;
        fitting.chars += width;
    }
    return fitting;
}

int WriteBuffer(const QString& text, char* buffer, int size, QTextCodec* codec)
{
    if (!buffer || size < 1)
        return -1;
    std::memset(buffer, 0, static_cast<size_t>(size));
    const QByteArray encoded = EncodeFitting(text, size - 1, codec).bytes;
    std::memcpy(buffer, encoded.constData(), static_cast<size_t>(encoded.size()));
    return encoded.size();
}

QString Decode(const char* text, int length, QTextCodec* codec)
{
    if (!text || length < -1)
        return QString();
    const int size = length == -1 ? static_cast<int>(std::strlen(text))
                                  : static_cast<int>(strnlen(text, static_cast<size_t>(length)));
    return codec->toUnicode(text, size);
}

} // namespace

QString cutString(const QString& text, int bytes, const char* codec)
{
    return text.left(EncodeFitting(text, bytes, CodecFor(codec)).chars);
}

int string2Char(const QString& text, char* buffer, int size, const char* codec)
{
    return WriteBuffer(text, buffer, size, CodecFor(codec));
}

int string2Uchar(const QString& text, unsigned char* buffer, int size, const char* codec)
{
    return WriteBuffer(text, reinterpret_cast<char*>(buffer), size, CodecFor(codec));
}

int string2UcharLocale(const QString& text, unsigned char* buffer, int size)
{
    return WriteBuffer(text, reinterpret_cast<char*>(buffer), size, QTextCodec::codecForLocale());
}

QString char2QString(const char* text, int length, const char* codec)
{
    return Decode(text, length, CodecFor(codec));
}

QString uchar2QString(const unsigned char* text, int length, const char* codec)
{
    return Decode(reinterpret_cast<const char*>(text), length, CodecFor(codec));
}

QString uchar2QStringLocale(const unsigned char* text, int length)
{
    return Decode(reinterpret_cast<const char*>(text), length, QTextCodec::codecForLocale());
}

} // namespace TQRInterface
