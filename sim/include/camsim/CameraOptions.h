#pragma once
// Everything that makes one simulated camera what it is: identity, addresses,
// credentials, folders, rates and the fault switches for reliability tests.
#include <cstdint>
#include <string>

namespace camsim {

// Faults the camera can be told to show; they can change while it runs.
struct FaultSwitches {
    double dropShare = 0.0;          // share (0..1) of GVCP datagrams ignored as if lost
    bool silent = false;             // answer nothing on the control channels and the upgrade channel
    // Every command on the first control channel gets a pending acknowledge
    // of the longest wait there is and never its answer, as on a camera stuck
    // in its work; the second channel (the heartbeat's) answers as usual.
    bool endlessPendingOnFirstChannel = false;
    // While on, every 10th result frame is affected:
    bool closeStreamMidFrame = false; // the stream closes halfway through it (the camera connects again)
    bool corruptFrameHeader = false;  // it goes out as a lone header with a broken magic
    // A scheme operation (load, save, copy, ...) stops advancing its progress
    // halfway until this is switched off again.
    bool stallSchemeOperation = false;
    // The next long scheme operation fails with this device code
    // ("LoPushState" 1, "LoProjErrorCode" the code); used once. 0: none.
    uint32_t failSchemeOperation = 0;
    // Device files taken whole and stored after their answer wait, unstored,
    // until this is switched off, as on a camera whose storage is slow; a
    // stop stores them all.
    bool holdFileStores = false;
};

struct CameraOptions {
    std::string bindAddress = "127.0.0.1"; // the camera's IPv4 address (loopback in tests)
    // The address above wins over one kept in the state folder (camsim --bind):
    // a launcher that starts several cameras knows where each answers.
    bool bindAddressForced = false;
    std::string serial = "SIM00000001";
    std::string model = "LoSense SC-Sim";
    std::string manufacturer = "LOTQR Simulation";
    std::string deviceVersion = "V1.0.0 build 260101";
    std::string deviceSeries = "VK210E";   // entry of "DeviceSeries"; empty: the camera has no such feature
    std::string userName = "admin";
    std::string password = "camsim";       // the login password the camera starts with
    uint16_t gvcpPort = 3966;
    uint16_t secondGvcpPort = 3976;        // heartbeat channel; 0 turns it off (and file-based upgrade)
    uint16_t upgradePort = 8000;
    uint16_t fileChannelPort = 0;          // device-file TCP channel; 0 = system chosen
    uint32_t heartbeatTimeoutMs = 3000;    // initial value of the heartbeat register
    std::string imageFolder;               // images to stream; empty = generated set
    uint32_t imageWidth = 640;             // size of the generated pictures
    uint32_t imageHeight = 480;
    int resultItems = 0;                   // result parameters a frame carries at least (0: what the scheme gives)
    std::string stateFolder;               // persistent state; empty = a temp folder
    double frameRate = 10.0;               // result frames per second while running
    uint32_t jpegBytes = 0;                // every streamed JPEG padded to this size; 0 = as encoded
    // The stream sends its first frame of each connection over and over with new
    // block ids and times, so a benchmark of the host measures the host, not
    // the scheme engine making each frame. Off for tests.
    bool resendFirstFrame = false;
    // With resendFirstFrame: each resend changes the frame's measured values
    // (the result's float values, in their last digit), as an inspection's
    // measures change from part to part, so the host's work on changed
    // results is measured too. The frame's sizes and other results stay.
    bool varyResentMeasures = false;
    // Device files written over the file channel stay in the camera's memory
    // (and are read back from there) instead of being stored in the state
    // folder, and their work is answered at once without a pending
    // acknowledge, so a benchmark of the host measures the host, not the
    // camera's storage; the line about each file kept is logged at debug
    // level. The camera's own functions do not see such files in its store.
    // Off for tests.
    bool deviceFilesInMemory = false;
    uint32_t schemeCapacity = 32;          // schemes the scheme store holds
    // Wall-clock bound of one run of a script tool (its runner's start, its
    // compilation and its run): past it the run is killed and NG.
    uint32_t scriptTimeLimitMs = 1000;
    // The script runner program; empty: camsim-script beside the camera's
    // library (the camera program's folder).
    std::string scriptRunner;
    FaultSwitches faults;
};

} // namespace camsim
