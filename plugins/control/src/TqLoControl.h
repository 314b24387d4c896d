#pragma once
// One camera's control object: owns the camera interface made through the
// interface factory, the last error, the login state, the module mirror and
// the device-file buffers; carries the camera's result frames to the reader
// of GetFrameData.
#include <QFuture>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <memory>
#include <utility>

#include "CCamInterface.h"
#include "OxaDeviceInfo.h"
#include "OxaJson2UiXml.h"
#include "TqLoControlInterface.h"
#include "DeviceFileBuffer.h"
#include "HostExceptionCallback.h"
#include "TqLoDisplaySource.h"
#include "TqLoFrameBuffers.h"
#include "TqLoFrameDoubleBuffer.h"
#include "TqLoRecordSource.h"
#include "TqLoResultRecords.h"
#include "StoppablePause.h"

class TqLoParseResult;
class TqLoRenderManager;

class TqLoControl : public TqLoControlInterface, public TqLoDisplaySource, public TqLoRecordSource {
public:
    explicit TqLoControl(int deviceIndex);
    ~TqLoControl() override;
    TqLoControl(const TqLoControl&) = delete;
    TqLoControl& operator=(const TqLoControl&) = delete;

    // Identity, errors, session
    void SetDeviceInfo(const OXA_STRUCT_DEVICE_INFO* info) override;
    int GetDeviceInfo(void* out) override;
    int GetDeviceID() override;
    bool SetDeviceUserID(const char* name) override;
    QString GetSerialNumber() override;
    QString GetDisplayName() override;
    int GetDeviceSeries() override;
    QString GetLastErrorString() override;
    unsigned GetLastErrorCode() override;
    QString GetErrorDescription(unsigned code) override;
    bool ForceIP(unsigned ip, unsigned mask, unsigned gateway) override;
    bool ForceIPType(unsigned type) override;
    bool ResetPassword(const char* keyFilePath) override;
    bool Login(const char* user, const char* password) override;
    bool Logout() override;
    QString GetLoginPassword() override;

    // Modules and abilities
    bool IsValidModule(const Module& module) override;
    Module AddModule(const QString& moduleName, int preModuleId) override;
    Module FindModuleByID(int id) override;
    Module FindModuleByName(const QString& name) override;
    bool DeleteModule(int id) override;
    Module DuplicateModule(int id) override;
    bool RefreshModuleList() override;
    bool SetModuleResultDrawEnable(const QMap<int, bool>& enable) override;
    bool SetModuleCustomName(int id, const char* name) override;
    int SelectModuleByName(const QString& name) override;
    bool SetCurrentModule(int id) override;
    int GetCurrentModuleID() override;
    QString GetModuleXml(const QString& moduleName) override;
    QList<ModuleAbility> GetClassfyAbilities1() override;
    QList<ModuleAbility> GetClassfyAbilities2() override;
    QList<ModuleAbility> GetClassfyAbilities3() override;
    QList<ModuleAbility> GetClassfyAbilities4() override;
    QList<ModuleAbility> GetClassfyAbilities5() override;
    QList<Module> GetClassfyModules1() override;
    QList<Module> GetClassfyModules2() override;
    QList<Module> GetClassfyModules3() override;
    QList<Module> GetClassfyModules4() override;
    QList<Module> GetClassfyModules5() override;

    // Base image, regions, models and algorithm files
    bool CheckBaseImageExist() override;
    bool SetCurrentImageAsBaseImage() override;
    bool WriteBaseImage(const char* name, const void* data, int size) override;
    bool ImportSavedImageAsBaseImage(const char* name) override;
    QString GetImageMask() override;
    QString GetModuleRoi() override;
    bool SetModuleRoi(const QString& json) override;
    QString GetModelRoi() override;
    bool SetModelRoi(const QString& json) override;
    bool ImportDlModel(const QString& localPath) override;
    bool ExportDlModel(const QString& deviceName, const QString& localPath) override;
    QString GetModelMng() override;
    QString GetHistJson() override;
    QString GetEdgePointJson() override;
    int GetModelImageSize() override;
    bool ReadModelImage(void* buffer, int size) override;
    bool UploadTrainImage(const QString& localPath) override;
    bool GetTrainImage(const QString& name, QImage* out) override;
    QString GetAlgoPrivate() override;
    bool ImportTrainImage(bool typeFlag, bool fromLocalFile, const QString& path) override;
    bool GetTrainImageUtf8(const QString& name, QImage* out) override;
    bool RunExternImage(const QString& imageName) override;
    bool DeleteAnomalyTrainImage(const QString& name) override;
    bool SetAnomalyDelTrainImgType(bool flag) override;
    bool DeleteAnomalyModel(const QString& name) override;
    QString GetAlgoPrivateA() override;
    bool SetAlgoPrivate(const QString& json) override;
    QString GetAlgoPrivateB() override;
    bool SetAlgoPrivateA(const QString& json) override;
    QString GetScriptFile() override;
    bool SetScriptFile(const QString& text) override;

    // Nodes and registers
    bool GetFileAccessProgress(qint64* total, qint64* current) override;
    bool GetPushInfo(int* type, int* state, qint64* rate) override;
    bool InvalidateNodes() override;
    bool GetIntegerNodeValue(const char* name, _OXA_STRUCT_INTVALUE_* out, bool flag) override;
    bool SetIntegerNodeValue(const char* name, qint64 value) override;
    bool GetFloatNodeValue(const char* name, _OXA_STRUCT_FLOATVALUE_* out, int flag) override;
    bool SetFloatNodeValue(const char* name, float value) override;
    bool GetEnumNodeValue(const char* name, _OXA_STRUCT_ENUMVALUE_* out, int flag) override;
    bool SetEnumNodeValue(const char* name, unsigned value) override;
    bool GetBoolNodeValue(const char* name, bool* out, int flag) override;
    bool SetBoolNodeValue(const char* name, bool value) override;
    bool GetStringNodeValue(const char* name, QString* out, int* maxLength, bool flag) override;
    bool SetQStringNodeValue(const char* name, const QString& value) override;
    bool SetStringNodeValue(const char* name, const char* value) override;
    bool SetCommandNodeValue(const char* name) override;
    bool SetNodeValue(const char* name, unsigned type, void* value) override;
    bool GetNodeValue(const char* name, void* value, unsigned size) override;
    bool GetValueFromReg(qint64 address, void* buffer, qint64 length) override;
    bool SetValueFromReg(qint64 address, const void* buffer, qint64 length) override;
    bool GetNodeAccessMode(const char* name, int* mode) override;
    bool GetNodeFeature(const char* name, NODE_FEATURE* out) override;
    bool GetNodeEnumNameValue(const char* name, ENUM_NAME_VALUE_LIST* out) override;

    // Schemes on the device
    bool GetProjectList(void** buffer, int* length) override;
    QString GetCurrentSolutionName() override;
    bool CreateProject() override;
    bool SaveProject(const char* name, bool* flag) override;
    bool DeleteProject(const char* name) override;
    bool LoadProject(const char* name) override;
    bool GetDISwitchSrcList(void** buffer, int* length) override;
    bool UpdateModuleList() override;
    bool CopyProject(const char* source, const char* target) override;
    bool RenameProject(const char* source, const char* target) override;
    bool SaveProjectAs(const char* target) override;
    bool ImportSolution(const QString& localPath) override;
    int GetSolutionFileSize(const char* name) override;
    bool ExportSolution(const char* name, const QString& localPath, int size) override;
    bool SwitchSolutionParam(const char* name) override;
    int GetBaseThumbnailSize(const char* name) override;
    bool ReadBaseThumbnail(const char* name, void* buffer, int size) override;

    // Acquisition, rendering and run control
    void SetImageCallback(ImageCallback fn, void* user) override;
    bool SetImageJpegMode(bool jpeg, float maxDisplayFps) override;
    bool IsContinuousRunning() override;
    bool StartGrabbing() override;
    bool StopGrabbing() override;
    bool StartContinuousRun() override;
    bool RunOnce() override;
    bool StopRun() override;
    bool RunTestImageOnce() override;
    bool StopAcquisition() override;
    bool PauseGrabbing() override;
    bool RecoverGrabbing() override;
    bool RunSingleModule() override;
    bool RunBaseImageMode() override;
    bool IsBaseImageRunning() override;
    bool RefreshRender(bool force) override;
    void ClearRender() override;
    bool StartSaveImage() override;
    bool GetRuntimeInfo(RuntimeInfo* out) override;
    bool ResetRunCount() override;

    // Logs, stored images and test images
    bool QueryDeviceLog(const LogQuery* query, void** buffer, int* length) override;
    bool GetAllDeviceLog(void** buffer, int* length) override;
    bool PrepareAllDeviceLog(const LogRange* range) override;
    bool QuerySaveImage(const ImageQuery* query, void** buffer, int* length) override;
    bool ReadSaveImage(const char* name, void* buffer, int size, unsigned* length) override;
    bool DeleteSaveImage(const char* name) override;
    bool QueryTestImage(const ImageQuery* query, void** buffer, int* length) override;
    bool ReadTestImage(const char* name, void* buffer, int size, unsigned* length) override;
    bool DeleteTestImage(const char* name) override;
    bool CleanAllTestImages() override;

    // Maintenance
    int LocalUpgrade(const char* filePath) override;
    int GetUpgradeProgress(unsigned* percent) override;
    bool CheckLoginPassword(const char* password) override;
    bool ChangePassword(const char* oldPassword, const char* newPassword) override;
    bool ResetDevice(const char* password) override;
    bool RebootDevice() override;
    bool ImportDevGlobalConfig(const QString& localPath) override;
    bool ExportDevGlobalConfig(const char* name, const QString& localPath) override;

    // Editing lists and module-scoped values
    bool GetSubscribeSource(QJsonObject* out) override;
    bool getOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows) override;
    bool setOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows) override;
    bool getFormatEditList(FormatEditList* out) override;
    bool setFormatEditList(const FormatEditList* list) override;
    bool GetModuleBoolNodeValue(const QString& module, const QString& node, bool* out) override;
    bool SetModuleBoolNodeValue(const QString& module, const QString& node, const bool& value) override;
    bool GetModuleEnumNodeValue(const QString& module, const QString& node, _OXA_STRUCT_ENUMVALUE_* out) override;
    bool SetModuleEnumNodeValue(const QString& module, const QString& node, unsigned value) override;

    // Test images (continued)
    bool WriteTestImage(const char* name, const void* data, int size) override;
    bool GetAllTestImages(void** buffer, int* length) override;
    bool SetTestImageEnable(bool enable) override;
    bool GetTestImageEnable(bool* out) override;
    bool SetTestImageRunPos(int position) override;
    bool GetTestImageRunPos(int* out) override;
    bool ChangeTestImagePos(int currentPos, int movePos) override;
    bool ImportSavedImageAsTestImage(const char* name) override;

    // Subscriptions, callbacks and the rest
    bool GetSubscribeSourceByID(const QString& filter, int moduleId, QJsonObject* out) override;
    bool GetSubscribeSourceByName(const QString& filter, const QString& module, QJsonObject* out) override;
    bool SetModuleBoolNodeValueByID(int moduleId, const QString& node, bool value) override;
    bool GetModuleBoolNodeValueByID(int moduleId, const QString& node, bool* out) override;
    bool SubscribeModule(int subId, const char* subName, int pubId, const char* pubName) override;
    bool SetExceptionCallback(ExceptionCallback fn, void* user) override;
    bool SetEventCallback(EventCallback fn, void* user) override;
    bool GetFeatureTranslate(QMap<QString, QStringList>* out) override;
    bool GetStateFlag() override;
    bool GetModuleIntegrity(const QString& module, bool* complete) override;
    bool GetFormatAbnormal(bool* enable, QString* text) override;
    bool SetFormatAbnormal(bool enable, const QString& text) override;
    bool getCombinationJudgeExitedEditList(int moduleId, QJsonObject* out) override;
    bool setCombinationJudgeExitedEditList(int moduleId, const QJsonObject& list) override;
    bool GetCameraCalibData(int moduleId, QBuffer* out) override;
    bool GetCameraCalibPoint(int moduleId, QString* out) override;
    bool SetCameraCalibPoint(int moduleId, const QString& json, const QString& triggerNode) override;
    bool GetTemplateTrainLabelData(int moduleId, QJsonObject* out) override;
    bool ImportModel(int moduleId, const QString& localPath) override;
    bool ExportModel(int moduleId, const QString& deviceName, const QString& localPath) override;
    bool GetRegExpRule(int moduleId, QString* out) override;
    bool SetRegExpRule(int moduleId, const QString& rule) override;

    // Outside the interface.
    void LoadDeviceAbiList();
    void GetModuleDrawEnableMap(QMap<int, bool>* out) override;

    // Device files (the file kinds are the device's "FileSelector" values).
    unsigned ReadDeviceFile(unsigned selector, const char* accessName, const char* fileName);
    int ReadDeviceFileData(const char* fileName, unsigned selector, void* buffer, int size, unsigned* length);
    int WriteDeviceFile(const char* fileName, unsigned selector, const void* data, int size);
    bool SetCommandAndFileAccessRead(const char* command, const char* fileName, unsigned selector,
                                     DeviceFileBuffer* cache, int* length);
    // Queries the file's size, then reads it whole into cache. An absent or
    // empty file is logged and fails without recording a code.
    bool ReadSizedDeviceFile(const char* fileName, unsigned selector, DeviceFileBuffer* cache, int* length);
    bool ReadModuleDisplayJson(const char* moduleName, char* buffer, uint32_t size, uint32_t* length) override;
    std::unique_lock<std::recursive_mutex> HoldFileSelection() override
    {
        return std::unique_lock<std::recursive_mutex>(m_moduleMutex);
    }

    // Result road: the data task keeps the newest frame; the render thread
    // copies it out once with GetFrameData.
    uint32_t GetFrameData(FRAME_BUFFER* frame, RESULT_BUFFER* result, CHUNK_LIST* chunks);
    // Frames whose chunk data did not hold together; dropped, never handed out.
    uint32_t GetDroppedFrameCount() const { return m_frames.DroppedFrames(); }
    static constexpr uint32_t kMalformedChunkData = 0x90006001;
    // Cuts GigE Vision chunk data into the result JSON and the mask chunks;
    // 0x90006007 when a buffer is too small (the lengths tell what is needed).
    static uint32_t DecodeChunks(const unsigned char* data, int length, const char* layoutText, int layoutLength,
                                 RESULT_BUFFER* result, CHUNK_LIST* chunks);
    static bool ParseChunkLayout(const char* text, uint32_t length, CHUNK_LAYOUT* out);
    static void ReadChunkField(const QJsonObject& object, const QString& key, CHUNK_FIELD* out);
    // A new render manager for frames of pixelType, started at once.
    uint32_t InitRender(int pixelType);
    TqLoParseResult* GetResultParser() const { return m_parser.get(); }
    float GetIncomingFrameRate() const { return m_incomingFrameRate; }

    // Fetch callback of the render manager: control is the TqLoControl.
    static void FetchFrameCallback(FRAME_BUFFER* frame, RESULT_BUFFER* result, CHUNK_LIST* chunks, int* status,
                                   void* control);

private:
    static constexpr unsigned kCameraMissing = 0x90006000;
    static constexpr unsigned kParameterError = 0x90006001;
    static constexpr unsigned kMallocError = 0x90006002;
    static constexpr unsigned kNoData = 0x90006005;
    static constexpr unsigned kBufferOverflow = 0x90006007;
    static constexpr unsigned kLocalFileError = 0x900061FF; // a local file could not be read or written
    // Device files several parts of the object read through the file selector.
    static constexpr unsigned kAlgoPrivateSelector = 12;
    static constexpr unsigned kDlModelSelector = 21;

    bool SetLastError(unsigned code);
    using NamedFeature = std::pair<const char*, const char*>;
    bool RunNamedCommand(std::initializer_list<NamedFeature> features, const char* command);
    void ForgetDrawEnable();
    // Runs a list command and hands out the cached buffer it filled.
    bool ReadCachedList(const char* command, const char* fileName, unsigned selector, DeviceFileBuffer* cache,
                        void** buffer, int* length);
    bool ReadNamedImage(const char* name, const char* fileName, unsigned selector, void* buffer, int size,
                        unsigned* length);
    // Writes a name to a string feature, then runs the command that acts on it.
    bool NameAndCommand(const char* nameNode, const char* name, const char* command);
    // A whole device file as UTF-8 text up to its first zero; empty when absent.
    QString ReadDeviceText(unsigned selector, const char* fileName);
    // Writes a whole device file and records the device's code.
    bool WriteDeviceBytes(const char* fileName, unsigned selector, const QByteArray& bytes);
    bool SendTrainImage(const QString& localPath);
    bool LoadTrainImage(const QByteArray& name, QImage* out);
    // Sends a local model file as "DlModel"; openFailure (if not 0) is
    // recorded when the file cannot be opened.
    bool SendModelFile(const QString& localPath, unsigned openFailure);
    // The current module's copy of a device file, read whole; a missing or
    // empty file fails without recording a code.
    bool ReadModuleFile(const char* fileName, unsigned selector, QByteArray* content);
    // Selects the module, then reads its copy of the file; the caller holds the module lock.
    bool ReadFileOfModule(int moduleId, const char* fileName, unsigned selector, QByteArray* content);
    // The module's file as UTF-8 text up to its first zero byte.
    bool ReadTextOfModule(int moduleId, const char* fileName, unsigned selector, QString* out);
    // Writes a document to a device file, then runs the command that makes
    // the module take it; false with the code of the step that failed.
    bool WriteModuleFile(const char* fileName, unsigned selector, const QByteArray& bytes, const char* command);
    bool RunAcquisitionMode(bool runOnce, bool baseImageMode, int mode);
    void DetectDeviceSeries();
    void StopDataThread();
    void GetDataThreadProc();
    void MeasureFrameRate();
    std::shared_ptr<TqLoRenderManager> RenderManager();
    void StartRender();
    void StopRender();
    void ResetRender();
    void ReleaseRender();
    QList<ModuleAbility> AbilitiesOfClass(int classfy) const;
    QList<Module> ModulesOfClass(int classfy) const;
    bool HasModuleId(int id) const;
    static void ExceptionRelay(unsigned int msgType, void* user);
    static void EventRelay(OXA_STRUCT_EVENT_INFO* info, void* user);

    bool m_baseImageRun = false;
    bool m_testImageEnabled = false;
    bool m_continuous = false;
    std::atomic<bool> m_grabbing{false};
    std::atomic<bool> m_started{false};
    const int m_deviceIndex;
    int m_deviceSeries = DEVICE_SERIES_NONE;
    int m_deviceId = -1;
    // Device file reads share it and the device's file selection: both under HoldFileSelection().
    DeviceFileBuffer m_work;
    CCamInterface* m_camera = nullptr;
    OXA_JSON2UIXML_HANDLE m_converter = 0;
    QStringList m_capabilities;
    QMap<QString, QString> m_uiXmlCache;
    QString m_lastErrorText;
    std::atomic<unsigned> m_lastErrorCode{0};
    QList<Module> m_modules;
    // The module list file as last read: the work buffer holds other files
    // soon after (module descriptions at login), and the draw flags are
    // written into this text.
    QByteArray m_moduleListText;
    QList<ModuleAbility> m_abilities;
    QFuture<void> m_dataThread;
    QMutex m_errorMutex;
    QString m_loginPassword;
    DeviceFileBuffer m_projectList, m_diSwitchList, m_logList, m_imageList, m_allTestImages;
    QMap<QString, QStringList> m_translations;
    HostExceptionCallback m_exceptionCallback;
    std::atomic<EventCallback> m_eventCallback{nullptr};
    std::atomic<void*> m_eventUser{nullptr};
    OXA_STRUCT_DEVICE_INFO m_device;
    QMap<int, bool> m_drawEnable;
    // Held by every module operation: the mirror, the caches and the device's
    // current module, so that a selection and the access after it are one step.
    mutable std::recursive_mutex m_moduleMutex;

    // Result road: the data task alone swaps the records.
    TqLoFrameDoubleBuffer m_frames;
    StoppablePause m_fetchPause; // after a failed fetch; the stop ends it
    std::atomic<uint32_t> m_frameCount{0};
    uint32_t m_sampledCount = 0;
    int64_t m_sampleTime = 0;
    std::atomic<float> m_incomingFrameRate{0.0f};
    int m_lastPixelType = -1;
    bool m_renderReady = false;
    std::unique_ptr<TqLoParseResult> m_parser;

    // Render manager and what each new one is given; the lock guards the
    // pointer and the image callback pair.
    QMutex m_renderLock;
    std::shared_ptr<TqLoRenderManager> m_render;
    ImageCallback m_imageCallback = nullptr;
    void* m_imageUser = nullptr;
    ImageCallback m_refusedImageCallback = nullptr; // the last one logged as given without a user pointer
    std::atomic<float> m_maxDisplayRate{30.0f};
};
