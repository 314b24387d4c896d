#pragma once
// The camera control library opens a camera but never logs in; against the
// simulated camera its tests use the smart camera with a login after the
// open (LoginOnOpenCameraPlugin.cpp), offered under an interface id of its
// own beside the smart camera's.
inline constexpr int kLoginOnOpenCameraInterface = 0x4C4F;
// The simulated camera's default credentials.
inline constexpr const char* kLoginOnOpenUser = "admin";
inline constexpr const char* kLoginOnOpenPassword = "camsim";
