#pragma once
// The reusable buffer the image-list threads read camera images into: it
// starts at 1 KiB, grows to the size the camera reports (read once more then)
// and never shrinks. A size above the control object's device-file limit is
// refused before anything is allocated for it: the camera's figure is
// outside input.
#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class DeviceImageBuffer
{
public:
    static constexpr unsigned kFirstCapacity = 1024;
    static constexpr unsigned kMaxImageSize = 64u << 20;
    // The camera's name buffer, terminator included.
    static constexpr int kNameBufferSize = 128;
    // What test images are: the pictures the strip offers to add.
    static constexpr const char* kTestImageFormats = "jpeg,png,bmp";
    // What the camera stores while running.
    static constexpr const char* kStoredImageFormats = "jpeg,bmp";

    enum Result { Read, ReadFailed, TooLarge, NoMemory };

    // One device read: fills at most `size` bytes of `buffer` and reports the
    // image's full size; `repeated` is true for the read into the grown buffer.
    using DeviceRead = std::function<bool(char* buffer, int size, unsigned* length, bool repeated)>;

    Result ReadImage(const DeviceRead& read);
    const char* Data() const { return m_buffer.data(); }
    unsigned Size() const { return m_size; }
    unsigned Capacity() const { return unsigned(m_buffer.size()); }

    // The name as the camera takes it: UTF-8 with its terminator in 128
    // bytes. False for a name that does not fit: cut, it could name another
    // image.
    static bool NameForCamera(const QString& name, char (&buffer)[kNameBufferSize]);

private:
    bool Allocate(unsigned capacity);

    std::vector<char> m_buffer; // size() is the capacity
    unsigned m_size = 0;
};
