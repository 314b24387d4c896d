#include "device/Privilege.h"

#include <QCryptographicHash>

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

Privilege::Grant Privilege::request(uint32_t hostIp, const std::string& user, const std::string& digest)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_held && m_holder != hostIp)
        return Grant::HeldByOther;
    // Clients may leave the user name empty; a name given must be the camera's.
    if ((!user.empty() && user != m_user) || !sameSecret(digest, m_digest))
        return Grant::WrongCredentials;
    m_held = true;
    m_holder = hostIp;
    m_lastSeen = Clock::now();
    ++m_grants;
    return Grant::Granted;
}

bool Privilege::release(uint32_t hostIp)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_held || m_holder != hostIp)
        return false;
    m_held = false;
    m_holder = 0;
    return true;
}

void Privilege::touch(uint32_t hostIp)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_held && m_holder == hostIp)
        m_lastSeen = Clock::now();
}

bool Privilege::expire(uint32_t timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_held || Clock::now() - m_lastSeen <= std::chrono::milliseconds(timeoutMs))
        return false;
    m_held = false;
    m_holder = 0;
    return true;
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

bool Privilege::heldBy(uint32_t hostIp) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held && m_holder == hostIp;
}

uint32_t Privilege::holder() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held ? m_holder : 0;
}

uint32_t Privilege::registerValue(uint32_t) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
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
