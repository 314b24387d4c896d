#pragma once
// Whether a recording run must stop before the disk fills: below 4 GiB free
// and not above the bytes the next frame needs. The free space is read for
// the first frame of a run and of a folder, then at every frame once it is
// near that point; farther from it, again after a second or after 64 MiB
// of frames, since reading it costs a system call per frame.
#include <cstdint>
#include <string>

#include "RecordEnvironment.h"

namespace cameractrl {

class FreeSpaceWatch {
public:
    static constexpr uint64_t kStopBelow = 4ull * 1024 * 1024 * 1024;
    static constexpr uint64_t kBytesBetweenReads = 64ull * 1024 * 1024;
    static constexpr uint64_t kMsBetweenReads = 1000;

    // `run` tells runs apart; `need` is what the frame may take. Unknown free
    // space never stops a run.
    bool TooFull(const RecordEnvironment& env, uint64_t run, const std::string& folder, uint64_t need,
                 uint64_t* available);

private:
    bool m_known = false;
    uint64_t m_run = 0;
    std::string m_folder;
    uint64_t m_readAtMs = 0;
    uint64_t m_available = 0;
    uint64_t m_neededSince = 0;  // what the frames since the reading may have taken
};

} // namespace cameractrl
