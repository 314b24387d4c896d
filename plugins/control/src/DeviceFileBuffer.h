#pragma once
// A zeroed byte buffer that grows but never shrinks; device files are read into it.
#include <cstdint>
#include <cstring>
#include <vector>

class DeviceFileBuffer {
public:
    // Keeps a buffer of at least size bytes as it is; otherwise a new zeroed one.
    bool Ensure(uint32_t size)
    {
        if (m_bytes.size() >= size && !m_bytes.empty())
            return true;
        try {
            std::vector<char>(size, 0).swap(m_bytes);
        } catch (...) {
            return false;
        }
        return true;
    }
    void Clear() { std::memset(m_bytes.data(), 0, m_bytes.size()); }
    void Free() { std::vector<char>().swap(m_bytes); }
    char* Data() { return m_bytes.data(); }
    const char* Data() const { return m_bytes.data(); }
    uint32_t Capacity() const { return static_cast<uint32_t>(m_bytes.size()); }

private:
    std::vector<char> m_bytes;
};
