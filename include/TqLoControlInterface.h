#pragma once
// The device control interface: the one road from the graphical side to a
// camera. Callers bind to the order of the virtual operations, so the order
// below is part of the interface; append nothing in between.
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

class QBuffer;
class QImage;
class QJsonObject;

// Records of the camera interface and of the UI-XML converter, defined in
// their own headers; here they only cross the interface by pointer.
struct _OXA_STRUCT_DEVICE_INFO_;
typedef _OXA_STRUCT_DEVICE_INFO_ OXA_STRUCT_DEVICE_INFO;
struct _OXA_STRUCT_INTVALUE_;
struct _OXA_STRUCT_FLOATVALUE_;
struct _OXA_STRUCT_ENUMVALUE_;
struct _OXA_STRUCT_EVENT_INFO_;
struct NODE_FEATURE;
struct ENUM_NAME_VALUE_LIST;

class TqLoControlInterface {
public:
    // The camera's product series, as GetDeviceSeries reports it.
    enum DeviceSeries {
        DEVICE_SERIES_NONE = 0,
        DEVICE_SERIES_VK210 = 1,
        DEVICE_SERIES_VK210E = 2,
        DEVICE_SERIES_VK210EM = 3,
        DEVICE_SERIES_VK310 = 4,
        DEVICE_SERIES_VK510 = 5,
        DEVICE_SERIES_VK710 = 6,
    };
    // VK210E and VK210EM: a light with no places of its own to choose and
    // a base image without a PC source.
    static bool IsSeries210EFamily(int series)
    {
        return series == DEVICE_SERIES_VK210E || series == DEVICE_SERIES_VK210EM;
    }

    // One tool of the current scheme. Two modules are equal when their ids are.
    struct Module {
        int resultDrawEnable = 0;
        int id = -1;
        int parentId = -1;
        QString name;
        QString displayName;
        QString displayNameCn;
        QString customName;
        QList<Module> subModules;

        bool operator==(const Module& other) const { return id == other.id; }
        bool operator!=(const Module& other) const { return id != other.id; }
    };

    // One entry of the device's ability list.
    struct ModuleAbility {
        int classfy = 0;
        QString moduleName;
        QString displayName;
        QString displayNameCn;
        QString subClassName;
        QString subClassNameCn;
        QString subClassFeature;
        QString subClassFeatureCn;
        QString description;
        QString descriptionCn;
    };

    // Run statistics; callers allocate the whole 368 bytes and zero them.
    struct RuntimeInfo {
        qint64 totalNumber;
        qint64 ngNumber;
        qint64 runningTime;
        char currentSolutionName[60];
        int runningResult;
        int runningState;
        char reserved[276];
    };

    struct LogQuery {
        QDateTime start;
        QDateTime end;
        int type = 0;
        int page = 0;
        int pageNumber = 0;
    };

    struct LogRange {
        QDateTime start;
        QDateTime end;
    };

    // One record for stored-image and test-image queries.
    struct ImageQuery {
        QDateTime start;
        QDateTime end;
        int type = 0;
        int resultType = 0;
        QString keyword;
        int page = 0;
        int pageNumber = 0;
    };

    struct FormatParam {
        bool isCustomEdit = false;
        QString paramValue;
        QString showValueCn;
        QString showValueEn;
        QString separator;
        QString resultOkCustom;
        QString resultNgCustom;
    };

    struct FormatArrayParam {
        QMap<int, FormatParam> items;
        QString separator;
    };

    // Both maps share one index space: the position in "SubParamList".
    struct FormatEditList {
        QMap<int, FormatParam> params;
        QMap<int, FormatArrayParam> arrayParams;
    };

    // A frame handed to the image callback; valid only during the call.
    struct ImageFrame {
        void* data;
        unsigned length;
        unsigned width;
        unsigned height;
        unsigned pixelType; // 0x80180001: JPEG
        int reserved;       // always 270
    };

    // result points to a SOLUTION_RESULT, drawData to a CHUNK_LIST; a null
    // frame asks the receiver to clear its display.
    typedef void (*ImageCallback)(const ImageFrame* frame, const void* result, const void* drawData,
                                  void* user);
    typedef void (*ExceptionCallback)(unsigned msgType, int deviceIndex, void* user);
    typedef void (*EventCallback)(const _OXA_STRUCT_EVENT_INFO_* info, int deviceIndex, void* user);

    virtual ~TqLoControlInterface() = default;

    // Identity, errors, session
    virtual void SetDeviceInfo(const OXA_STRUCT_DEVICE_INFO* info) = 0;
    virtual int GetDeviceInfo(void* out) = 0;
    virtual int GetDeviceID() = 0;
    virtual bool SetDeviceUserID(const char* name) = 0;
    virtual QString GetSerialNumber() = 0;
    virtual QString GetDisplayName() = 0;
    virtual int GetDeviceSeries() = 0;
    virtual QString GetLastErrorString() = 0;
    virtual unsigned GetLastErrorCode() = 0;
    virtual QString GetErrorDescription(unsigned code) = 0;
    virtual bool ForceIP(unsigned ip, unsigned mask, unsigned gateway) = 0;
    virtual bool ForceIPType(unsigned type) = 0;
    virtual bool ResetPassword(const char* keyFilePath) = 0;
    virtual bool Login(const char* user, const char* password) = 0;
    virtual bool Logout() = 0;
    virtual QString GetLoginPassword() = 0;

    // Modules and abilities
    virtual bool IsValidModule(const Module& module) = 0;
    virtual Module AddModule(const QString& moduleName, int preModuleId) = 0;
    virtual Module FindModuleByID(int id) = 0;
    virtual Module FindModuleByName(const QString& name) = 0;
    virtual bool DeleteModule(int id) = 0;
    virtual Module DuplicateModule(int id) = 0;
    virtual bool RefreshModuleList() = 0;
    virtual bool SetModuleResultDrawEnable(const QMap<int, bool>& enable) = 0;
    virtual bool SetModuleCustomName(int id, const char* name) = 0;
    virtual int SelectModuleByName(const QString& name) = 0;
    virtual bool SetCurrentModule(int id) = 0;
    virtual int GetCurrentModuleID() = 0;
    virtual QString GetModuleXml(const QString& moduleName) = 0;
    virtual QList<ModuleAbility> GetClassfyAbilities1() = 0;
    virtual QList<ModuleAbility> GetClassfyAbilities2() = 0;
    virtual QList<ModuleAbility> GetClassfyAbilities3() = 0;
    virtual QList<ModuleAbility> GetClassfyAbilities4() = 0;
    virtual QList<ModuleAbility> GetClassfyAbilities5() = 0;
    virtual QList<Module> GetClassfyModules1() = 0;
    virtual QList<Module> GetClassfyModules2() = 0;
    virtual QList<Module> GetClassfyModules3() = 0;
    virtual QList<Module> GetClassfyModules4() = 0;
    virtual QList<Module> GetClassfyModules5() = 0;

    // Base image, regions, models and algorithm files
    virtual bool CheckBaseImageExist() = 0;
    virtual bool SetCurrentImageAsBaseImage() = 0;
    virtual bool WriteBaseImage(const char* name, const void* data, int size) = 0;
    virtual bool ImportSavedImageAsBaseImage(const char* name) = 0;
    virtual QString GetImageMask() = 0;
    virtual QString GetModuleRoi() = 0;
    virtual bool SetModuleRoi(const QString& json) = 0;
    virtual QString GetModelRoi() = 0;
    virtual bool SetModelRoi(const QString& json) = 0;
    virtual bool ImportDlModel(const QString& localPath) = 0;
    virtual bool ExportDlModel(const QString& deviceName, const QString& localPath) = 0;
    virtual QString GetModelMng() = 0;
    virtual QString GetHistJson() = 0;
    virtual QString GetEdgePointJson() = 0;
    virtual int GetModelImageSize() = 0;
    virtual bool ReadModelImage(void* buffer, int size) = 0;
    virtual bool UploadTrainImage(const QString& localPath) = 0;
    virtual bool GetTrainImage(const QString& name, QImage* out) = 0;
    virtual QString GetAlgoPrivate() = 0;
    virtual bool ImportTrainImage(bool typeFlag, bool fromLocalFile, const QString& path) = 0;
    virtual bool GetTrainImageUtf8(const QString& name, QImage* out) = 0;
    virtual bool RunExternImage(const QString& imageName) = 0;
    virtual bool DeleteAnomalyTrainImage(const QString& name) = 0;
    virtual bool SetAnomalyDelTrainImgType(bool flag) = 0;
    virtual bool DeleteAnomalyModel(const QString& name) = 0;
    virtual QString GetAlgoPrivateA() = 0;
    virtual bool SetAlgoPrivate(const QString& json) = 0;
    virtual QString GetAlgoPrivateB() = 0;
    virtual bool SetAlgoPrivateA(const QString& json) = 0;
    virtual QString GetScriptFile() = 0;
    virtual bool SetScriptFile(const QString& text) = 0;

    // Nodes and registers
    virtual bool GetFileAccessProgress(qint64* total, qint64* current) = 0;
    virtual bool GetPushInfo(int* type, int* state, qint64* rate) = 0;
    virtual bool InvalidateNodes() = 0;
    virtual bool GetIntegerNodeValue(const char* name, _OXA_STRUCT_INTVALUE_* out, bool flag) = 0;
    virtual bool SetIntegerNodeValue(const char* name, qint64 value) = 0;
    virtual bool GetFloatNodeValue(const char* name, _OXA_STRUCT_FLOATVALUE_* out, int flag) = 0;
    virtual bool SetFloatNodeValue(const char* name, float value) = 0;
    virtual bool GetEnumNodeValue(const char* name, _OXA_STRUCT_ENUMVALUE_* out, int flag) = 0;
    virtual bool SetEnumNodeValue(const char* name, unsigned value) = 0;
    virtual bool GetBoolNodeValue(const char* name, bool* out, int flag) = 0;
    virtual bool SetBoolNodeValue(const char* name, bool value) = 0;
    virtual bool GetStringNodeValue(const char* name, QString* out, int* maxLength, bool flag) = 0;
    virtual bool SetQStringNodeValue(const char* name, const QString& value) = 0;
    virtual bool SetStringNodeValue(const char* name, const char* value) = 0;
    virtual bool SetCommandNodeValue(const char* name) = 0;
    virtual bool SetNodeValue(const char* name, unsigned type, void* value) = 0;
    virtual bool GetNodeValue(const char* name, void* value, unsigned size) = 0;
    virtual bool GetValueFromReg(qint64 address, void* buffer, qint64 length) = 0;
    virtual bool SetValueFromReg(qint64 address, const void* buffer, qint64 length) = 0;
    virtual bool GetNodeAccessMode(const char* name, int* mode) = 0;
    virtual bool GetNodeFeature(const char* name, NODE_FEATURE* out) = 0;
    virtual bool GetNodeEnumNameValue(const char* name, ENUM_NAME_VALUE_LIST* out) = 0;

    // Schemes on the device
    virtual bool GetProjectList(void** buffer, int* length) = 0;
    virtual QString GetCurrentSolutionName() = 0;
    virtual bool CreateProject() = 0;
    virtual bool SaveProject(const char* name, bool* flag) = 0;
    virtual bool DeleteProject(const char* name) = 0;
    virtual bool LoadProject(const char* name) = 0;
    virtual bool GetDISwitchSrcList(void** buffer, int* length) = 0;
    virtual bool UpdateModuleList() = 0;
    virtual bool CopyProject(const char* source, const char* target) = 0;
    virtual bool RenameProject(const char* source, const char* target) = 0;
    virtual bool SaveProjectAs(const char* target) = 0;
    virtual bool ImportSolution(const QString& localPath) = 0;
    virtual int GetSolutionFileSize(const char* name) = 0;
    virtual bool ExportSolution(const char* name, const QString& localPath, int size) = 0;
    virtual bool SwitchSolutionParam(const char* name) = 0;
    virtual int GetBaseThumbnailSize(const char* name) = 0;
    virtual bool ReadBaseThumbnail(const char* name, void* buffer, int size) = 0;

    // Acquisition, rendering and run control
    virtual void SetImageCallback(ImageCallback fn, void* user) = 0;
    virtual bool SetImageJpegMode(bool jpeg, float maxDisplayFps) = 0;
    virtual bool IsContinuousRunning() = 0;
    virtual bool StartGrabbing() = 0;
    virtual bool StopGrabbing() = 0;
    virtual bool StartContinuousRun() = 0;
    virtual bool RunOnce() = 0;
    virtual bool StopRun() = 0;
    virtual bool RunTestImageOnce() = 0;
    virtual bool StopAcquisition() = 0;
    virtual bool PauseGrabbing() = 0;
    virtual bool RecoverGrabbing() = 0;
    virtual bool RunSingleModule() = 0;
    virtual bool RunBaseImageMode() = 0;
    virtual bool IsBaseImageRunning() = 0;
    virtual bool RefreshRender(bool force) = 0;
    virtual void ClearRender() = 0;
    virtual bool StartSaveImage() = 0;
    virtual bool GetRuntimeInfo(RuntimeInfo* out) = 0;
    virtual bool ResetRunCount() = 0;

    // Logs, stored images and test images
    virtual bool QueryDeviceLog(const LogQuery* query, void** buffer, int* length) = 0;
    virtual bool GetAllDeviceLog(void** buffer, int* length) = 0;
    virtual bool PrepareAllDeviceLog(const LogRange* range) = 0;
    virtual bool QuerySaveImage(const ImageQuery* query, void** buffer, int* length) = 0;
    virtual bool ReadSaveImage(const char* name, void* buffer, int size, unsigned* length) = 0;
    virtual bool DeleteSaveImage(const char* name) = 0;
    virtual bool QueryTestImage(const ImageQuery* query, void** buffer, int* length) = 0;
    virtual bool ReadTestImage(const char* name, void* buffer, int size, unsigned* length) = 0;
    virtual bool DeleteTestImage(const char* name) = 0;
    virtual bool CleanAllTestImages() = 0;

    // Maintenance
    virtual int LocalUpgrade(const char* filePath) = 0;
    virtual int GetUpgradeProgress(unsigned* percent) = 0;
    virtual bool CheckLoginPassword(const char* password) = 0;
    virtual bool ChangePassword(const char* oldPassword, const char* newPassword) = 0;
    virtual bool ResetDevice(const char* password) = 0;
    virtual bool RebootDevice() = 0;
    virtual bool ImportDevGlobalConfig(const QString& localPath) = 0;
    virtual bool ExportDevGlobalConfig(const char* name, const QString& localPath) = 0;

    // Editing lists and module-scoped values
    virtual bool GetSubscribeSource(QJsonObject* out) = 0;
    virtual bool getOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows) = 0;
    virtual bool setOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows) = 0;
    virtual bool getFormatEditList(FormatEditList* out) = 0;
    virtual bool setFormatEditList(const FormatEditList* list) = 0;
    virtual bool GetModuleBoolNodeValue(const QString& module, const QString& node, bool* out) = 0;
    virtual bool SetModuleBoolNodeValue(const QString& module, const QString& node, const bool& value) = 0;
    virtual bool GetModuleEnumNodeValue(const QString& module, const QString& node,
                                        _OXA_STRUCT_ENUMVALUE_* out) = 0;
    virtual bool SetModuleEnumNodeValue(const QString& module, const QString& node, unsigned value) = 0;

    // Test images (continued)
    virtual bool WriteTestImage(const char* name, const void* data, int size) = 0;
    virtual bool GetAllTestImages(void** buffer, int* length) = 0;
    virtual bool SetTestImageEnable(bool enable) = 0;
    virtual bool GetTestImageEnable(bool* out) = 0;
    virtual bool SetTestImageRunPos(int position) = 0;
    virtual bool GetTestImageRunPos(int* out) = 0;
    virtual bool ChangeTestImagePos(int currentPos, int movePos) = 0;
    virtual bool ImportSavedImageAsTestImage(const char* name) = 0;

    // Subscriptions, callbacks and the rest
    virtual bool GetSubscribeSourceByID(const QString& filter, int moduleId, QJsonObject* out) = 0;
    virtual bool GetSubscribeSourceByName(const QString& filter, const QString& module, QJsonObject* out) = 0;
    virtual bool SetModuleBoolNodeValueByID(int moduleId, const QString& node, bool value) = 0;
    virtual bool GetModuleBoolNodeValueByID(int moduleId, const QString& node, bool* out) = 0;
    virtual bool SubscribeModule(int subId, const char* subName, int pubId, const char* pubName) = 0;
    virtual bool SetExceptionCallback(ExceptionCallback fn, void* user) = 0;
    virtual bool SetEventCallback(EventCallback fn, void* user) = 0;
    virtual bool GetFeatureTranslate(QMap<QString, QStringList>* out) = 0;
    virtual bool GetStateFlag() = 0;
    virtual bool GetModuleIntegrity(const QString& module, bool* complete) = 0;
    virtual bool GetFormatAbnormal(bool* enable, QString* text) = 0;
    virtual bool SetFormatAbnormal(bool enable, const QString& text) = 0;
    virtual bool getCombinationJudgeExitedEditList(int moduleId, QJsonObject* out) = 0;
    virtual bool setCombinationJudgeExitedEditList(int moduleId, const QJsonObject& list) = 0;
    virtual bool GetCameraCalibData(int moduleId, QBuffer* out) = 0;
    virtual bool GetCameraCalibPoint(int moduleId, QString* out) = 0;
    virtual bool SetCameraCalibPoint(int moduleId, const QString& json, const QString& triggerNode) = 0;
    virtual bool GetTemplateTrainLabelData(int moduleId, QJsonObject* out) = 0;
    virtual bool ImportModel(int moduleId, const QString& localPath) = 0;
    virtual bool ExportModel(int moduleId, const QString& deviceName, const QString& localPath) = 0;
    virtual bool GetRegExpRule(int moduleId, QString* out) = 0;
    virtual bool SetRegExpRule(int moduleId, const QString& rule) = 0;
};

static_assert(sizeof(TqLoControlInterface::RuntimeInfo) == 368, "RuntimeInfo is a 368-byte record");
