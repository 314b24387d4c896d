#pragma once
// What the registry hands out in place of a control object: forwards every
// call to the object while counting the calls in flight, so that releasing
// the object waits until no other thread is inside it. After release the
// wrapper stays valid (callers may still hold it) and every call fails.
#include <condition_variable>
#include <functional>
#include <mutex>

#include "OxaCamDefine.h"
#include "TqLoControlInterface.h"

class GuardedControl final : public TqLoControlInterface {
public:
    using Releaser = std::function<void(TqLoControlInterface*)>;

    // Last error code reported once the object is gone: "no camera object".
    static constexpr unsigned kReleasedCode = static_cast<unsigned>(OXA_E_CAM_HANDLE);

    GuardedControl(TqLoControlInterface* target, int deviceId) : m_target(target), m_deviceId(deviceId) {}
    GuardedControl(const GuardedControl&) = delete;
    GuardedControl& operator=(const GuardedControl&) = delete;

    int DeviceId() const { return m_deviceId; }

    // Stops new calls and hands the object to `release` once no call of
    // another thread is inside it. A call of this thread cannot be waited
    // for; the last call to leave then releases the object instead.
    void Retire(Releaser release);

#define GUARDED(Ret, Name, Params, Args, Fallback)                                                        \
    Ret Name Params override                                                                                \
    {                                                                                                       \
        CallScope scope(*this);                                                                             \
        return scope.target() ? scope.target()->Name Args : Ret(Fallback);                                  \
    }
#define GUARDED_VOID(Name, Params, Args)                                                                    \
    void Name Params override                                                                               \
    {                                                                                                       \
        CallScope scope(*this);                                                                             \
        if (scope.target())                                                                                 \
            scope.target()->Name Args;                                                                      \
    }

    GUARDED_VOID(SetDeviceInfo, (const OXA_STRUCT_DEVICE_INFO* info), (info))
    GUARDED(int, GetDeviceInfo, (void* out), (out), OXA_E_CAM_HANDLE)
    GUARDED(int, GetDeviceID, (), (), m_deviceId)
    GUARDED(bool, SetDeviceUserID, (const char* name), (name), false)
    GUARDED(QString, GetSerialNumber, (), (), QString())
    GUARDED(QString, GetDisplayName, (), (), QString())
    GUARDED(int, GetDeviceSeries, (), (), 0)
    GUARDED(QString, GetLastErrorString, (), (), QString())
    GUARDED(unsigned, GetLastErrorCode, (), (), kReleasedCode)
    GUARDED(QString, GetErrorDescription, (unsigned code), (code), QString())
    GUARDED(bool, ForceIP, (unsigned ip, unsigned mask, unsigned gateway), (ip, mask, gateway), false)
    GUARDED(bool, ForceIPType, (unsigned type), (type), false)
    GUARDED(bool, ResetPassword, (const char* keyFilePath), (keyFilePath), false)
    GUARDED(bool, Login, (const char* user, const char* password), (user, password), false)
    GUARDED(bool, Logout, (), (), false)
    GUARDED(QString, GetLoginPassword, (), (), QString())
    GUARDED(bool, IsValidModule, (const Module& module), (module), false)
    GUARDED(Module, AddModule, (const QString& moduleName, int preModuleId), (moduleName, preModuleId), Module())
    GUARDED(Module, FindModuleByID, (int id), (id), Module())
    GUARDED(Module, FindModuleByName, (const QString& name), (name), Module())
    GUARDED(bool, DeleteModule, (int id), (id), false)
    GUARDED(Module, DuplicateModule, (int id), (id), Module())
    GUARDED(bool, RefreshModuleList, (), (), false)
    GUARDED(bool, SetModuleResultDrawEnable, (const QMap<int, bool>& enable), (enable), false)
    GUARDED(bool, SetModuleCustomName, (int id, const char* name), (id, name), false)
    GUARDED(int, SelectModuleByName, (const QString& name), (name), -1)
    GUARDED(bool, SetCurrentModule, (int id), (id), false)
    GUARDED(int, GetCurrentModuleID, (), (), -1)
    GUARDED(QString, GetModuleXml, (const QString& moduleName), (moduleName), QString())
    GUARDED(QList<ModuleAbility>, GetClassfyAbilities1, (), (), QList<ModuleAbility>())
    GUARDED(QList<ModuleAbility>, GetClassfyAbilities2, (), (), QList<ModuleAbility>())
    GUARDED(QList<ModuleAbility>, GetClassfyAbilities3, (), (), QList<ModuleAbility>())
    GUARDED(QList<ModuleAbility>, GetClassfyAbilities4, (), (), QList<ModuleAbility>())
    GUARDED(QList<ModuleAbility>, GetClassfyAbilities5, (), (), QList<ModuleAbility>())
    GUARDED(QList<Module>, GetClassfyModules1, (), (), QList<Module>())
    GUARDED(QList<Module>, GetClassfyModules2, (), (), QList<Module>())
    GUARDED(QList<Module>, GetClassfyModules3, (), (), QList<Module>())
    GUARDED(QList<Module>, GetClassfyModules4, (), (), QList<Module>())
    GUARDED(QList<Module>, GetClassfyModules5, (), (), QList<Module>())
    GUARDED(bool, CheckBaseImageExist, (), (), false)
    GUARDED(bool, SetCurrentImageAsBaseImage, (), (), false)
    GUARDED(bool, WriteBaseImage, (const char* name, const void* data, int size), (name, data, size), false)
    GUARDED(bool, ImportSavedImageAsBaseImage, (const char* name), (name), false)
    GUARDED(QString, GetImageMask, (), (), QString())
    GUARDED(QString, GetModuleRoi, (), (), QString())
    GUARDED(bool, SetModuleRoi, (const QString& json), (json), false)
    GUARDED(QString, GetModelRoi, (), (), QString())
    GUARDED(bool, SetModelRoi, (const QString& json), (json), false)
    GUARDED(bool, ImportDlModel, (const QString& localPath), (localPath), false)
    GUARDED(bool, ExportDlModel, (const QString& deviceName, const QString& localPath), (deviceName, localPath), false)
    GUARDED(QString, GetModelMng, (), (), QString())
    GUARDED(QString, GetHistJson, (), (), QString())
    GUARDED(QString, GetEdgePointJson, (), (), QString())
    GUARDED(int, GetModelImageSize, (), (), 0)
    GUARDED(bool, ReadModelImage, (void* buffer, int size), (buffer, size), false)
    GUARDED(bool, UploadTrainImage, (const QString& localPath), (localPath), false)
    GUARDED(bool, GetTrainImage, (const QString& name, QImage* out), (name, out), false)
    GUARDED(QString, GetAlgoPrivate, (), (), QString())
    GUARDED(bool, ImportTrainImage, (bool typeFlag, bool fromLocalFile, const QString& path), (typeFlag, fromLocalFile, path), false)
    GUARDED(bool, GetTrainImageUtf8, (const QString& name, QImage* out), (name, out), false)
    GUARDED(bool, RunExternImage, (const QString& imageName), (imageName), false)
    GUARDED(bool, DeleteAnomalyTrainImage, (const QString& name), (name), false)
    GUARDED(bool, SetAnomalyDelTrainImgType, (bool flag), (flag), false)
    GUARDED(bool, DeleteAnomalyModel, (const QString& name), (name), false)
    GUARDED(QString, GetAlgoPrivateA, (), (), QString())
    GUARDED(bool, SetAlgoPrivate, (const QString& json), (json), false)
    GUARDED(QString, GetAlgoPrivateB, (), (), QString())
    GUARDED(bool, SetAlgoPrivateA, (const QString& json), (json), false)
    GUARDED(QString, GetScriptFile, (), (), QString())
    GUARDED(bool, SetScriptFile, (const QString& text), (text), false)
    GUARDED(bool, GetFileAccessProgress, (qint64* total, qint64* current), (total, current), false)
    GUARDED(bool, GetPushInfo, (int* type, int* state, qint64* rate), (type, state, rate), false)
    GUARDED(bool, InvalidateNodes, (), (), false)
    GUARDED(bool, GetIntegerNodeValue, (const char* name, _OXA_STRUCT_INTVALUE_* out, bool flag), (name, out, flag), false)
    GUARDED(bool, SetIntegerNodeValue, (const char* name, qint64 value), (name, value), false)
    GUARDED(bool, GetFloatNodeValue, (const char* name, _OXA_STRUCT_FLOATVALUE_* out, int flag), (name, out, flag), false)
    GUARDED(bool, SetFloatNodeValue, (const char* name, float value), (name, value), false)
    GUARDED(bool, GetEnumNodeValue, (const char* name, _OXA_STRUCT_ENUMVALUE_* out, int flag), (name, out, flag), false)
    GUARDED(bool, SetEnumNodeValue, (const char* name, unsigned value), (name, value), false)
    GUARDED(bool, GetBoolNodeValue, (const char* name, bool* out, int flag), (name, out, flag), false)
    GUARDED(bool, SetBoolNodeValue, (const char* name, bool value), (name, value), false)
    GUARDED(bool, GetStringNodeValue, (const char* name, QString* out, int* maxLength, bool flag), (name, out, maxLength, flag), false)
    GUARDED(bool, SetQStringNodeValue, (const char* name, const QString& value), (name, value), false)
    GUARDED(bool, SetStringNodeValue, (const char* name, const char* value), (name, value), false)
    GUARDED(bool, SetCommandNodeValue, (const char* name), (name), false)
    GUARDED(bool, SetNodeValue, (const char* name, unsigned type, void* value), (name, type, value), false)
    GUARDED(bool, GetNodeValue, (const char* name, void* value, unsigned size), (name, value, size), false)
    GUARDED(bool, GetValueFromReg, (qint64 address, void* buffer, qint64 length), (address, buffer, length), false)
    GUARDED(bool, SetValueFromReg, (qint64 address, const void* buffer, qint64 length), (address, buffer, length), false)
    GUARDED(bool, GetNodeAccessMode, (const char* name, int* mode), (name, mode), false)
    GUARDED(bool, GetNodeFeature, (const char* name, NODE_FEATURE* out), (name, out), false)
    GUARDED(bool, GetNodeEnumNameValue, (const char* name, ENUM_NAME_VALUE_LIST* out), (name, out), false)
    GUARDED(bool, GetProjectList, (void** buffer, int* length), (buffer, length), false)
    GUARDED(QString, GetCurrentSolutionName, (), (), QString())
    GUARDED(bool, CreateProject, (), (), false)
    GUARDED(bool, SaveProject, (const char* name, bool* flag), (name, flag), false)
    GUARDED(bool, DeleteProject, (const char* name), (name), false)
    GUARDED(bool, LoadProject, (const char* name), (name), false)
    GUARDED(bool, GetDISwitchSrcList, (void** buffer, int* length), (buffer, length), false)
    GUARDED(bool, UpdateModuleList, (), (), false)
    GUARDED(bool, CopyProject, (const char* source, const char* target), (source, target), false)
    GUARDED(bool, RenameProject, (const char* source, const char* target), (source, target), false)
    GUARDED(bool, SaveProjectAs, (const char* target), (target), false)
    GUARDED(bool, ImportSolution, (const QString& localPath), (localPath), false)
    GUARDED(int, GetSolutionFileSize, (const char* name), (name), 0)
    GUARDED(bool, ExportSolution, (const char* name, const QString& localPath, int size), (name, localPath, size), false)
    GUARDED(bool, SwitchSolutionParam, (const char* name), (name), false)
    GUARDED(int, GetBaseThumbnailSize, (const char* name), (name), 0)
    GUARDED(bool, ReadBaseThumbnail, (const char* name, void* buffer, int size), (name, buffer, size), false)
    GUARDED_VOID(SetImageCallback, (ImageCallback fn, void* user), (fn, user))
    GUARDED(bool, SetImageJpegMode, (bool jpeg, float maxDisplayFps), (jpeg, maxDisplayFps), false)
    GUARDED(bool, IsContinuousRunning, (), (), false)
    GUARDED(bool, StartGrabbing, (), (), false)
    GUARDED(bool, StopGrabbing, (), (), false)
    GUARDED(bool, StartContinuousRun, (), (), false)
    GUARDED(bool, RunOnce, (), (), false)
    GUARDED(bool, StopRun, (), (), false)
    GUARDED(bool, RunTestImageOnce, (), (), false)
    GUARDED(bool, StopAcquisition, (), (), false)
    GUARDED(bool, PauseGrabbing, (), (), false)
    GUARDED(bool, RecoverGrabbing, (), (), false)
    GUARDED(bool, RunSingleModule, (), (), false)
    GUARDED(bool, RunBaseImageMode, (), (), false)
    GUARDED(bool, IsBaseImageRunning, (), (), false)
    GUARDED(bool, RefreshRender, (bool force), (force), false)
    GUARDED_VOID(ClearRender, (), ())
    GUARDED(bool, StartSaveImage, (), (), false)
    GUARDED(bool, GetRuntimeInfo, (RuntimeInfo* out), (out), false)
    GUARDED(bool, ResetRunCount, (), (), false)
    GUARDED(bool, QueryDeviceLog, (const LogQuery* query, void** buffer, int* length), (query, buffer, length), false)
    GUARDED(bool, GetAllDeviceLog, (void** buffer, int* length), (buffer, length), false)
    GUARDED(bool, PrepareAllDeviceLog, (const LogRange* range), (range), false)
    GUARDED(bool, QuerySaveImage, (const ImageQuery* query, void** buffer, int* length), (query, buffer, length), false)
    GUARDED(bool, ReadSaveImage, (const char* name, void* buffer, int size, unsigned* length), (name, buffer, size, length), false)
    GUARDED(bool, DeleteSaveImage, (const char* name), (name), false)
    GUARDED(bool, QueryTestImage, (const ImageQuery* query, void** buffer, int* length), (query, buffer, length), false)
    GUARDED(bool, ReadTestImage, (const char* name, void* buffer, int size, unsigned* length), (name, buffer, size, length), false)
    GUARDED(bool, DeleteTestImage, (const char* name), (name), false)
    GUARDED(bool, CleanAllTestImages, (), (), false)
    GUARDED(int, LocalUpgrade, (const char* filePath), (filePath), OXA_E_CAM_HANDLE)
    GUARDED(int, GetUpgradeProgress, (unsigned* percent), (percent), OXA_E_CAM_HANDLE)
    GUARDED(bool, CheckLoginPassword, (const char* password), (password), false)
    GUARDED(bool, ChangePassword, (const char* oldPassword, const char* newPassword), (oldPassword, newPassword), false)
    GUARDED(bool, ResetDevice, (const char* password), (password), false)
    GUARDED(bool, RebootDevice, (), (), false)
    GUARDED(bool, ImportDevGlobalConfig, (const QString& localPath), (localPath), false)
    GUARDED(bool, ExportDevGlobalConfig, (const char* name, const QString& localPath), (name, localPath), false)
    GUARDED(bool, GetSubscribeSource, (QJsonObject* out), (out), false)
    GUARDED(bool, getOperatorExitedEditList, (int moduleId, int* mode, QVector<QStringList>* rows), (moduleId, mode, rows), false)
    GUARDED(bool, setOperatorExitedEditList, (int moduleId, int* mode, QVector<QStringList>* rows), (moduleId, mode, rows), false)
    GUARDED(bool, getFormatEditList, (FormatEditList* out), (out), false)
    GUARDED(bool, setFormatEditList, (const FormatEditList* list), (list), false)
    GUARDED(bool, GetModuleBoolNodeValue, (const QString& module, const QString& node, bool* out), (module, node, out), false)
    GUARDED(bool, SetModuleBoolNodeValue, (const QString& module, const QString& node, const bool& value), (module, node, value), false)
    GUARDED(bool, GetModuleEnumNodeValue, (const QString& module, const QString& node, _OXA_STRUCT_ENUMVALUE_* out), (module, node, out), false)
    GUARDED(bool, SetModuleEnumNodeValue, (const QString& module, const QString& node, unsigned value), (module, node, value), false)
    GUARDED(bool, WriteTestImage, (const char* name, const void* data, int size), (name, data, size), false)
    GUARDED(bool, GetAllTestImages, (void** buffer, int* length), (buffer, length), false)
    GUARDED(bool, SetTestImageEnable, (bool enable), (enable), false)
    GUARDED(bool, GetTestImageEnable, (bool* out), (out), false)
    GUARDED(bool, SetTestImageRunPos, (int position), (position), false)
    GUARDED(bool, GetTestImageRunPos, (int* out), (out), false)
    GUARDED(bool, ChangeTestImagePos, (int currentPos, int movePos), (currentPos, movePos), false)
    GUARDED(bool, ImportSavedImageAsTestImage, (const char* name), (name), false)
    GUARDED(bool, GetSubscribeSourceByID, (const QString& filter, int moduleId, QJsonObject* out), (filter, moduleId, out), false)
    GUARDED(bool, GetSubscribeSourceByName, (const QString& filter, const QString& module, QJsonObject* out), (filter, module, out), false)
    GUARDED(bool, SetModuleBoolNodeValueByID, (int moduleId, const QString& node, bool value), (moduleId, node, value), false)
    GUARDED(bool, GetModuleBoolNodeValueByID, (int moduleId, const QString& node, bool* out), (moduleId, node, out), false)
    GUARDED(bool, SubscribeModule, (int subId, const char* subName, int pubId, const char* pubName), (subId, subName, pubId, pubName), false)
    GUARDED(bool, SetExceptionCallback, (ExceptionCallback fn, void* user), (fn, user), false)
    GUARDED(bool, SetEventCallback, (EventCallback fn, void* user), (fn, user), false)
    GUARDED(bool, GetFeatureTranslate, (QMap<QString, QStringList>* out), (out), false)
    GUARDED(bool, GetStateFlag, (), (), false)
    GUARDED(bool, GetModuleIntegrity, (const QString& module, bool* complete), (module, complete), false)
    GUARDED(bool, GetFormatAbnormal, (bool* enable, QString* text), (enable, text), false)
    GUARDED(bool, SetFormatAbnormal, (bool enable, const QString& text), (enable, text), false)
    GUARDED(bool, getCombinationJudgeExitedEditList, (int moduleId, QJsonObject* out), (moduleId, out), false)
    GUARDED(bool, setCombinationJudgeExitedEditList, (int moduleId, const QJsonObject& list), (moduleId, list), false)
    GUARDED(bool, GetCameraCalibData, (int moduleId, QBuffer* out), (moduleId, out), false)
    GUARDED(bool, GetCameraCalibPoint, (int moduleId, QString* out), (moduleId, out), false)
    GUARDED(bool, SetCameraCalibPoint, (int moduleId, const QString& json, const QString& triggerNode), (moduleId, json, triggerNode), false)
    GUARDED(bool, GetTemplateTrainLabelData, (int moduleId, QJsonObject* out), (moduleId, out), false)
    GUARDED(bool, ImportModel, (int moduleId, const QString& localPath), (moduleId, localPath), false)
    GUARDED(bool, ExportModel, (int moduleId, const QString& deviceName, const QString& localPath), (moduleId, deviceName, localPath), false)
    GUARDED(bool, GetRegExpRule, (int moduleId, QString* out), (moduleId, out), false)
    GUARDED(bool, SetRegExpRule, (int moduleId, const QString& rule), (moduleId, rule), false)

#undef GUARDED
#undef GUARDED_VOID

private:
    // One call in flight: counted while it runs, and known to its thread.
    class CallScope {
    public:
        explicit CallScope(GuardedControl& guard);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;
        TqLoControlInterface* target() const { return m_target; }

    private:
        GuardedControl& m_guard;
        TqLoControlInterface* m_target = nullptr;
    };

    bool CalledFromThisThread() const;

    std::mutex m_mutex;
    std::condition_variable m_idle;
    TqLoControlInterface* m_target; // null once retired
    const int m_deviceId;
    int m_inFlight = 0;
    Releaser m_deferredRelease;
    TqLoControlInterface* m_deferredTarget = nullptr;
};
