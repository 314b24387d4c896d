#pragma once
// Runs the current scheme: the run modes ("AcquisitionMode",
// "CommandImageMode", "TestImageRunOnce": in the test-image mode a run of
// every test image from the first, ended by the event "TestImageEnd_OK"),
// the runtime statistics
// ("LoDeviceSolution*", "LoDeviceCmdResetNumber"), the frames of the result
// stream (each one a run of the scheme engine on the next picture) and the
// modules' display descriptions ("DisplayJson").
#include <condition_variable>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"
#include "device/FrameSource.h"
#include "device/OutputSending.h"
#include "device/SchemeEngine.h"
#include "device/ValueHistograms.h"

namespace camsim {

// "AcquisitionMode" values.
enum class RunMode : int { Once = 0, Continuous = 2, BaseImage = 3, SingleModule = 6, TestImage = 7 };

class RunFunction : public DeviceFunction, public FrameSource {
public:
    explicit RunFunction(DeviceServices& services);

    std::string category() const override { return "SolutionRunControl"; }
    void describe(DescriptionWriter& x) const override;
    void map(DeviceMemory& memory) override { m_features.map(memory); }
    std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& kind, const std::string& accessName) override;

    bool continuous() const override;
    bool takeRunRequest(std::chrono::milliseconds timeout) override;
    wire::Bytes frame(uint64_t blockId, uint64_t timestampNs) override;
    void frameWritten(uint64_t blockId) override;
    void abandonFrame() override { m_engine.interruptScripts(); }
    uint32_t payloadSize() const override;
    void acquisitionStarted() override;
    void acquisitionStopped() override;

    void setMinimumResultItems(int items) override { m_minItems = items; }

    struct Statistics {
        int64_t total = 0, ng = 0, runningSeconds = 0;
        int runningResult = 0, runningState = 0;
        uint64_t runsWaiting = 0; // asked for, their frame not yet written
    };
    Statistics statistics() const;
    // What the module found in the last run that ran it (masks left out).
    std::optional<ModuleOutcome> lastOutcome(int moduleId) const;
    // The texts the communication modules sent after runs.
    std::vector<SentOutput> sentOutputs() const { return m_sending.sent(); }

private:
    // One run the host asked for.
    struct RunRequest {
        RunMode mode = RunMode::Continuous;
        std::optional<size_t> testImage; // a run of the sweep: the test image's list index
        bool endsSweep = false;          // its frame is followed by "TestImageEnd_OK"
        // A base-image run asked for in the single-image run mode: the training image it takes.
        std::optional<std::string> trainingImage;
    };
    struct Picture {
        std::vector<uint8_t> jpeg;
        QImage image;
        std::optional<size_t> sourceIndex; // an image of the image folder
        bool testImage = false;
        int testRunPos = 0; // the test image's 1-based place in the list
    };
    Picture pictureFor(const RunRequest& request);
    void runTestImages(const Requester& who);
    // The output format's text of the run, sent by every switched-on
    // communication module (after the scheduled output's delay); a module
    // whose endpoint could not open reports its failure in the run.
    // `modules` at `revision`: the scheme as this run ran it.
    void sendOutputText(SchemeRun& run, const std::vector<ModuleInstance>& modules, uint64_t revision);
    // The switched-on communication modules of `modules`, found again only
    // when the scheme changed.
    std::shared_ptr<const OutputSending::Senders> sendersOf(const std::vector<ModuleInstance>& modules,
                                                          uint64_t revision);
    std::optional<int> currentModule() const;
    // `modules` at `revision`: the scheme as the run reads it, once, for a
    // frame that began at `scriptStops` (SchemeEngine::scriptStops()).
    SchemeRun runScheme(const std::vector<ModuleInstance>& modules, uint64_t revision, const Picture& picture,
                        std::optional<int> onlyModule, uint64_t scriptStops);
    void request(RunMode mode);
    void resetCounters();
    int64_t runningSecondsLocked() const;

    DeviceServices& m_services;
    FeatureTable m_features;
    SchemeEngine m_engine;
    int m_minItems = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_requested;
    RunMode m_mode = RunMode::Continuous;
    bool m_imageMode = false; // "CommandImageMode": run on the base image
    bool m_triggered = false; // "TriggerMode" On: frames only on "TriggerSoftware"
    bool m_jpegMode = false;  // "ImageJpegMode": kept for the host, frames are JPEG either way
    bool m_acquiring = false;
    std::deque<RunRequest> m_requests;
    std::optional<RunRequest> m_taken; // the request the next frame answers
    bool m_frameDue = false; // from a request's take (or a frame's start) until the frame is written
    std::optional<uint64_t> m_sweepEndBlock; // the frame after which the sweep's end is told
    uint64_t m_nextImage = 0;
    int64_t m_total = 0, m_ng = 0;
    int m_lastResult = 0;
    std::chrono::steady_clock::duration m_runningTime{};
    std::chrono::steady_clock::time_point m_acquiringSince;

    mutable std::mutex m_outcomeMutex;
    std::map<int, ModuleOutcome> m_lastOutcomes;

    ValueHistograms m_histograms;
    // What matching tools compare with: the first picture of the scheme.
    std::mutex m_referenceMutex;
    std::string m_referenceScheme;
    QImage m_reference;

    // Runs of the folder's images, per image, while the scheme is unchanged.
    using RunKey = std::tuple<size_t, uint64_t, int>;
    std::mutex m_cacheMutex;
    std::mutex m_sendersMutex;
    std::shared_ptr<const OutputSending::Senders> m_senders; // at m_sendersRevision
    uint64_t m_sendersRevision = 0;
    std::map<RunKey, SchemeRun> m_runs;

    // Last, so that its delayed texts stop before anything else goes.
    OutputSending m_sending;
};

} // namespace camsim
