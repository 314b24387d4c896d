#pragma once
// A recorder over a machine the test drives: its tick, its wall clock, the
// free space of every folder, and a gate that holds the worker inside the
// free-space query. Frames are made in the test.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CRecordCtrl.h"

namespace recordtest {

constexpr uint32_t kMono8 = 0x01080001u;
constexpr uint32_t kRgb8 = 0x02180014u;
constexpr uint32_t kJpeg = 0x80180001u;
constexpr std::chrono::seconds kSettle{20};

class TestMachine {
public:
    std::atomic<uint64_t> tick{0};
    std::atomic<std::time_t> wall{1765800000};
    std::atomic<uint64_t> freeBytes{uint64_t(1) << 40};
    std::atomic<int> freeSpaceReads{0};

    cameractrl::RecordEnvironment Environment()
    {
        cameractrl::RecordEnvironment env;
        env.tickMs = [this] { return tick.load(); };
        env.wallSeconds = [this] { return wall.load(); };
        env.freeBytes = [this](const std::string& folder, uint64_t* bytes) {
            std::unique_lock<std::mutex> lock(m_lock);
            m_lastFolder = folder;
            ++freeSpaceReads;
            m_entered = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_closed; });
            *bytes = freeBytes.load();
            return true;
        };
        return env;
    }
    // The next free-space query waits until Open().
    void Close()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_closed = true;
        m_entered = false;
    }
    bool WaitEntered()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, kSettle, [this] { return m_entered; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_closed = false;
        m_changed.notify_all();
    }
    std::string LastFolder()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_lastFolder;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_closed = false;
    bool m_entered = false;
    std::string m_lastFolder;
};

// A frame as the grab loop hands it over.
struct TestFrame {
    std::vector<uint8_t> bytes;
    OXA_STRUCT_IMAGE_INFO info{};

    TestFrame(uint32_t type, uint16_t width, uint16_t height, std::vector<uint8_t> data, uint64_t value = 0)
        : bytes(std::move(data))
    {
        info.nWidth = width;
        info.nHeight = height;
        info.nPixelType = type;
        info.nHostTimeMs = value;
        info.nImageSize = uint32_t(bytes.size());
    }
    const OXA_STRUCT_IMAGE_INFO& Info()
    {
        info.nImageAddress = reinterpret_cast<uintptr_t>(bytes.data());
        return info;
    }
};

inline std::vector<uint8_t> Pattern(size_t n, unsigned seed = 0)
{
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = uint8_t(i * 37 + seed * 101 + 11);
    return out;
}

// A grey JPEG of that size; empty when it cannot be made.
inline std::vector<uint8_t> TestJpeg(int width, int height)
{
    std::vector<uint8_t> grey(size_t(width) * height);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = uint8_t(i * 7);
    tjhandle compressor = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> jpeg;
    if (tjCompress2(compressor, grey.data(), width, 0, height, TJPF_GRAY, &out, &size, TJSAMP_GRAY, 80, 0) == 0)
        jpeg.assign(out, out + size);
    tjFree(out);
    tjDestroy(compressor);
    return jpeg;
}

inline OXA_STRUCT_IMG_SAVE_PARAM SaveParams(int trigger, int interval, int limit, bool limitOn, int naming,
                                            int imageType, const std::string& directory,
                                            const std::string& prefix = "p")
{
    OXA_STRUCT_IMG_SAVE_PARAM p{};
    p.nTriggerType = trigger;
    p.nInterval = interval;
    p.nLimit = limit;
    p.bLimitOn = limitOn ? 1 : 0;
    p.nQuality = 80;
    p.nNamingRule = naming;
    p.nImageType = imageType;
    snprintf(p.chPrefix, sizeof p.chPrefix, "%s", prefix.c_str());
    snprintf(p.chDirectory, sizeof p.chDirectory, "%s", directory.c_str());
    return p;
}

} // namespace recordtest
