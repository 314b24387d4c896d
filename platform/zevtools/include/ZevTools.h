#pragma once
// Tools library: language, application identity, per-user folders, IPv4 and
// MAC helpers, text conversions into fixed byte buffers and a small
// arithmetic evaluator. Qt Core only; the file dialogs live in
// ZevToolsDialogs.h (target zevtools_dialogs) so that Core users stay light.
#include <QString>

namespace TQRInterface {

// --- Language and identity -------------------------------------------------

// "CH" or "ENG". Stored per user between runs; the first run follows the
// system locale. reload re-reads the stored choice instead of the cached one.
QString language(bool reload = false);
// Stores "ENG" or "CH"; any other text is refused (false).
bool setLanguage(const QString& language);

QString appName();
QString softwareVersion();
// The running program's version when it declares one, else softwareVersion().
QString curExeVersion();
// True when the build carries no maker branding (build option
// LOTQR_NEUTRAL_BRANDING; the environment variable of the same name, 0 or 1,
// overrides it at run time).
bool isNeutralVision();

// --- Folders (per user; XDG variables redirect them) ----------------------

// Logs, dumps, saved images and recordings live below this folder.
QString userDataPath();
// Local settings, the remembered logins and the remote-device list.
QString programDataPath();
// A name from outside (camera, file) reduced to one safe file name: path
// separators, characters that are not allowed in file names and control
// characters become '_', dots and spaces at either end go, and a name left
// empty becomes "_". The result never leaves the folder it is joined to.
QString safeFileName(const QString& name);

// --- Addresses ---------------------------------------------------------------

// A complete dotted IPv4 address that a host can use: four decimal octets
// without leading zeros, not 0.x.x.x, not multicast, reserved or broadcast.
bool CheckIpAble(const QString& address);
// A dotted IPv4 mask whose one bits are contiguous from the top.
bool CheckSubnetMask(const QString& mask);
// First octet in the most significant byte; 0 for a text that is no address.
quint32 strIP2IntIP(const QString& address);
QString numIP2StrIP(quint32 address);
// "XX-XX-XX-XX-XX-XX" from the low 16 bits of high and the 32 bits of low.
QString int2StringMacAddress(quint32 high, quint32 low);
// True when every bit of flag is set in mask (never for flag 0).
bool testFlag(unsigned int flag, unsigned int mask);

// --- Text conversions ----------------------------------------------------------
// codec names a QTextCodec ("UTF-8" at every caller); null or unknown means
// UTF-8. Texts are cut at whole characters, never inside one.

// The longest start of text whose encoding fits in bytes.
QString cutString(const QString& text, int bytes, const char* codec);
// Zero-fills buffer, then writes the encoded text cut to size - 1 bytes and a
// terminating zero; nothing is written past size bytes. Returns the bytes
// written before the zero, or -1 for a null buffer or a size under 1.
int string2Char(const QString& text, char* buffer, int size, const char* codec);
int string2Uchar(const QString& text, unsigned char* buffer, int size, const char* codec);
// The same in the local 8-bit encoding.
int string2UcharLocale(const QString& text, unsigned char* buffer, int size);
// Decode at most length bytes, stopping at the first zero byte; length -1
// reads up to the terminating zero. Null text or length below -1: empty.
QString char2QString(const char* text, int length, const char* codec);
QString uchar2QString(const unsigned char* text, int length, const char* codec);
QString uchar2QStringLocale(const unsigned char* text, int length);

// --- Arithmetic ----------------------------------------------------------------

// Evaluates decimal numbers with + - * /, unary signs and parentheses; spaces
// are skipped. *ok (when given) is false for an empty or malformed text, a
// division by zero or a result out of range; the value is then 0.
double Compute(const char* expression, bool* ok = nullptr);

} // namespace TQRInterface
