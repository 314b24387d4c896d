#pragma once
// Scheme names as the camera takes them: UTF-8 in a zero-filled 59-byte
// buffer, and "Untitled" for a scheme no save has named yet.
#include <QString>

namespace SchemeNames {

// Bytes of UTF-8 a name may have; the camera's buffer holds one more.
inline constexpr int kMaxBytes = 58;
inline const QString& Untitled()
{
    static const QString name = QStringLiteral("Untitled");
    return name;
}

// The characters a name may have: 1 to 58 of them, each a CJK unified
// ideograph (U+4E00..U+9FA5), an ASCII letter or digit, or _ . ! @ # ^ - = + ,
bool PassesRule(const QString& name);

} // namespace SchemeNames

// A scheme name in the camera's buffer, cut at a whole character.
struct SchemeNameBuffer {
    explicit SchemeNameBuffer(const QString& name);
    char bytes[SchemeNames::kMaxBytes + 1] = {};
};
