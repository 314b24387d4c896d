#pragma once
// A scripted stand-in for the SDK's exports, linked into the unit tests of
// the camera plugin in place of the real library: it records the calls and
// answers with what the test put in.
#include "TqVisionSensorControl.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

struct FakeFrame {
    std::vector<unsigned char> image;
    std::vector<unsigned char> chunks;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pixelType = 0;
    uint32_t blockId = 0;
};

struct FakeSdk {
    // Export name -> code it returns instead of doing its work.
    std::map<std::string, int> failWith;
    std::vector<std::string> calls;
    int handlesCreated = 0;
    int handlesDestroyed = 0;
    TQ_VS_DEVICE_INFO createdFor{};
    bool loggedIn = false;
    std::vector<TQ_VS_DEVICE_INFO> devices;
    std::map<std::string, TQ_VS_INTVALUE> ints;
    std::map<std::string, TQ_VS_ENUMVALUE> enums;
    std::map<std::string, std::string> strings;
    std::map<std::string, unsigned int> accessModes;
    std::map<unsigned int, std::string> descriptions; // device-described codes
    TQ_VS_FILE_ACCESS lastFileAccess{};
    uint32_t fileSize = 0;
    TQ_VS_FILE_ACCESS_PROGRESS progress{};
    std::string xml;
    unsigned int xmlReads = 0;
    std::deque<FakeFrame> frames;
    std::vector<const TQ_VS_RESULT_DATA*> held;
    int released = 0;
    TQ_VS_EventCallBack eventCallback = nullptr;
    void* eventUser = nullptr;
    std::string eventName;

    int Called(const char* name); // records; returns the scripted failure or 0
    int Count(const std::string& name) const;
};

// Fresh state for each test.
FakeSdk& Fake();
void ResetFake();
