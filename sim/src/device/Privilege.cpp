#include "device/Privilege.h"

#include <QCryptographicHash>

#include <algorithm>

#include "protocol/Bootstrap.h"

namespace camsim {

std::string md5Hex(const std::string& text)
{
    QByteArray d = QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5);
    return d.toHex().toStdString();
}

bool sameSecret(const std::string& a, const std::string& b)
{
    unsigned diff = unsigned(a.size() ^ b.size());
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        diff |= unsigned(uint8_t(a[i]) ^ uint8_t(b[i]));
    return diff == 0;
}

Privilege::Privilege(std::string userName, std::string passwordDigest)
    : m_user(std::move(userName)), m_digest(std::move(passwordDigest))
{
}

namespace {
constexpr size_t kRevokedKept = 8;
}

bool Privilege::isController(const Controller& c, const Requester& who)
{
    if (who.ip != c.ip)
        return false;
    switch (who.channel) {
    case Requester::Control: return who.port == c.port;
    case Requester::SecondControl: return c.secondPort != 0 && who.port == c.secondPort;
    case Requester::FileChannel: return false;
    }
    return false;
}

bool Privilege::ownsLocked(const Requester& who) const
{
    if (!m_held)
        return false;
    if (who.channel == Requester::FileChannel)
        return who.session == m_grants && who.ip == m_holder.ip;
    return isController(m_holder, who);
}

void Privilege::dropLocked()
{
    m_held = false;
    m_holder = Controller();
}

Privilege::Grant Privilege::request(const Requester& who, const std::string& user, const std::string& digest)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool holder = ownsLocked(who);
    if (m_held && !holder)
        return Grant::HeldByOther;
    // Clients may leave the user name empty; a name given must be the camera's.
    if ((!user.empty() && user != m_user) || !sameSecret(digest, m_digest))
        return Grant::WrongCredentials;
    m_lastSeen = Clock::now();
    if (holder)
        return Grant::Granted; // the same session goes on
    m_held = true;
    m_holder = Controller{who.ip, who.port, 0};
    if (who.channel == Requester::SecondControl)
        m_holder = Controller{who.ip, 0, who.port};
    m_revoked.erase(std::remove_if(m_revoked.begin(), m_revoked.end(),
                                   [&](const Controller& c) { return isController(c, who); }),
                    m_revoked.end());
    ++m_grants;
    return Grant::Granted;
}

bool Privilege::release(const Requester& who)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!ownsLocked(who))
        return false;
    dropLocked();
    return true;
}

bool Privilege::revoke()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_held)
        return false;
    m_revoked.insert(m_revoked.begin(), m_holder);
    if (m_revoked.size() > kRevokedKept)
        m_revoked.pop_back();
    dropLocked();
    return true;
}

bool Privilege::owns(const Requester& who) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return ownsLocked(who);
}

void Privilege::touch(const Requester& who)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_held)
        return;
    // The holder's second channel is the first one heard from its address; a
    // revoked application's never becomes it.
    if (who.channel == Requester::SecondControl && m_holder.secondPort == 0 && who.ip == m_holder.ip
        && std::none_of(m_revoked.begin(), m_revoked.end(),
                        [&](const Controller& c) { return isController(c, who); }))
        m_holder.secondPort = who.port;
    if (ownsLocked(who))
        m_lastSeen = Clock::now();
}

bool Privilege::expire(uint32_t timeoutMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_held || Clock::now() - m_lastSeen <= std::chrono::milliseconds(timeoutMs))
            return false;
    }
    return revoke();
}

bool Privilege::held() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held;
}

uint64_t Privilege::session() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held ? m_grants : 0;
}

uint64_t Privilege::sessionFor(const Requester& who) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held && who.ip == m_holder.ip ? m_grants : 0;
}

uint32_t Privilege::holderIp() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held ? m_holder.ip : 0;
}

uint16_t Privilege::holderPort() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held ? m_holder.port : 0;
}

uint32_t Privilege::registerValue(const Requester& who) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (ownsLocked(who))
        return reg::PrivilegeExclusive;
    // An application the camera let go sees that it holds nothing; every
    // other one sees the camera taken while it is.
    for (const Controller& c : m_revoked)
        if (isController(c, who))
            return reg::PrivilegeFree;
    return m_held ? reg::PrivilegeExclusive : reg::PrivilegeFree;
}

bool Privilege::checkPassword(const std::string& digest) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return sameSecret(digest, m_digest);
}

void Privilege::setPasswordDigest(std::string digest)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_digest = std::move(digest);
}

std::string Privilege::passwordDigest() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_digest;
}

} // namespace camsim
