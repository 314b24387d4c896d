#include "RegularRuleData.h"

#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QXmlInputSource>
#include <QXmlSimpleReader>
#include <QtGlobal>

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {

const char kRuleXmlRulesTag[] = "Rules";
const char kRuleXmlRuleTag[] = "Rule";
const char kRuleXmlNameTag[] = "Name";
const char kRuleXmlExpressionTag[] = "RegularExpression";
const char kRuleXmlFileEncoding[] = "GB2312";

QString EscapeRuleMarkup(QString text)
{
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    // A reader takes a carriage return written as it is for a line feed.
    text.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return text;
}

// Reads rule XML into `doc` with every character of its texts: Qt's default
// reader drops a text of blanks only, so a rule named " " came back nameless.
// (Qt 5.15 marks the reader deprecated; the stream reader drops such texts too.)
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
bool ReadRuleDocument(QXmlInputSource* source, QDomDocument* doc)
{
    QXmlSimpleReader reader;
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), true);
    // As QDomDocument::setContent without namespace processing.
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    return doc->setContent(source, &reader);
}

bool ReadRuleDocument(const QString& text, QDomDocument* doc)
{
    QXmlInputSource source;
    source.setData(text);
    return ReadRuleDocument(&source, doc);
}

bool ReadRuleDocument(const QByteArray& bytes, QDomDocument* doc)
{
    QXmlInputSource source;
    source.setData(bytes); // decoded by its declaration
    return ReadRuleDocument(&source, doc);
}
QT_WARNING_POP

// Characters a reference may give that no XML text can hold: written back,
// the rules would no longer read.
bool WritableRuleText(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() == 0 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            return false;
    return true;
}

// The rules read are refused whole when one holds such a character.
bool AllRulesWritable(QList<RegularRuleData>* rules)
{
    for (const RegularRuleData& rule : *rules) {
        if (!WritableRuleText(rule.strRuleName) || !WritableRuleText(rule.strRule)) {
            qCritical("A rule holds a character no rule XML can hold: the rules are refused.");
            rules->clear();
            return false;
        }
    }
    return true;
}

// Strict GB2312 (EUC-CN) through the C library: Qt's codec of that name is a
// superset and would write bytes the declared encoding does not have.
bool RuleTextToGb2312(const QByteArray& utf8, QByteArray* out)
{
    iconv_t cd = iconv_open(kRuleXmlFileEncoding, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::vector<char> buffer(size_t(utf8.size()) * 2 + 16);
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == size_t(-1) || inLeft != 0)
        return false;
    *out = QByteArray(buffer.data(), int(buffer.size() - outLeft));
    return true;
}

} // namespace

namespace RegularRuleXml {

QString BuildNodeValue(const QList<RegularRuleData>& rules)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version = \"1.0\" encoding = \"GB2312\"")));
    QDomElement root = doc.createElement(QLatin1String(kRuleXmlRulesTag));
    doc.appendChild(root);
    // Keeps "Rules" from becoming an empty-element tag.
    root.appendChild(doc.createTextNode(QString()));
    for (const RegularRuleData& rule : rules) {
        QDomElement element = doc.createElement(QLatin1String(kRuleXmlRuleTag));
        QDomElement name = doc.createElement(QLatin1String(kRuleXmlNameTag));
        name.appendChild(doc.createTextNode(rule.strRuleName));
        QDomElement expression = doc.createElement(QLatin1String(kRuleXmlExpressionTag));
        expression.appendChild(doc.createTextNode(rule.strRule));
        element.appendChild(name);
        element.appendChild(expression);
        root.appendChild(element);
    }
    return doc.toString(1);
}

bool ParseNodeValue(const QString& xml, QList<RegularRuleData>* rules)
{
    rules->clear();
    QDomDocument doc;
    if (!ReadRuleDocument(xml, &doc))
        return false;
    for (QDomElement rule = doc.documentElement().firstChildElement(QLatin1String(kRuleXmlRuleTag)); !rule.isNull();
         rule = rule.nextSiblingElement(QLatin1String(kRuleXmlRuleTag))) {
        const QDomElement name = rule.firstChildElement(QLatin1String(kRuleXmlNameTag));
        const QDomElement expression = rule.firstChildElement(QLatin1String(kRuleXmlExpressionTag));
        if (name.isNull() || expression.isNull())
            continue;
        rules->append({name.text(), expression.text()});
    }
    return AllRulesWritable(rules);
}

QString BuildRuleFileText(const QList<RegularRuleData>& rules)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Rules>");
    for (const RegularRuleData& rule : rules)
        text += QStringLiteral("<Rule><Name>%1</Name><RegularExpression>%2</RegularExpression></Rule>")
                    .arg(EscapeRuleMarkup(rule.strRuleName), EscapeRuleMarkup(rule.strRule));
    text += QStringLiteral("</Rules>");
    return text;
}

bool EncodeRuleFile(const QList<RegularRuleData>& rules, QByteArray* bytes)
{
    const QString text = BuildRuleFileText(rules);
    const QByteArray utf8 = text.toUtf8();
    // A lone surrogate has no UTF-8 form: it would be written as another character.
    if (QString::fromUtf8(utf8) != text)
        return false;
    return RuleTextToGb2312(utf8, bytes);
}

bool WriteRuleFile(const QList<RegularRuleData>& rules, const QString& path)
{
    QByteArray bytes;
    if (!EncodeRuleFile(rules, &bytes)) {
        qCritical("A rule has characters the rule file's encoding cannot hold.");
        return false;
    }
    // The earlier rule file stays until the new one is whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCritical("Open regular expression rule file Failed.");
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        qCritical("Writing the regular expression rule file failed.");
        return false;
    }
    return true;
}

bool ParseRuleFile(const QByteArray& bytes, QList<RegularRuleData>* rules)
{
    rules->clear();
    QDomDocument doc;
    if (!ReadRuleDocument(bytes, &doc))
        return false;
    const QDomElement root = doc.documentElement();
    if (root.isNull())
        return false;
    for (QDomElement candidate = root.firstChildElement(); !candidate.isNull();
         candidate = candidate.nextSiblingElement()) {
        RegularRuleData rule;
        for (QDomElement field = candidate.firstChildElement(); !field.isNull(); field = field.nextSiblingElement()) {
            if (field.tagName() == QLatin1String(kRuleXmlNameTag))
                rule.strRuleName = field.text();
            else if (field.tagName() == QLatin1String(kRuleXmlExpressionTag))
                rule.strRule = field.text();
        }
        if (!rule.strRuleName.isEmpty() && !rule.strRule.isEmpty())
            rules->append(rule);
    }
    return AllRulesWritable(rules);
}

bool ReadRuleFile(const QString& path, QList<RegularRuleData>* rules)
{
    rules->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !ParseRuleFile(file.readAll(), rules)) {
        qCritical("ImportRuleFile failed.");
        return false;
    }
    return true;
}

} // namespace RegularRuleXml
