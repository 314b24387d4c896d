#pragma once
#include <QByteArray>
#include <map>
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::test {

// Points HOME and the XDG folders at a fresh temp folder for the object's
// life, so code that uses per-user paths never touches the real home.
class XdgRedirect {
public:
    XdgRedirect();
    ~XdgRedirect();
    XdgRedirect(const XdgRedirect&) = delete;
    XdgRedirect& operator=(const XdgRedirect&) = delete;

    const QString& root() const { return m_dir.path(); }
    QString configHome() const;
    QString dataHome() const;

private:
    TempDir m_dir;
    std::map<QByteArray, QByteArray> m_saved; // variable -> old value ("" if unset)
    std::map<QByteArray, bool> m_wasSet;
};

} // namespace lotqr::test
