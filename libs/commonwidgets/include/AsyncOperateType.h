#pragma once
// Long device operations followed by the asynchronous-operation thread; the
// operation progress dialog takes its title from the same value.
enum AsyncOperateType {
    ASYNC_OP_SWITCH_LOHEME = 1,
    ASYNC_OP_SAVE_LOHEME = 2,
    ASYNC_OP_SAVE_AS_LOHEME = 3,
    ASYNC_OP_CREATE_LOHEME = 4,
    ASYNC_OP_IMPORT_LOHEME = 5,
    ASYNC_OP_SET_TIME = 6,
    ASYNC_OP_COPY_LOHEME = 7,
    ASYNC_OP_RENAME_LOHEME = 8,
    ASYNC_OP_RECOVER_DEVICE = 9,
    ASYNC_OP_EXPORT_CAMERA_LOG = 10,
    ASYNC_OP_IMPORT_QUICK_SETTING = 12,
};
