#pragma once
// Which frames of an image-saving run are saved and when the run ends:
// every n-th frame (trigger 0), or the first frame and then one each time
// the interval in ms has passed (trigger 1). Owned by the recorder's worker.
#include <cstdint>

#include "OxaCameraCtrl.h"

namespace cameractrl {

class ImageSaveSchedule {
public:
    // A new run: nothing seen, nothing saved.
    void Restart() { m_count = 0; }
    // Counts the frame; true when it is to be saved.
    bool Due(const OXA_STRUCT_IMG_SAVE_PARAM& p, uint64_t nowMs);
    // After a frame was saved.
    void Saved(const OXA_STRUCT_IMG_SAVE_PARAM& p, uint64_t nowMs);
    // With the limit on: whether the run has reached it.
    bool Over(const OXA_STRUCT_IMG_SAVE_PARAM& p, uint64_t nowMs) const;

private:
    uint32_t m_count = 0;       // frames seen (trigger 0) or images saved (trigger 1)
    uint64_t m_runStart = 0;    // trigger 1: the run's first frame
    uint64_t m_lastSave = 0;
};

// The encoder's quality value for an image file: PNG 3 (quality 1) to 0
// (quality 100), the others 50 to 99.
int ImageQualityValue(int imageType, int quality);
// A recording's bit rate, 208 to 8164.
uint32_t RecordBitRate(int quality);

} // namespace cameractrl
