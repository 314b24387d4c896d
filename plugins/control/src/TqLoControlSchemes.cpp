#include "TqLoControl.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>

namespace {
constexpr unsigned kSelectorSolution = 1;
constexpr unsigned kSelectorProjectList = 6;
constexpr unsigned kSelectorBaseThumbnail = 17;
constexpr unsigned kSelectorDISwitchSrc = 26;
constexpr unsigned kSchemeNameSize = 59;
constexpr size_t kSaveFlagOffset = 1801;
// A scheme file larger than this is not one.
constexpr qint64 kMaxSolutionFile = 64 << 20;

OXA_STRUCT_FILE_ACCESS SizeQuery(const char* fileName, void* buffer, uint32_t size)
{
    OXA_STRUCT_FILE_ACCESS access;
    std::memset(&access, 0, sizeof access);
    access.pFileName = fileName;
    access.pBuffer = static_cast<unsigned char*>(buffer);
    access.nBufferSize = size;
    return access;
}
} // namespace

// Every access that names a device file ("FileAccessName", "FileSelector")
// holds the object's file selection until its read or write is done, so that
// a refresh thread and the GUI thread never read each other's file.

// Writes the scheme names in order, stopping at the first refusal, so that no
// command runs with a stale name; then runs the command.
bool TqLoControl::RunNamedCommand(std::initializer_list<NamedFeature> features, const char* command)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    for (const NamedFeature& f : features)
        if (!SetLastError(unsigned(m_camera->SetStringNodeValue(f.first, f.second ? f.second : ""))))
            return false;
    return SetLastError(unsigned(m_camera->SetCommandNodeValue(command)));
}

// The draw flags belong to the scheme's modules: a new or loaded scheme starts without any.
void TqLoControl::ForgetDrawEnable()
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    m_drawEnable.clear();
}

bool TqLoControl::GetProjectList(void** buffer, int* length)
{
    if (!buffer || !length)
        return SetLastError(kParameterError);
    const auto selection = HoldFileSelection();
    int n = 0;
    if (!SetCommandAndFileAccessRead("CommandProjectList", "ProjectList", kSelectorProjectList, &m_projectList, &n))
        return false;
    *buffer = m_projectList.Data();
    *length = n;
    return true;
}

bool TqLoControl::GetDISwitchSrcList(void** buffer, int* length)
{
    if (!buffer || !length)
        return SetLastError(kParameterError);
    const auto selection = HoldFileSelection();
    int n = 0;
    if (!SetCommandAndFileAccessRead("CommandDISwitchSrcListGenerate", "DISwitchSrc", kSelectorDISwitchSrc,
                                     &m_diSwitchList, &n))
        return false;
    *buffer = m_diSwitchList.Data();
    *length = n;
    return true;
}

QString TqLoControl::GetCurrentSolutionName()
{
    if (!m_camera)
        return QString();
    char name[kSchemeNameSize] = {};
    if (!SetLastError(m_camera->GetStringNodeValue("LoDeviceCurrentSolutionName", name, sizeof name, nullptr, 1)))
        return QString();
    return QString::fromUtf8(name, int(strnlen(name, sizeof name)));
}

bool TqLoControl::CreateProject()
{
    ForgetDrawEnable();
    if (!m_camera)
        return SetLastError(kCameraMissing);
    return SetLastError(m_camera->SetCommandNodeValue("CommandProjectCreate"));
}

bool TqLoControl::SaveProject(const char* name, bool* flag)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    if (!SetLastError(m_camera->SetStringNodeValue("SrcOperateSolutionName", name ? name : "")))
        return false;
    if (flag) {
        NODE_FEATURE feature;
        std::memset(&feature, 0, sizeof feature);
        const bool known =
            m_converter && OXA_JSON2UIXML_GetNodeFeature(m_converter, "CommandProjectSave", &feature) == 0;
        *flag = known && reinterpret_cast<const uint8_t*>(&feature)[kSaveFlagOffset] != 0;
    }
    return SetLastError(m_camera->SetCommandNodeValue("CommandProjectSave"));
}

bool TqLoControl::DeleteProject(const char* name)
{
    return RunNamedCommand({{"SrcOperateSolutionName", name}}, "CommandProjectDel");
}

bool TqLoControl::LoadProject(const char* name)
{
    ForgetDrawEnable();
    return RunNamedCommand({{"SrcOperateSolutionName", name}}, "CommandProjectLoad");
}

bool TqLoControl::CopyProject(const char* source, const char* target)
{
    return RunNamedCommand({{"SrcOperateSolutionName", source}, {"DstOperateSolutionName", target}},
                           "CommandProjectCopy");
}

bool TqLoControl::RenameProject(const char* source, const char* target)
{
    return RunNamedCommand({{"SrcOperateSolutionName", source}, {"DstOperateSolutionName", target}},
                           "CommandEditSolutionName");
}

bool TqLoControl::SaveProjectAs(const char* target)
{
    return RunNamedCommand({{"DstOperateSolutionName", target}}, "CommandProjectSaveAs");
}

bool TqLoControl::SwitchSolutionParam(const char* name)
{
    return RunNamedCommand({{"DstOperateSolutionName", name}}, "CommandSolutionSwitchParam");
}

bool TqLoControl::ImportSolution(const QString& localPath)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return SetLastError(kLocalFileError);
    if (file.size() > kMaxSolutionFile)
        return SetLastError(kMallocError);
    DeviceFileBuffer data;
    if (!data.Ensure(uint32_t(std::max<qint64>(file.size(), 1))))
        return SetLastError(kMallocError);
    const qint64 n = file.read(data.Data(), file.size());
    file.close();
    if (n < 0)
        return SetLastError(kLocalFileError);
    const auto selection = HoldFileSelection();
    return SetLastError(WriteDeviceFile("Solution", kSelectorSolution, data.Data(), int(n)));
}

int TqLoControl::GetSolutionFileSize(const char* name)
{
    const auto selection = HoldFileSelection();
    if (!m_camera || m_camera->SetStringNodeValue("FileAccessName", name ? name : "") != 0
        || m_camera->SetEnumNodeValue("FileSelector", kSelectorSolution) != 0)
        return 0;
    OXA_STRUCT_FILE_ACCESS query = SizeQuery("Solution", nullptr, 0);
    m_camera->FileAccessRead(&query);
    return int(query.nFileSize);
}

// The local file holds exactly the scheme file the camera reported: a size of
// 0, or a file larger than the caller made room for, writes nothing.
bool TqLoControl::ExportSolution(const char* name, const QString& localPath, int size)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    if (size < 0)
        return SetLastError(kParameterError);
    if (size == 0)
        return SetLastError(kNoData);
    const auto selection = HoldFileSelection();
    if (!SetLastError(m_camera->SetStringNodeValue("FileAccessName", name ? name : "")))
        return false;
    DeviceFileBuffer data;
    if (!data.Ensure(uint32_t(size)))
        return SetLastError(kMallocError);
    unsigned reported = 0;
    if (!SetLastError(ReadDeviceFileData("Solution", kSelectorSolution, data.Data(), size, &reported)))
        return false;
    if (reported == 0)
        return SetLastError(kNoData);
    if (reported > unsigned(size))
        return SetLastError(kBufferOverflow);
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(data.Data(), qint64(reported)) != qint64(reported)
        || !file.flush() || !file.commit())
        return SetLastError(kLocalFileError);
    return true;
}

int TqLoControl::GetBaseThumbnailSize(const char* name)
{
    const auto selection = HoldFileSelection();
    if (!m_camera || m_camera->SetStringNodeValue("FileAccessName", name ? name : "") != 0
        || m_camera->SetEnumNodeValue("FileSelector", kSelectorBaseThumbnail) != 0)
        return 0;
    char probe[1] = {};
    OXA_STRUCT_FILE_ACCESS query = SizeQuery("BaseThumbnail", probe, 1);
    m_camera->FileAccessRead(&query);
    return int(query.nFileSize);
}

bool TqLoControl::ReadBaseThumbnail(const char* name, void* buffer, int size)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    if (!buffer || size <= 0)
        return SetLastError(kParameterError);
    const auto selection = HoldFileSelection();
    if (!SetStringNodeValue("FileAccessName", name ? name : ""))
        return false;
    int code = m_camera->SetEnumNodeValue("FileSelector", kSelectorBaseThumbnail);
    if (code == 0) {
        OXA_STRUCT_FILE_ACCESS access = SizeQuery("BaseThumbnail", buffer, uint32_t(size));
        code = m_camera->FileAccessRead(&access);
    }
    return SetLastError(unsigned(code));
}
