#pragma once
// The frames the render thread hands to the view. Two are filled in turn;
// the last one shown is kept by shared ownership, so that it can be sent
// again on request without a copy of its bytes, and is let go when the next
// one replaces it. A frame that a re-send still holds when its turn to be
// filled comes stays with the re-send, and a new one takes its place: the
// bytes a view reads never change under it.
#include <QMutex>

#include <atomic>
#include <memory>
#include <vector>

#include "OwnedChunkList.h"
#include "TqLoFrameBuffers.h"
#include "TqLoResultRecords.h"

class TqLoShownFrames {
public:
    // One frame as the view gets it: the image bytes (frame.pData points
    // into image), the parsed result, and the chunk list with the buffers
    // its entries point to.
    class Frame {
    public:
        explicit Frame(std::atomic<int>& alive);
        ~Frame();
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

        std::vector<unsigned char> image;
        FRAME_BUFFER frame{};
        SOLUTION_RESULT result;
        OwnedChunkList chunks;

    private:
        std::atomic<int>& m_alive;
    };

    // A share of the kept frame, taken when made (empty when none is kept).
    // It is let go under the lock under which KeepFilled looks at who holds
    // a frame, so that every read through it comes before the frame is
    // filled again.
    class Held {
    public:
        explicit Held(const TqLoShownFrames& frames);
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        explicit operator bool() const { return bool(m_frame); }
        const Frame* operator->() const { return m_frame.get(); }

    private:
        const TqLoShownFrames& m_frames;
        std::shared_ptr<const Frame> m_frame;
    };

    TqLoShownFrames() = default;
    TqLoShownFrames(const TqLoShownFrames&) = delete;
    TqLoShownFrames& operator=(const TqLoShownFrames&) = delete;

    // Render thread only: the frame to fill next, which no one else holds;
    // null when a new one was needed and could not be had.
    Frame* ToFill();
    // Render thread only: the frame filled becomes the kept one in place of
    // the one before; the other is filled next.
    void KeepFilled();
    // Forgets the kept frame.
    void Forget();
    // For tests: the frames alive now (two once both were filled, and one
    // more for each kept frame a re-send held when it was replaced).
    int Alive() const { return m_alive; }

private:
    std::atomic<int> m_alive{0};
    std::shared_ptr<Frame> m_frames[2]; // render thread only
    int m_fillSlot = 0;
    mutable QMutex m_lock; // m_kept, and the shares of every frame
    std::shared_ptr<const Frame> m_kept;
};
