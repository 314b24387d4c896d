#include "ImageSaveSchedule.h"

namespace cameractrl {

bool ImageSaveSchedule::Due(const OXA_STRUCT_IMG_SAVE_PARAM& p, uint64_t nowMs)
{
    if (p.nTriggerType == 0) {
        // No interval: image mode set without its settings.
        if (p.nInterval == 0)
            return false;
        ++m_count;
        return m_count % uint32_t(p.nInterval) == 0;
    }
    if (p.nTriggerType != 1)
        return false;
    if (m_count == 0) {
        m_runStart = m_lastSave = nowMs;
        return true;
    }
    return int64_t(nowMs - m_lastSave) >= int64_t(p.nInterval);
}

void ImageSaveSchedule::Saved(const OXA_STRUCT_IMG_SAVE_PARAM& p, uint64_t nowMs)
{
    if (p.nTriggerType != 1)
        return;
    ++m_count;
    m_lastSave = nowMs;
}

bool ImageSaveSchedule::Over(const OXA_STRUCT_IMG_SAVE_PARAM& p, uint64_t nowMs) const
{
    if (!p.bLimitOn)
        return false;
    if (p.nTriggerType == 0)
        return p.nInterval != 0 && m_count / uint32_t(p.nInterval) >= uint32_t(p.nLimit);
    if (p.nTriggerType != 1 || m_count == 0)
        return false;
    const int64_t elapsed = int64_t(nowMs - m_runStart);
    if (p.nInterval <= 0)
        return elapsed > int64_t(p.nLimit);
    const int64_t slack = p.nInterval > 1000 ? 500 : p.nInterval / 2;
    return elapsed > int64_t(p.nLimit) + slack || int64_t(m_count) >= int64_t(p.nLimit / p.nInterval) + 1;
}

int ImageQualityValue(int imageType, int quality)
{
    if (imageType == OXA_CAMCTRL_IMAGE_PNG)
        return int(3.0 - (quality - 1) / 99.0 * 3.0);
    return int(quality / 100.0 * 49.0 + 50.0);
}

uint32_t RecordBitRate(int quality) { return uint32_t(int(quality / 100.0 * 8036.0 + 128.0)); }

} // namespace cameractrl
