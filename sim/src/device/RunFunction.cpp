#include "device/RunFunction.h"

#include "device/AnomalyFunction.h"
#include "device/RegionFunction.h"

#include "device/SensorWindow.h"

#include <OxaLog.h>

#include "SimLog.h"

#include "device/CurrentScheme.h"
#include "device/DescriptionWriter.h"
#include "device/DisplayDescriptions.h"
#include "device/EditingFunction.h"
#include "device/FileStore.h"
#include "device/FormatText.h"
#include "device/ImageSource.h"
#include "device/IoFunction.h"
#include "device/ModuleFunction.h"
#include "device/ModuleKinds.h"
#include "device/Pictures.h"
#include "device/StoredImages.h"
#include "output/CommunicationLinks.h"
#include "device/TestImages.h"
#include "device/ResultFrames.h"
#include "device/ResultReport.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"
#include "protocol/StreamProtocol.h"

namespace camsim {

namespace {
constexpr const char* kBaseImageFile = "BaseImage";
constexpr const char* kTrainImageFile = "TrainImage";
// Pictures outside the image folder (base and test images) may be larger.
constexpr uint32_t kOutsidePictureRoom = 4u << 20;

bool isJpeg(const std::vector<uint8_t>& b) { return b.size() > 2 && b[0] == 0xFF && b[1] == 0xD8; }

int64_t clampToRegister(int64_t v) { return std::min<int64_t>(v, INT32_MAX); }

ScriptSettings scriptSettings(const CameraOptions* options)
{
    ScriptSettings s;
    if (options) {
        s.runner = options->scriptRunner;
        s.timeLimit = std::chrono::milliseconds(options->scriptTimeLimitMs);
    }
    return s;
}
} // namespace

RunFunction::RunFunction(DeviceServices& services)
    : m_services(services), m_features(reg::RunFunctionBlock, reg::FunctionBlockSize),
      m_engine(scriptSettings(services.options)), m_sending(services.links)
{
    auto locked = [this](auto get) {
        return [this, get]() -> int64_t {
            std::lock_guard<std::mutex> lock(m_mutex);
            return get();
        };
    };
    m_features.enumeration(
        "AcquisitionMode",
        {{"Once", int(RunMode::Once)},
         {"Continuous", int(RunMode::Continuous)},
         {"BaseImage", int(RunMode::BaseImage)},
         {"SingleModule", int(RunMode::SingleModule)},
         {"TestImage", int(RunMode::TestImage)}},
        locked([this] { return int64_t(m_mode); }),
        [this](const Requester&, int64_t v) {
            OXA_LOG_Format(oxalog::Info, kLogModule, "run control: AcquisitionMode = %d", int(v));
            std::lock_guard<std::mutex> lock(m_mutex);
            m_mode = RunMode(v);
            return uint16_t(gvcp::Success);
        });
    m_features.boolean("CommandImageMode", locked([this] { return int64_t(m_imageMode); }),
                       [this](const Requester&, int64_t v) {
                           OXA_LOG_Format(oxalog::Info, kLogModule, "run control: CommandImageMode = %d", int(v != 0));
                           std::lock_guard<std::mutex> lock(m_mutex);
                           m_imageMode = v != 0;
                           return uint16_t(gvcp::Success);
                       });
    // Triggered: a continuous run makes a frame only for each software trigger.
    m_features.enumeration("TriggerMode", {{"Off", 0}, {"On", 1}}, locked([this] { return int64_t(m_triggered); }),
                           [this](const Requester&, int64_t v) {
                               OXA_LOG_Format(oxalog::Info, kLogModule, "run control: TriggerMode = %d", int(v));
                               std::lock_guard<std::mutex> lock(m_mutex);
                               m_triggered = v != 0;
                               return uint16_t(gvcp::Success);
                           });
    // The host's multi-camera view asks for JPEG frames; they are JPEG already.
    m_features.enumeration("ImageJpegMode", {{"Off", 0}, {"On", 1}}, locked([this] { return int64_t(m_jpegMode); }),
                           [this](const Requester&, int64_t v) {
                               OXA_LOG_Format(oxalog::Info, kLogModule, "run control: ImageJpegMode = %d", int(v));
                               std::lock_guard<std::mutex> lock(m_mutex);
                               m_jpegMode = v != 0;
                               return uint16_t(gvcp::Success);
                           });
    m_features.command("TriggerSoftware", [this](const Requester&) {
        RunMode mode;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_triggered)
                return uint16_t(gvcp::Success);
            mode = m_mode;
        }
        request(mode);
        return uint16_t(gvcp::Success);
    });
    m_features.command("TestImageRunOnce", [this](const Requester& who) {
        OXA_LOG_Format(oxalog::Info, kLogModule, "run control: TestImageRunOnce");
        runTestImages(who);
        return uint16_t(gvcp::Success);
    });
    m_features.integer("LoDeviceSolutionTotalNumber", locked([this] { return clampToRegister(m_total); }), {}, 0,
                       INT32_MAX);
    m_features.integer("LoDeviceSolutionNgNumber", locked([this] { return clampToRegister(m_ng); }), {}, 0,
                       INT32_MAX);
    m_features.integer("LoDeviceSolutionRunningTime",
                       locked([this] { return clampToRegister(runningSecondsLocked()); }), {}, 0, INT32_MAX);
    m_features.integer("LoDeviceSolutionRunningResult", locked([this] { return int64_t(m_lastResult); }), {}, 0, 1);
    // 1 while the scheme runs continuously: a host that logs in again
    // resumes a continuous run on it.
    m_features.integer("LoDeviceSolutionRunningState",
                       locked([this] { return int64_t(m_acquiring && m_mode == RunMode::Continuous ? 1 : 0); }), {},
                       0, 1);
    m_features.command("LoDeviceCmdResetNumber", [this](const Requester&) {
        OXA_LOG_Format(oxalog::Info, kLogModule, "run control: LoDeviceCmdResetNumber");
        resetCounters();
        return uint16_t(gvcp::Success);
    });
}

void RunFunction::describe(DescriptionWriter& x) const
{
    m_features.describeAs(category(), x);
}

std::optional<std::vector<uint8_t>> RunFunction::produceFile(const DeviceFileKind& kind, const std::string& accessName)
{
    if (std::string(kind.name) != kDisplayJsonFile)
        return std::nullopt;
    auto text = displayDescription(accessName);
    if (!text)
        return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool RunFunction::continuous() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mode == RunMode::Continuous && !m_triggered;
}

void RunFunction::request(RunMode mode)
{
    // The run mode is taken now: the host ends it right after asking.
    const auto* regions = m_services.find<RegionFunction>();
    std::optional<std::string> training =
        mode == RunMode::BaseImage && regions ? regions->externRunImage() : std::nullopt;
    // Its feature box is known once the run is accepted, as the host reads it back at once.
    auto* anomaly = m_services.find<AnomalyFunction>();
    const DeviceFileKind* kind = findDeviceFileKind(kTrainImageFile);
    if (std::optional<std::vector<uint8_t>> picture = training && anomaly && kind ? m_services.files.read(*kind, *training)
                                                                                  : std::nullopt)
        anomaly->noteRun(*training, decodePicture(*picture));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back({mode, std::nullopt, false, training});
    }
    m_requested.notify_all();
}

void RunFunction::runTestImages(const Requester& who)
{
    auto* tests = m_services.find<TestImages>();
    const size_t count = tests ? tests->count() : 0;
    bool sweep;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        sweep = m_mode == RunMode::TestImage;
        if (!sweep) {
            m_requests.push_back({RunMode::TestImage, std::nullopt, false, std::nullopt}); // one run on the image at the run position
        } else if (count == 0) {
            m_requests.push_back({RunMode::TestImage, std::nullopt, true, std::nullopt});
        } else {
            for (size_t i = 0; i < count; ++i)
                m_requests.push_back({RunMode::TestImage, i, i + 1 == count, std::nullopt});
        }
    }
    m_requested.notify_all();
    // A sweep goes out even after an acquisition stop ended the last one:
    // the host that keeps its server asks for each sweep by this command alone.
    if (sweep && m_services.resumeStream && !m_services.resumeStream(who))
        OXA_LOG_Format(oxalog::Warn, kLogModule, "the test images ran for no host: it keeps no result server");
}

bool RunFunction::takeRunRequest(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_requested.wait_for(lock, timeout, [this] { return !m_requests.empty(); }))
        return false;
    m_taken = m_requests.front();
    m_requests.pop_front();
    m_frameDue = true;
    return true;
}

void RunFunction::acquisitionStarted()
{
    RunMode mode;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_acquiring)
            m_acquiringSince = std::chrono::steady_clock::now();
        m_acquiring = true;
        mode = m_mode;
    }
    // A single run per start; a test image waits for "TestImageRunOnce".
    if (mode != RunMode::Continuous && mode != RunMode::TestImage)
        request(mode);
}

void RunFunction::acquisitionStopped()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_acquiring)
        m_runningTime += std::chrono::steady_clock::now() - m_acquiringSince;
    m_acquiring = false;
    m_requests.clear();
    m_taken.reset();
}

void RunFunction::resetCounters()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_total = m_ng = 0;
    m_lastResult = kRunOk;
    m_runningTime = {};
    m_acquiringSince = std::chrono::steady_clock::now();
    m_histograms.clear();
}

int64_t RunFunction::runningSecondsLocked() const
{
    auto t = m_runningTime;
    if (m_acquiring)
        t += std::chrono::steady_clock::now() - m_acquiringSince;
    return std::chrono::duration_cast<std::chrono::seconds>(t).count();
}

RunFunction::Statistics RunFunction::statistics() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_total, m_ng, runningSecondsLocked(), m_lastResult,
            m_acquiring && m_mode == RunMode::Continuous ? 1 : 0, m_requests.size() + (m_frameDue ? 1u : 0u)};
}

void RunFunction::frameWritten(uint64_t blockId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frameDue = false;
        if (m_sweepEndBlock != blockId)
            return;
        m_sweepEndBlock.reset();
    }
    OXA_LOG_Format(oxalog::Info, kLogModule, "run control: the test images ran (frame %llu)",
                   static_cast<unsigned long long>(blockId));
    if (m_services.postEvent)
        m_services.postEvent("TestImageEnd_OK");
}

uint32_t RunFunction::payloadSize() const
{
    // The picture and a mask of at most its size, or a larger outside picture.
    size_t largest = m_services.images.largestJpeg();
    return uint32_t(std::max<size_t>(2 * largest, kOutsidePictureRoom) + kFrameChunkReserve);
}

std::optional<int> RunFunction::currentModule() const
{
    // The module selection ("ModuleID") belongs to the module function;
    // without one the whole scheme runs.
    const auto* modules = m_services.find<ModuleFunction>();
    int id = modules ? modules->currentModule() : -1;
    return id >= 0 ? std::optional<int>(id) : std::nullopt;
}

RunFunction::Picture RunFunction::pictureFor(const RunRequest& request)
{
    const RunMode mode = request.mode;
    bool imageMode;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        imageMode = m_imageMode;
    }
    std::optional<std::vector<uint8_t>> outside;
    int testRunPos = 0;
    auto* tests = m_services.find<TestImages>();
    bool testImage = mode == RunMode::TestImage || (tests && tests->enabled() && mode != RunMode::BaseImage && !imageMode);
    if (testImage) {
        if (tests) {
            outside = request.testImage ? tests->imageAt(*request.testImage) : tests->currentImage();
            testRunPos = tests->placeOf(request.testImage);
        }
        if (!outside)
            OXA_LOG_Format(oxalog::Warn, kLogModule, "no test image to run on: running on the next image");
    } else if (mode == RunMode::BaseImage || imageMode) {
        // A single-image run takes a training image instead.
        if (const std::optional<std::string>& training = request.trainingImage) {
            if (const DeviceFileKind* kind = findDeviceFileKind(kTrainImageFile))
                outside = m_services.files.read(*kind, *training);
        }
        if (const DeviceFileKind* kind = findDeviceFileKind(kBaseImageFile); kind && !outside)
            outside = m_services.files.read(*kind, m_services.scheme.name());
        if (!outside)
            OXA_LOG_Format(oxalog::Warn, kLogModule, "scheme \"%s\" has no base image: running on the first image",
                           m_services.scheme.name().c_str());
    }
    if (outside) {
        Picture p;
        p.image = decodePicture(*outside);
        if (!p.image.isNull()) {
            p.jpeg = isJpeg(*outside) ? std::move(*outside) : encodeJpeg(p.image);
            p.testImage = testImage;
            p.testRunPos = testImage ? testRunPos : 0;
            return p;
        }
        OXA_LOG_Format(oxalog::Warn, kLogModule, "the %s image is no picture: running on a folder image",
                       testImage ? "test" : "base");
    }
    size_t index = 0;
    if (mode != RunMode::BaseImage && !imageMode) {
        std::lock_guard<std::mutex> lock(m_mutex);
        index = size_t(m_nextImage++ % m_services.images.size());
    }
    const SourceImage& source = m_services.images.at(index);
    // The sensor reads out its window only: a picture of its own, not the
    // folder's (whose runs are kept by index).
    const auto* window = m_services.find<SensorWindow>();
    if (window && window->cuts()) {
        Picture p;
        p.image = window->cut(decodePicture(source.jpeg, "jpeg"));
        p.jpeg = encodeJpeg(p.image);
        return p;
    }
    return {source.jpeg, QImage(), index};
}

std::optional<ModuleOutcome> RunFunction::lastOutcome(int moduleId) const
{
    std::lock_guard<std::mutex> lock(m_outcomeMutex);
    auto it = m_lastOutcomes.find(moduleId);
    if (it == m_lastOutcomes.end())
        return std::nullopt;
    return it->second;
}

SchemeRun RunFunction::runScheme(const std::vector<ModuleInstance>& modules, uint64_t revision,
                                 const Picture& picture, std::optional<int> onlyModule, uint64_t scriptStops)
{
    // A folder picture is decoded only when it runs or becomes the reference.
    QImage image = picture.image;
    const auto decoded = [&]() -> const QImage& {
        if (image.isNull() && picture.sourceIndex)
            image = decodePicture(picture.jpeg, "jpeg");
        return image;
    };
    QImage reference;
    {
        std::lock_guard<std::mutex> lock(m_referenceMutex);
        const std::string scheme = m_services.scheme.name();
        if (m_reference.isNull() || m_referenceScheme != scheme) {
            m_reference = decoded();
            m_referenceScheme = scheme;
        }
        reference = m_reference;
    }
    if (!picture.sourceIndex)
        return m_engine.run(modules, image, onlyModule, picture.testRunPos, reference, scriptStops);
    // The folder's pictures repeat: keep their runs while the scheme stays.
    RunKey key{*picture.sourceIndex, revision, onlyModule.value_or(-1)};
    {
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        auto it = m_runs.find(key);
        if (it != m_runs.end())
            return it->second;
    }
    SchemeRun run = m_engine.run(modules, decoded(), onlyModule, 0, reference, scriptStops);
    if (run.abandoned)
        return run; // a stop cut it short: the picture's next run makes it whole
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    for (auto it = m_runs.begin(); it != m_runs.end();)
        it = std::get<1>(it->first) != revision ? m_runs.erase(it) : std::next(it);
    m_runs.emplace(key, run);
    return run;
}

wire::Bytes RunFunction::frame(uint64_t blockId, uint64_t timestampNs)
{
    // First: a stop of the stream from here on gives this frame up.
    const uint64_t scriptStops = m_engine.scriptStops();
    RunRequest taken;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        taken = m_taken.value_or(RunRequest{m_mode, std::nullopt, false, std::nullopt});
        m_taken.reset();
        m_frameDue = true;
    }
    const RunMode mode = taken.mode;
    Picture picture = pictureFor(taken);
    std::optional<int> only = mode == RunMode::SingleModule ? currentModule() : std::nullopt;
    uint64_t revision = 0;
    const std::vector<ModuleInstance> modules = m_services.scheme.modules(&revision);
    SchemeRun run = runScheme(modules, revision, picture, only, scriptStops);
    sendOutputText(run, modules, revision);
    {
        std::lock_guard<std::mutex> lock(m_outcomeMutex);
        for (const auto& m : run.modules)
            if (m.ran) {
                ModuleOutcome kept = m;
                kept.mask.reset();
                m_lastOutcomes[m.id] = std::move(kept);
            }
    }
    std::vector<ModuleMask> masks;
    for (const auto& m : run.modules)
        if (m.mask)
            masks.push_back(*m.mask);
    // A run whose results would make the frame longer than its payload size
    // turns NG with its largest texts cut (fittedResultJson), before what
    // reads its verdict. Counted as the run stands; counted again only when
    // another frame came in between.
    SolutionCounters counters;
    counters.schemeName = m_services.scheme.name();
    counters.frameId = blockId;
    m_histograms.record(run, counters.schemeName);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        counters.total = m_total + 1;
        counters.ng = m_ng + (run.ok ? 0 : 1);
    }
    const size_t besides = payloadBesidesResult(picture.jpeg, masks);
    std::string json =
        fittedResultJson(run, counters, m_minItems, payloadSize() > besides ? payloadSize() - besides : 0);
    if (run.storePicture)
        if (auto* stored = m_services.find<StoredImages>())
            stored->addRunPicture(picture.jpeg, !run.ok, run.storeAsBmp);
    if (picture.testImage) {
        if (auto* tests = m_services.find<TestImages>()) {
            if (taken.testImage)
                tests->setVerdictAt(*taken.testImage, !run.ok);
            else
                tests->setCurrentVerdict(!run.ok);
        }
    }
    if (taken.endsSweep) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sweepEndBlock = blockId;
    }

    const SolutionCounters counted = counters;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_total;
        if (!run.ok)
            ++m_ng;
        m_lastResult = run.ok ? kRunOk : kRunNg;
        counters.total = m_total;
        counters.ng = m_ng;
    }
    if (counters.total != counted.total || counters.ng != counted.ng)
        json = resultJson(run, counters, m_minItems);
    wire::Bytes out = resultFrame(blockId, timestampNs, picture.jpeg, masks, json);
    if (out.size() - stream::kHeaderSize > payloadSize())
        OXA_LOG_Format(oxalog::Warn, kLogModule, "frame %llu exceeds the payload size (%zu bytes)",
                       static_cast<unsigned long long>(blockId), out.size() - stream::kHeaderSize);
    return out;
}

std::shared_ptr<const OutputSending::Senders> RunFunction::sendersOf(const std::vector<ModuleInstance>& modules,
                                                                    uint64_t revision)
{
    std::lock_guard<std::mutex> lock(m_sendersMutex);
    if (m_senders && m_sendersRevision == revision)
        return m_senders;
    auto senders = std::make_shared<OutputSending::Senders>();
    for (const ModuleInstance& m : modules) {
        const ModuleKind* kind = findModuleKind(m.kind);
        const Json::Value on = kind && kind->classfy == 3 ? m.params[m.kind + "_enable"] : Json::Value();
        if ((on.isBool() || on.isIntegral()) && on.asInt64() != 0)
            senders->emplace_back(m.id, m.kind);
    }
    m_senders = std::move(senders);
    m_sendersRevision = revision;
    return m_senders;
}

void RunFunction::sendOutputText(SchemeRun& run, const std::vector<ModuleInstance>& modules, uint64_t revision)
{
    if (m_services.links)
        for (ModuleOutcome& o : run.modules)
            if (const auto failure = o.ran ? m_services.links->failure(o.id) : std::nullopt)
                markFailed(o, failure->en, failure->cn);
    const std::shared_ptr<const OutputSending::Senders> senders = sendersOf(modules, revision);
    if (senders->empty())
        return;
    for (const ModuleOutcome& o : run.modules) {
        if (o.kind != "format" || !o.ran)
            continue;
        std::optional<std::string_view> text = builtFormatText(o);
        // A text that could not be built goes out as the failure prompt, when that is on.
        std::pair<bool, std::string> abnormal;
        if (!text && !o.ok)
            if (const auto* editing = m_services.find<EditingFunction>())
                if (abnormal = editing->formatAbnormal(); abnormal.first)
                    text = abnormal.second;
        if (!text || text->empty())
            continue;
        const auto* io = m_services.find<IoFunction>();
        m_sending.send(*text, senders, io ? io->scheduledOutputDelay() : std::chrono::milliseconds(0));
    }
}

} // namespace camsim
