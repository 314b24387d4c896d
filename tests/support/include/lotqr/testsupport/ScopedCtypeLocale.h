#pragma once
// Sets the process's character type locale for as long as it lives, so a
// test can show what the C locale's coders, which know nothing beyond ASCII,
// do to non-ASCII text.
#include <clocale>
#include <string>

namespace lotqr::test {

class ScopedCtypeLocale {
public:
    explicit ScopedCtypeLocale(const char* name) : m_previous(std::setlocale(LC_CTYPE, nullptr))
    {
        m_set = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~ScopedCtypeLocale() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
    ScopedCtypeLocale(const ScopedCtypeLocale&) = delete;
    ScopedCtypeLocale& operator=(const ScopedCtypeLocale&) = delete;

    bool set() const { return m_set; }

private:
    std::string m_previous;
    bool m_set = false;
};

} // namespace lotqr::test
