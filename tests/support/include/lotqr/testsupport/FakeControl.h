#pragma once
// A scripted stand-in for one camera's control object, for tests of every
// layer that talks to a camera through TqLoControlInterface. Node values,
// enumeration lists, module lists and return values are scripted; any
// operation can be made to fail with a code; every call is logged.
// Thread-safe: tests may call it from several threads at once.
#include <QMutex>
#include <QWaitCondition>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "OxaDeviceInfo.h"
#include "TqLoControlInterface.h"

class QThread;

namespace lotqr::test {

class FakeControl : public TqLoControlInterface {
public:
    // Code a scripted failure records unless told otherwise: "unknown error".
    static constexpr unsigned kDefaultFailure = 0x900061FFu;

    explicit FakeControl(int deviceIndex = -1);
    ~FakeControl() override;

    // Node values, as scripted or last written. GetPushInfo reads the integer
    // nodes "LoPushType", "LoPushState" and "LoPushRate", GetTestImageEnable
    // the boolean "TestImageEnable".
    void SetIntNode(const QString& name, qint64 value, qint64 min = 0, qint64 max = 0, qint64 inc = 1);
    void SetFloatNode(const QString& name, float value, float min = 0, float max = 0);
    void SetEnumNode(const QString& name, unsigned value, const QList<unsigned>& supported);
    void SetBoolNode(const QString& name, bool value);
    void SetStringNode(const QString& name, const QString& value);
    QVariant NodeValue(const QString& name) const; // invalid for an unknown node
    // The name under which a module's node is scripted and kept by the
    // ...ByID operations (so far the Boolean ones): "<id>/<node>". A module's
    // filter rules are the string node "<id>/AlgoRegExp" (GetRegExpRule reads
    // it, empty when unscripted; SetRegExpRule keeps what it is given).
    static QString ModuleNodeName(int moduleId, const QString& node)
    {
        return QString::number(moduleId) + QLatin1Char('/') + node;
    }
    // The same by module name, for the operations that select the module by
    // name ("logic/LogicType"); GetModuleIntegrity reads the enumeration
    // "<module>/LoModuleIntegrityState" (0 complete; unscripted: fails).
    static QString ModuleNodeName(const QString& module, const QString& node)
    {
        return module + QLatin1Char('/') + node;
    }

    // Every later call of `operation` fails with `code`, `times` times (-1:
    // always; 0 ends the failure). A failing call records the code as the
    // last error and returns false or its empty value.
    void FailCall(const QString& operation, unsigned code = kDefaultFailure, int times = -1);
    // What an operation returning a text or a number returns; for
    // GetSubscribeSourceByID and GetSubscribeSourceByName a QVariantMap, the
    // sources document; for
    // GetFileAccessProgress a QVariantList of the total and the amount done;
    // for getOperatorExitedEditList a QVariantMap of "mode" and "rows" (string
    // lists), for getCombinationJudgeExitedEditList a QVariantMap, the
    // document (a successful set call replaces either);
    // for GetTemplateTrainLabelData a QVariantMap, the training document; for
    // GetTrainImage and GetTrainImageUtf8 a QImage, the image every name reads;
    // for GetCameraCalibData the bytes.
    void SetResult(const QString& operation, const QVariant& value);
    // Runs inside every call of `operation`, without the fake's lock held
    // (a test may block there to keep a call in flight).
    void SetCallHook(const QString& operation, std::function<void()> hook);

    void SetModules(const QList<Module>& modules);
    void SetAbilities(int classfy, const QList<ModuleAbility>& abilities); // class 1..5
    void SetClassfyModules(int classfy, const QList<Module>& modules);    // class 1..5
    void SetFeatureTranslate(const QMap<QString, QStringList>& map);
    // The output format list of the module "format", as scripted or last
    // written. As on the camera, reading an empty list fails.
    void SetFormatList(const FormatEditList& list);
    FormatEditList FormatList() const;
    // GetModuleXml of a module name; names without one answer the scripted
    // result of "GetModuleXml" (empty unless set).
    void SetModuleXml(const QString& moduleName, const QString& xml);
    // GetNodeFeature of a feature: the names of the nodes that tell whether
    // it is implemented, available and locked. Unknown features answer false.
    void SetNodeFeature(const QString& feature, const QString& implemented, const QString& available,
                        const QString& locked);
    // GetNodeAccessMode of a node (0 NI, 1 NA, 2 WO, 3 RO, 4 RW). Unknown
    // nodes answer false.
    void SetNodeAccessMode(const QString& node, int mode);
    void SetRuntimeInfo(const RuntimeInfo& info);
    // The bytes GetProjectList or GetDISwitchSrcList hands out (kept by the
    // fake, as the control object keeps its file buffers).
    void SetDeviceFile(const QString& operation, const QByteArray& bytes);
    // A scheme's base-image thumbnail: its size and its bytes. A scripted
    // "GetBaseThumbnailSize" result overrides the size.
    void SetThumbnail(const QString& name, const QByteArray& bytes);
    // The entries GetNodeEnumNameValue reports for an enumeration node (an
    // unscripted node succeeds with the caller's record untouched).
    void SetEnumEntries(const QString& name, const QList<QPair<QString, unsigned>>& entries);
    void SetDeviceSeries(int series);
    // Images the camera stored during runs: QuerySaveImage lists a page of
    // them as the query asks ("TotleNum" counts them all), ReadSaveImage reads
    // one by name (the full size is reported also to a buffer too small),
    // DeleteSaveImage removes one by name (a name not held fails). A
    // non-empty device file scripted for "QuerySaveImage" is handed out instead.
    struct StoredImage {
        QString name;
        QString date;
        QString runStatus;
        QByteArray bytes;
    };
    void SetStoredImages(const QList<StoredImage>& images);
    QList<StoredImage> StoredImages() const;
    // The camera's test images, in run order, kept as StoredImage records
    // (a run status of "-1" reads as not yet judged). QueryTestImage lists a
    // page of them, GetAllTestImages all of them (both in the image-list
    // form); ReadTestImage reads one by name (the full size is reported also
    // to a buffer too small); WriteTestImage adds or replaces one,
    // DeleteTestImage, CleanAllTestImages, ChangeTestImagePos (1-based) and
    // ImportSavedImageAsTestImage (a stored image by name) change the list.
    // Names the camera does not hold fail, as positions outside the list do.
    // A non-empty device file scripted for "GetAllTestImages" is handed out
    // instead of the list; a scripted "ReadTestImage" result (a number) is
    // the size ReadTestImage reports.
    void SetTestImages(const QList<StoredImage>& images);
    QList<StoredImage> TestImages() const;
    // The camera's logs: QueryDeviceLog pages those of the query's type (3:
    // all) and period as the camera's "LogJson" ("TotleNum" counts every
    // match), and records the query as "QueryDeviceLog(start, end, type,
    // page, size)" (dates "yyyy-MM-dd HH:mm:ss"). A non-empty device file
    // scripted for "QueryDeviceLog" is handed out instead. PrepareAllDeviceLog
    // records its period the same way; GetAllDeviceLog hands out the device
    // file scripted for it. The progress of the camera's gathering is what
    // the push nodes are scripted to say.
    struct DeviceLog {
        QString date;
        int type = 0; // 0 info, 1 warning, 2 error
        QString info;
    };
    void SetDeviceLogs(const QList<DeviceLog>& logs);

    // "Operation(arg, arg)" for every call, in order.
    QStringList CallLog() const;
    int CallCount(const QString& operation) const;
    void ClearCallLog();

    // Calls the registered device callbacks as a camera thread would. Like
    // the control object, SetImageCallback returns only once no image
    // callback runs on another thread.
    void FireException(unsigned msgType);
    void FireEvent(const char* eventName);
    void FireImage(const ImageFrame* frame, const void* result, const void* drawData);
    int DeviceIndex() const { return m_deviceIndex; }

    // TqLoControlInterface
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
    int LocalUpgrade(const char* filePath) override;
    int GetUpgradeProgress(unsigned* percent) override;
    bool CheckLoginPassword(const char* password) override;
    bool ChangePassword(const char* oldPassword, const char* newPassword) override;
    bool ResetDevice(const char* password) override;
    bool RebootDevice() override;
    bool ImportDevGlobalConfig(const QString& localPath) override;
    bool ExportDevGlobalConfig(const char* name, const QString& localPath) override;
    bool GetSubscribeSource(QJsonObject* out) override;
    bool getOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows) override;
    bool setOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows) override;
    bool getFormatEditList(FormatEditList* out) override;
    bool setFormatEditList(const FormatEditList* list) override;
    bool GetModuleBoolNodeValue(const QString& module, const QString& node, bool* out) override;
    bool SetModuleBoolNodeValue(const QString& module, const QString& node, const bool& value) override;
    bool GetModuleEnumNodeValue(const QString& module, const QString& node, _OXA_STRUCT_ENUMVALUE_* out) override;
    bool SetModuleEnumNodeValue(const QString& module, const QString& node, unsigned value) override;
    bool WriteTestImage(const char* name, const void* data, int size) override;
    bool GetAllTestImages(void** buffer, int* length) override;
    bool SetTestImageEnable(bool enable) override;
    bool GetTestImageEnable(bool* out) override;
    bool SetTestImageRunPos(int position) override;
    bool GetTestImageRunPos(int* out) override;
    bool ChangeTestImagePos(int currentPos, int movePos) override;
    bool ImportSavedImageAsTestImage(const char* name) override;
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

private:
    struct Failure {
        unsigned code = 0;
        int times = 0;
    };
    struct EnumNode {
        unsigned value = 0;
        QList<unsigned> supported;
    };
    struct FeatureNodes {
        QString implemented;
        QString available;
        QString locked;
    };

    // Logs the call, runs its hook, applies a scripted failure. True when
    // the call goes on; false when it fails (the last error is set then).
    bool Enter(const char* operation, const QStringList& args = {});
    // The scripted result of an operation, or `fallback`.
    QVariant Result(const char* operation, const QVariant& fallback = {}) const;
    bool NodeFails(const char* name); // unknown node: records a failure
    // Node access: log, scripted failure, then load or store under the lock.
    bool ReadNode(const char* operation, const char* name, bool hasOut,
                  const std::function<bool(const QString&)>& load);
    bool WriteNode(const char* operation, const char* name, const QString& shown,
                   const std::function<void(const QString&)>& store);
    Module* FindModule(QList<Module>& list, int id);
    // Records a failure the camera reports (lock held); returns false.
    bool Refuse(const QString& text);
    // The test image of that name, or -1 (lock held).
    int TestImageAt(const char* name) const;
    // Adds a test image, or replaces the one of its name (lock held).
    void PutTestImage(const StoredImage& image);

    const int m_deviceIndex;
    mutable QMutex m_mutex;
    QStringList m_callLog;
    QMap<QString, Failure> m_failures;
    QMap<QString, QVariant> m_results;
    QMap<QString, std::function<void()>> m_hooks;
    unsigned m_lastErrorCode = 0;
    QString m_lastErrorString;

    OXA_STRUCT_DEVICE_INFO m_deviceInfo{};
    int m_deviceId = -1;
    int m_deviceSeries = 0;
    QString m_loginPassword;

    QMap<QString, _OXA_STRUCT_INTVALUE_> m_intNodes;
    QMap<QString, _OXA_STRUCT_FLOATVALUE_> m_floatNodes;
    QMap<QString, EnumNode> m_enumNodes;
    QMap<QString, bool> m_boolNodes;
    QMap<QString, QString> m_stringNodes;
    QMap<QString, QString> m_moduleXml;
    QMap<QString, FeatureNodes> m_featureNodes;
    QMap<QString, int> m_accessModes;

    QList<Module> m_modules;
    QMap<int, QList<ModuleAbility>> m_abilities;
    QMap<int, QList<Module>> m_classfyModules;
    int m_currentModuleId = -1;
    QMap<QString, QStringList> m_featureTranslate;
    FormatEditList m_formatList;
    QMap<QString, QByteArray> m_deviceFiles;
    QMap<QString, QByteArray> m_handedFiles; // what a caller may still read
    QMap<QString, QByteArray> m_thumbnails;
    QList<StoredImage> m_storedImages;
    QList<StoredImage> m_testImages;
    QList<DeviceLog> m_deviceLogs;
    QMap<QString, QList<QPair<QString, unsigned>>> m_enumEntries;
    RuntimeInfo m_runtimeInfo{};
    bool m_grabbing = false;

    ImageCallback m_imageCallback = nullptr;
    void* m_imageUser = nullptr;
    QList<QThread*> m_imageCallsInFlight;
    QWaitCondition m_imageCallsDone;
    ExceptionCallback m_exceptionCallback = nullptr;
    void* m_exceptionUser = nullptr;
    EventCallback m_eventCallback = nullptr;
    void* m_eventUser = nullptr;
};

} // namespace lotqr::test
