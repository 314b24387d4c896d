#pragma once
// The library's own texts in Chinese. Installed while the language is 0,
// so installing and removing it makes Qt send QEvent::LanguageChange.
#include <QTranslator>

namespace zev {

class LibraryTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace zev
