#include "DeviceImageBuffer.h"

#include <cstring>
#include <new>

bool DeviceImageBuffer::Allocate(unsigned capacity)
{
    try {
        std::vector<char>().swap(m_buffer);
        m_buffer.resize(capacity);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

DeviceImageBuffer::Result DeviceImageBuffer::ReadImage(const DeviceRead& read)
{
    m_size = 0;
    if (m_buffer.empty() && !Allocate(kFirstCapacity))
        return NoMemory;
    unsigned length = 0;
    if (!read(m_buffer.data(), int(m_buffer.size()), &length, false))
        return ReadFailed;
    if (length > kMaxImageSize)
        return TooLarge;
    if (length > m_buffer.size()) {
        if (!Allocate(length))
            return NoMemory;
        if (!read(m_buffer.data(), int(m_buffer.size()), &length, true))
            return ReadFailed;
        // A camera that now reports yet another size is not believed beyond
        // the buffer.
        if (length > m_buffer.size())
            return TooLarge;
    }
    m_size = length;
    return Read;
}

bool DeviceImageBuffer::NameForCamera(const QString& name, char (&buffer)[kNameBufferSize])
{
    std::memset(buffer, 0, sizeof buffer);
    const QByteArray utf8 = name.toUtf8();
    if (utf8.size() >= kNameBufferSize)
        return false;
    std::memcpy(buffer, utf8.constData(), size_t(utf8.size()));
    return true;
}
