#include "SchemeNames.h"

#include <QRegExpValidator>

#include "TqLoLabelEdit.h"
#include "ZevTools.h"

bool SchemeNames::PassesRule(const QString& name)
{
    QRegExpValidator validator(QRegExp(TqLoLabelEdit::NamePattern(), Qt::CaseSensitive, QRegExp::RegExp));
    QString text = name;
    int position = 0;
    return validator.validate(text, position) != QValidator::Invalid;
}

SchemeNameBuffer::SchemeNameBuffer(const QString& name)
{
    TQRInterface::string2Char(name, bytes, sizeof bytes, "UTF-8");
}
