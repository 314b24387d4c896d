#pragma once
// Enumerations of the render widget library's exported interface.

// Unit shown after a range image's value in the position tip.
enum _DEPTH_UNIT_TIP_ {
    DEPTH_UNIT_TIP_NONE = 0,
    DEPTH_UNIT_TIP_UM = 1,
    DEPTH_UNIT_TIP_MM = 2,
};

// Cursor pictures the image view shows over shape handles.
enum _MOUSE_CURSOR_TYPE_ {
    MOUSE_CURSOR_ROTATE = 0,
    MOUSE_CURSOR_MOVE = 1,
    MOUSE_CURSOR_CORNER = 2,
};

// Result codes of the library's int-returning calls.
enum _RENDER_WIDGET_RESULT_ {
    RENDER_WIDGET_SUCCESS = 0,
    RENDER_WIDGET_NOT_SUPPORTED = 8960,     // refused, or not offered
    RENDER_WIDGET_INVALID_ARGUMENT = 8961,  // missing view or engine, or a bad argument
    RENDER_WIDGET_NO_MEMORY = 8962,         // no inner widget, or no memory for a frame
};

// How a range frame (16- or 32-bit samples) becomes 8-bit grey.
enum _RENDER_RANGE_IMAGE_MODE_ {
    RANGE_IMAGE_MODE_MIN_MAX = 1,  // the frame's own valid minimum to maximum
    RANGE_IMAGE_MODE_FIXED = 2,    // the range set by the caller
    RANGE_IMAGE_MODE_PERCENT = 3,  // the caller's two values trim the valid range, in percent
};

// The run-time bound 3-D renderers.
enum _BXR_RENDER_ENGINE_TYPE_ {
    RENDER_ENGINE_BXR_3D = 0,
    RENDER_ENGINE_KESTREL_3D = 1,
};

// Which view of the render widget is shown.
enum _RENDER_WIDGET_DISPLAY_TYPE_ {
    RENDER_WIDGET_DISPLAY_NONE = 0,
    RENDER_WIDGET_DISPLAY_IMAGE = 1,
    RENDER_WIDGET_DISPLAY_PROFILE = 2,
    RENDER_WIDGET_DISPLAY_3D = 3,
    RENDER_WIDGET_DISPLAY_3D_FORMAT3 = 4,  // the 3-D view fed point data in the renderer's format 3
};

// Colour schemes of the profile plot.
enum _PROFILE_WIDGET_STYLE_ {
    PROFILE_STYLE_DARK = 0,
    PROFILE_STYLE_LIGHT = 1,
    PROFILE_STYLE_DARK2 = 2,  // dark, without axis ticks
};

// The corner a floating render widget is anchored at.
enum _RENDER_WIDGET_FOUR_CORNER_ {
    CORNER_TOP_LEFT = 0,
    CORNER_TOP_RIGHT = 1,
    CORNER_BOTTOM_RIGHT = 2,
    CORNER_BOTTOM_LEFT = 3,
};

// A raw camera frame handed to the render widget.
struct _RENDER_FRAME_INFO_ {
    unsigned char* pData;     // nDataLen readable bytes
    unsigned int nPixelType;  // GenICam pixel format number
    int nWidth;
    int nHeight;
    int nDataLen;
    int nFrameNum;  // a new number marks a new frame
    int nReserved[5];
};
