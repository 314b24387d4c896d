#include "device/DeviceMemory.h"

#include <algorithm>
#include <cstring>

#include "protocol/Bytes.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

void DeviceMemory::addStorage(uint32_t base, uint32_t size, Access access, WriteHook afterWrite)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Region r;
    r.base = base;
    r.size = size;
    r.access = access;
    r.bytes.assign(size, 0);
    r.afterWrite = std::move(afterWrite);
    m_regions[base] = std::move(r);
    index();
}

void DeviceMemory::addHooked(uint32_t base, uint32_t size, ReadHook read, WriteHook write)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Region r;
    r.base = base;
    r.size = size;
    r.access = Access((read ? ReadOnly : 0) | (write ? WriteOnly : 0));
    r.read = std::move(read);
    r.write = std::move(write);
    m_regions[base] = std::move(r);
    index();
}

void DeviceMemory::addDirect(uint32_t base, ReadSource source, WriteTarget target)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_regions.find(base);
    if (it == m_regions.end())
        return;
    it->second.source = std::move(source);
    it->second.target = std::move(target);
}

std::shared_ptr<const uint8_t> DeviceMemory::readSource(uint32_t address, uint32_t len)
{
    ReadSource source;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        Region* r = find(address, len);
        if (!r || !(r->access & ReadOnly) || !r->source)
            return nullptr;
        source = r->source;
        address -= r->base;
    }
    return source(address, len);
}

std::shared_ptr<uint8_t> DeviceMemory::writeTarget(uint32_t address, uint32_t len)
{
    WriteTarget target;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        Region* r = find(address, len);
        if (!r || !(r->access & WriteOnly) || !r->target)
            return nullptr;
        target = r->target;
        address -= r->base;
    }
    return target(address, len);
}

void DeviceMemory::index()
{
    m_bases.clear();
    m_byBase.clear();
    for (auto& [base, region] : m_regions) {
        m_bases.push_back(base);
        m_byBase.push_back(&region);
    }
}

DeviceMemory::Region* DeviceMemory::find(uint32_t address, uint32_t len)
{
    const auto next = std::upper_bound(m_bases.begin(), m_bases.end(), address);
    if (next == m_bases.begin())
        return nullptr;
    Region& r = *m_byBase[size_t(next - m_bases.begin()) - 1];
    uint64_t end = uint64_t(address) + len;
    if (address < r.base || end > uint64_t(r.base) + r.size)
        return nullptr;
    return &r;
}

uint16_t DeviceMemory::read(const Requester& who, uint32_t address, uint8_t* out, uint32_t len)
{
    ReadHook hook;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        Region* r = find(address, len);
        if (!r)
            return gvcp::InvalidAddress;
        if (!(r->access & ReadOnly))
            return gvcp::AccessDenied;
        if (!r->read) {
            std::memcpy(out, r->bytes.data() + (address - r->base), len);
            return gvcp::Success;
        }
        hook = r->read;
        address -= r->base;
    }
    // Hooks run unlocked: they take the device's own lock.
    return hook(who, address, out, len);
}

uint16_t DeviceMemory::write(const Requester& who, uint32_t address, const uint8_t* in, uint32_t len)
{
    WriteHook hook;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        Region* r = find(address, len);
        if (!r)
            return gvcp::InvalidAddress;
        if (!(r->access & WriteOnly))
            return gvcp::WriteProtect;
        if (r->write) {
            hook = r->write;
        } else {
            std::memcpy(r->bytes.data() + (address - r->base), in, len);
            hook = r->afterWrite;
        }
        address -= r->base;
    }
    return hook ? hook(who, address, in, len) : uint16_t(gvcp::Success);
}

void DeviceMemory::poke(uint32_t address, const void* data, uint32_t len)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Region* r = find(address, len);
    if (r && !r->read)
        std::memcpy(r->bytes.data() + (address - r->base), data, len);
}

void DeviceMemory::pokeU32(uint32_t address, uint32_t value)
{
    uint8_t b[4];
    wire::putU32(b, value);
    poke(address, b, 4);
}

uint32_t DeviceMemory::peekU32(uint32_t address)
{
    // Read at every turn of the control loop: no allocation.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Region* r = find(address, 4);
    return r && !r->read ? wire::getU32(r->bytes.data() + (address - r->base)) : 0;
}

std::vector<uint8_t> DeviceMemory::peek(uint32_t address, uint32_t len)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    std::vector<uint8_t> out(len, 0);
    Region* r = find(address, len);
    if (r && !r->read)
        std::memcpy(out.data(), r->bytes.data() + (address - r->base), len);
    return out;
}

void DeviceMemory::setJournal(Journal journal)
{
    m_journal = std::move(journal);
}

void DeviceMemory::journal(const std::string& feature, const std::string& value) const
{
    if (m_journal)
        m_journal(feature, value);
}

} // namespace camsim
