#include "TqLoShownFrames.h"

#include <QMutexLocker>

#include <new>

TqLoShownFrames::Frame::Frame(std::atomic<int>& alive) : m_alive(alive)
{
    ++m_alive;
}

TqLoShownFrames::Frame::~Frame()
{
    --m_alive;
}

TqLoShownFrames::Held::Held(const TqLoShownFrames& frames) : m_frames(frames)
{
    QMutexLocker lock(&m_frames.m_lock);
    m_frame = m_frames.m_kept;
}

TqLoShownFrames::Held::~Held()
{
    QMutexLocker lock(&m_frames.m_lock);
    m_frame.reset();
}

TqLoShownFrames::Frame* TqLoShownFrames::ToFill()
{
    std::shared_ptr<Frame>& frame = m_frames[m_fillSlot];
    if (!frame) {
        try {
            frame = std::make_shared<Frame>(m_alive);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return frame.get();
}

void TqLoShownFrames::KeepFilled()
{
    QMutexLocker lock(&m_lock);
    m_kept = m_frames[m_fillSlot];
    m_fillSlot ^= 1;
    // Every other share is taken and let go under this lock, so the count
    // holds still here; the frame a re-send still reads is left to it.
    if (m_frames[m_fillSlot].use_count() > 1)
        m_frames[m_fillSlot].reset();
}

void TqLoShownFrames::Forget()
{
    QMutexLocker lock(&m_lock);
    m_kept.reset();
}
