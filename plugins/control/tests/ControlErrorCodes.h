#pragma once
// Codes the control object records, as its tests check them: one definition
// for every test file of a program.

inline constexpr unsigned kCameraMissing = 0x90006000;  // no camera interface
inline constexpr unsigned kNoData = 0x90006005;         // no frame yet
inline constexpr unsigned kLocalFileError = 0x900061FF; // a local file could not be read or written
inline constexpr unsigned kDevice = 0xA0000000;         // the camera's own codes begin here
inline constexpr unsigned kInvalidParameter = 0xA0008002;
