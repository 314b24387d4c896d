// The recorder's pool of frame records: buffers kept for frames whose
// lengths vary, as compressed frames do. (What a full queue drops is shown
// through the recorder.)
#include <gtest/gtest.h>

#include "FrameQueue.h"

using cameractrl::FrameQueue;

TEST(FrameQueue, APooledBufferServesSlightlyLargerFramesAndGrowsBeyondItsRoom)
{
    FrameQueue queue;
    auto first = queue.Take(400000);
    ASSERT_TRUE(first);
    const uint32_t room = first->capacity;
    EXPECT_GE(room, 400000u);
    queue.Recycle(std::move(first));

    // A compressed frame a tenth longer takes the same buffer, not a new one.
    auto longer = queue.Take(440000);
    ASSERT_TRUE(longer);
    EXPECT_EQ(room, longer->capacity);
    queue.Recycle(std::move(longer));

    auto beyond = queue.Take(room + 1);
    ASSERT_TRUE(beyond);
    EXPECT_GE(beyond->capacity, room + 1);
    queue.Recycle(std::move(beyond));

    // A shorter frame keeps the larger buffer.
    auto shorter = queue.Take(1000);
    ASSERT_TRUE(shorter);
    EXPECT_GE(shorter->capacity, room + 1);
}
