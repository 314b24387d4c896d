#pragma once
// In-process listener bus: the listener interface and the message ids that
// the main program's windows and panels send each other.

// One listener of the bus. Listeners are never deleted through this
// interface, hence the protected, non-virtual destructor.
class ITqLoListen {
public:
    virtual void notify(int msg, void* arg) = 0;

protected:
    ~ITqLoListen() = default;
};

// Message ids; the comment names the argument each id carries (a pointer
// into the sender's object, valid only during the broadcast).
enum NotifyMsg {
    NOTIFY_TEST_IMAGE_DELETED = 0,         // int*: 0-based index
    NOTIFY_TEST_IMAGE_CURRENT_RESET = 1,   // null
    NOTIFY_DEVICE_TEST_IMAGES_CHANGED = 2, // null
    NOTIFY_TEST_IMAGES_CLEARED = 3,        // null
    NOTIFY_TEST_IMAGE_ADDED = 4,           // QString*: image name
    NOTIFY_TEST_IMAGE_IMPORT_PC = 5,       // QStringList*: local file paths
    NOTIFY_TEST_IMAGE_IMPORT_CAMERA = 6,   // QStringList*: stored image names
    NOTIFY_RUN_IDLE = 8,                   // null
    NOTIFY_RUN_STARTED = 9,                // null
    NOTIFY_RUN_STOPPED = 10,               // null
    NOTIFY_SHOW_IMAGE = 11,                // QImage*
    NOTIFY_TEST_IMAGE_LIST_CHANGED = 17,   // null
    NOTIFY_TEST_IMAGE_CURRENT_INDEX = 19,  // int*: 1-based index
    NOTIFY_TEST_IMAGE_RUN_POSITION = 20,   // int*: current index
    NOTIFY_MODULE_INFO_CHANGED = 24,       // null
    NOTIFY_CURRENT_MODULE_CHANGED = 26,    // null
    NOTIFY_EDIT_PAGE_SHOWN = 27,           // null
    NOTIFY_EDIT_PAGE_LEFT = 28,            // null
    NOTIFY_RUN_BASE_IMAGE = 29,            // null, or bool*: run again even in base-image mode
    NOTIFY_RUN_CONTINUOUS = 30,            // null
    NOTIFY_RUN_ONCE = 31,                  // null
    NOTIFY_STOP_FOR_DEVICE_OPERATION = 32, // null
    NOTIFY_RUN_SINGLE_MODULE = 33,         // null
    NOTIFY_CAMERA_LOGGED_OUT = 35,         // null
    NOTIFY_LOGOUT_CURRENT_CAMERA = 36,     // null
    NOTIFY_MULTI_CAMERA_LOGGED_OUT = 37,   // int*: camera id
    NOTIFY_LOGIN_DONE = 38,                // null
    NOTIFY_ASYNC_OPERATION_ENDED = 39,     // null
    NOTIFY_LOHEME_SWITCH_STARTED = 40,     // int*: camera id, -1 = current camera
    NOTIFY_LOHEME_SWITCHED = 41,           // null
    NOTIFY_PASSWORD_CHANGED = 42,          // null
    NOTIFY_LOHEME_RESULT = 43,             // SOLUTION_RESULT*
    NOTIFY_RENDER_MODE_CHANGED = 44,       // bool*
    NOTIFY_STOP_FOR_DEVICE_QUERY = 45,     // null
    NOTIFY_BRANCH_STATE = 46,              // int*: 0 or 1
    NOTIFY_BEFORE_LOGIN_SWITCH = 47,       // null
    NOTIFY_LOHEME_NAME_CHANGED = 48,       // null
    NOTIFY_RUN_PAGE_SHOWN = 49,            // null
    NOTIFY_STOP_RUN_FOR_EDIT = 50,         // null
    NOTIFY_PREVIEW_TOOLS_STATE = 51,       // null
};
