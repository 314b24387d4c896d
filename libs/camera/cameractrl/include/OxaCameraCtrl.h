#pragma once
// Camera control library: one camera per handle, grabbing, display and
// recording behind flat exports. Every call returns 0 or one of the codes
// below; codes of the camera interface (0x90006xxx) and of the video render
// library (0x90004xxx) are passed through unchanged.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define OXA_E_CAMCTRL_HANDLE ((int)0x90000000)        // handle not in the table, or null output handle
#define OXA_E_CAMCTRL_PARAMETER ((int)0x90000001)     // null or contradictory argument; not grabbing
#define OXA_E_CAMCTRL_RESOURCE ((int)0x90000002)      // no free slot, allocation or thread failure
#define OXA_E_CAMCTRL_NOT_CONNECTED ((int)0x90000003) // no camera interface, render handle or recorder yet
#define OXA_E_CAMCTRL_NOT_SUPPORT ((int)0x90000004)   // not offered, JPEG frame in another format, path too long
#define OXA_E_CAMCTRL_NODATA ((int)0x90000005)        // no frame yet or no new frame
#define OXA_E_CAMCTRL_OPEN_FILE ((int)0x90000006)     // a file cannot be opened for writing
#define OXA_E_CAMCTRL_BUFFER_OVER ((int)0x90000007)   // the caller's buffer is too small; the length is returned

// Recorder modes.
#define OXA_CAMCTRL_RECORD_IDLE 0
#define OXA_CAMCTRL_RECORD_VIDEO 1
#define OXA_CAMCTRL_RECORD_IMAGES 2

// Image-file types of saved frames.
#define OXA_CAMCTRL_IMAGE_BMP 0
#define OXA_CAMCTRL_IMAGE_JPG 1   // the only type a JPEG frame is saved in
#define OXA_CAMCTRL_IMAGE_RAW 2
#define OXA_CAMCTRL_IMAGE_PNG 3
#define OXA_CAMCTRL_IMAGE_TIF 4

// Saving images while grabbing: every n-th frame or one frame every n ms,
// into "<directory>//<prefix><stamp><extension>".
typedef struct _OXA_STRUCT_IMG_SAVE_PARAM_ {
    int nTriggerType;        // 0 every n-th frame, 1 every n ms
    int nInterval;           // frames or ms; 0 with trigger 0 is refused
    int nLimit;              // images (trigger 0) or duration in ms (trigger 1)
    unsigned char bLimitOn;  // 1: the run ends at the limit
    int nQuality;            // 1 to 100
    int nNamingRule;         // 0 local time stamp, 1 counter, 2 the frame's host time in ms
    int nImageType;          // OXA_CAMCTRL_IMAGE_*
    char chPrefix[256];      // NUL-terminated
    char chDirectory[256];   // NUL-terminated
} OXA_STRUCT_IMG_SAVE_PARAM;

#ifdef __cplusplus
}
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, nInterval) == 4, "image-save record layout");
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, bLimitOn) == 12, "image-save record layout");
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, nQuality) == 16, "image-save record layout");
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, nImageType) == 24, "image-save record layout");
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, chPrefix) == 28, "image-save record layout");
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, chDirectory) == 284, "image-save record layout");
static_assert(sizeof(OXA_STRUCT_IMG_SAVE_PARAM) == 540, "image-save record layout");
#else
_Static_assert(sizeof(OXA_STRUCT_IMG_SAVE_PARAM) == 540, "image-save record layout");
#endif
