#include "FreeSpaceWatch.h"

namespace cameractrl {

bool FreeSpaceWatch::TooFull(const RecordEnvironment& env, uint64_t run, const std::string& folder, uint64_t need,
                             uint64_t* available)
{
    const uint64_t now = env.tickMs ? env.tickMs() : 0;
    // Far enough from the stop that the frames since the reading cannot have reached it.
    if (m_known && env.tickMs && run == m_run && folder == m_folder && now - m_readAtMs < kMsBetweenReads &&
        m_available >= kStopBelow + kBytesBetweenReads && m_neededSince + need <= kBytesBetweenReads) {
        m_neededSince += need;
        return false;
    }
    m_known = env.freeBytes && env.freeBytes(folder, available);
    if (!m_known)
        return false;
    m_run = run;
    m_folder = folder;
    m_readAtMs = now;
    m_available = *available;
    m_neededSince = need;
    return *available < kStopBelow && *available <= need;
}

} // namespace cameractrl
