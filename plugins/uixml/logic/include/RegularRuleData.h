#pragma once
// A module's regular-expression filter rules and their two XML forms: the
// node value (what the panel writes to the camera's "AlgoRegExp") and the
// rule file the operator imports and exports. Headless: text and bytes only.
#include <QByteArray>
#include <QList>
#include <QString>

struct RegularRuleData
{
    QString strRuleName;
    QString strRule; // QRegExp syntax, case-sensitive

    bool operator==(const RegularRuleData& other) const
    {
        return strRuleName == other.strRuleName && strRule == other.strRule;
    }
};

namespace RegularRuleXml {

// The node-value form, as the XML DOM serialises it (one blank per level).
QString BuildNodeValue(const QList<RegularRuleData>& rules);
// False for text that is not well-formed XML and for rules holding a
// character no XML text can (U+0000, U+FFFE, U+FFFF, from references); a
// "Rule" without "Name" or "RegularExpression" gives no rule. Texts keep every
// character, blanks only included: what BuildNodeValue wrote reads the same.
bool ParseNodeValue(const QString& xml, QList<RegularRuleData>* rules);

// The rule file's text: the declaration, CR LF, then the rules without any
// whitespace; markup characters and carriage returns in names and
// expressions are escaped.
QString BuildRuleFileText(const QList<RegularRuleData>& rules);
// The file's bytes in GB2312 as declared; false (nothing in *bytes) when a
// character has no GB2312 form.
bool EncodeRuleFile(const QList<RegularRuleData>& rules, QByteArray* bytes);
// Replaces the file; false when the rules cannot be encoded (nothing
// written), the file cannot be opened, or the write or flush falls short.
bool WriteRuleFile(const QList<RegularRuleData>& rules, const QString& path);

// Decodes by the declaration. Every child element of the root is a
// candidate; one with a non-empty name and expression (blanks count) becomes
// a rule. False when the bytes are not XML or have no root, and as
// ParseNodeValue for a character no XML text can hold.
bool ParseRuleFile(const QByteArray& bytes, QList<RegularRuleData>* rules);
bool ReadRuleFile(const QString& path, QList<RegularRuleData>* rules);

} // namespace RegularRuleXml
