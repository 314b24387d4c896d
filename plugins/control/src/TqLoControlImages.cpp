#include "TqLoControl.h"

#include <QDateTime>

namespace {
constexpr unsigned kLogSelector = 18;
constexpr unsigned kImageListSelector = 14;
constexpr unsigned kSaveImageSelector = 5;
constexpr unsigned kTestImageSelector = 4;

// Feature names of one image list's query record.
struct ImageQueryNodes {
    const char* start;
    const char* end;
    const char* type;
    const char* resultType;
    const char* keyword;
    const char* page;
    const char* pageNumber;
};
constexpr ImageQueryNodes kSaveImageNodes = {"SaveImageStartDate", "SaveImageEndDate", "SaveImageType",
                                             "SaveImageResultType", "SaveImageKeyword", "SaveImagePage",
                                             "SaveImagePageNumber"};
constexpr ImageQueryNodes kTestImageNodes = {"TestImageTimeStartDate", "TestImageTimeEndDate", "TestImageType",
                                             "TestImageRunStatus", "TestImageKeyword", "TestImagePage",
                                             "TestImagePageNumber"};

QByteArray DeviceDate(const QDateTime& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLocal8Bit();
}

// The first failing write's code, 0 when all were taken.
int WriteDates(CCamInterface* camera, const char* startNode, const char* endNode, const QDateTime& start,
               const QDateTime& end)
{
    int code = camera->SetStringNodeValue(startNode, DeviceDate(start).constData());
    return code != 0 ? code : camera->SetStringNodeValue(endNode, DeviceDate(end).constData());
}

int WriteLogQuery(CCamInterface* camera, const TqLoControlInterface::LogQuery& q)
{
    int code = WriteDates(camera, "LogStartDate", "LogEndDate", q.start, q.end);
    if (code == 0)
        code = camera->SetEnumNodeValue("LogType", unsigned(q.type));
    if (code == 0)
        code = camera->SetEnumNodeValue("LogPageNumber", unsigned(q.pageNumber));
    return code != 0 ? code : camera->SetIntegerNodeValue("LogPage", q.page);
}

int WriteImageQuery(CCamInterface* camera, const ImageQueryNodes& n, const TqLoControlInterface::ImageQuery& q)
{
    int code = WriteDates(camera, n.start, n.end, q.start, q.end);
    if (code == 0)
        code = camera->SetEnumNodeValue(n.type, unsigned(q.type));
    if (code == 0)
        code = camera->SetEnumNodeValue(n.resultType, unsigned(q.resultType));
    if (code == 0)
        code = camera->SetStringNodeValue(n.keyword, q.keyword.toLocal8Bit().constData());
    if (code == 0)
        code = camera->SetEnumNodeValue(n.pageNumber, unsigned(q.pageNumber));
    return code != 0 ? code : camera->SetIntegerNodeValue(n.page, q.page);
}
} // namespace

bool TqLoControl::ReadCachedList(const char* command, const char* fileName, unsigned selector,
                                 DeviceFileBuffer* cache, void** buffer, int* length)
{
    int read = 0;
    if (!SetCommandAndFileAccessRead(command, fileName, selector, cache, &read))
        return false;
    *buffer = cache->Data();
    *length = read;
    return true;
}

bool TqLoControl::QueryDeviceLog(const LogQuery* query, void** buffer, int* length)
{
    if (!query || !buffer || !length)
        return SetLastError(kParameterError);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    const auto selection = HoldFileSelection();
    return SetLastError(WriteLogQuery(m_camera, *query))
        && ReadCachedList("LogInquire", "LogJson", kLogSelector, &m_logList, buffer, length);
}

bool TqLoControl::PrepareAllDeviceLog(const LogRange* range)
{
    if (!range)
        return SetLastError(kParameterError);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    return SetLastError(WriteDates(m_camera, "LogStartDate", "LogEndDate", range->start, range->end))
        && SetLastError(m_camera->SetCommandNodeValue("LogGetAllLog"));
}

bool TqLoControl::GetAllDeviceLog(void** buffer, int* length)
{
    if (!buffer || !length)
        return SetLastError(kParameterError);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    const auto selection = HoldFileSelection();
    // The device prepared the file on PrepareAllDeviceLog; no command is sent.
    return ReadCachedList("LogGetAllLog", "LogJson", kLogSelector, &m_logList, buffer, length);
}

bool TqLoControl::QuerySaveImage(const ImageQuery* query, void** buffer, int* length)
{
    if (!query || !buffer || !length)
        return SetLastError(kParameterError);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    const auto selection = HoldFileSelection();
    return SetLastError(WriteImageQuery(m_camera, kSaveImageNodes, *query))
        && ReadCachedList("SaveImageInquire", "ImageList", kImageListSelector, &m_imageList, buffer, length);
}

bool TqLoControl::QueryTestImage(const ImageQuery* query, void** buffer, int* length)
{
    if (!query || !buffer || !length)
        return SetLastError(kParameterError);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    const auto selection = HoldFileSelection();
    return SetLastError(WriteImageQuery(m_camera, kTestImageNodes, *query))
        && ReadCachedList("TestImageInquire", "ImageList", kImageListSelector, &m_imageList, buffer, length);
}

bool TqLoControl::GetAllTestImages(void** buffer, int* length)
{
    if (!buffer || !length)
        return SetLastError(kParameterError);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    const auto selection = HoldFileSelection();
    return ReadCachedList("TestImageGetAllImg", "ImageList", kImageListSelector, &m_allTestImages, buffer, length);
}

bool TqLoControl::ReadNamedImage(const char* name, const char* fileName, unsigned selector, void* buffer, int size,
                                 unsigned* length)
{
    if (!buffer || !length)
        return SetLastError(kParameterError);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    // The device reports the file's size in *length even when the buffer is too small.
    const auto selection = HoldFileSelection();
    return SetLastError(m_camera->SetStringNodeValue("FileAccessName", name ? name : ""))
        && SetLastError(ReadDeviceFileData(fileName, selector, buffer, size, length));
}

bool TqLoControl::ReadSaveImage(const char* name, void* buffer, int size, unsigned* length)
{
    return ReadNamedImage(name, "SaveImage", kSaveImageSelector, buffer, size, length);
}

bool TqLoControl::ReadTestImage(const char* name, void* buffer, int size, unsigned* length)
{
    return ReadNamedImage(name, "TestImage", kTestImageSelector, buffer, size, length);
}

bool TqLoControl::WriteTestImage(const char* name, const void* data, int size)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    const auto selection = HoldFileSelection();
    return SetLastError(m_camera->SetStringNodeValue("FileAccessName", name ? name : ""))
        && SetLastError(WriteDeviceFile("TestImage", kTestImageSelector, data, size));
}

bool TqLoControl::NameAndCommand(const char* nameNode, const char* name, const char* command)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    // A command that acts on a named file runs with its own name.
    const auto selection = HoldFileSelection();
    return SetLastError(m_camera->SetStringNodeValue(nameNode, name ? name : ""))
        && SetLastError(m_camera->SetCommandNodeValue(command));
}

bool TqLoControl::DeleteSaveImage(const char* name)
{
    return NameAndCommand("SaveImageDeleteName", name, "SaveImageDelete");
}

bool TqLoControl::DeleteTestImage(const char* name)
{
    return NameAndCommand("TestImageDeleteName", name, "TestImageDelete");
}

bool TqLoControl::CleanAllTestImages()
{
    return SetLastError(m_camera ? unsigned(m_camera->SetCommandNodeValue("TestImageCleanAll")) : kCameraMissing);
}

bool TqLoControl::ImportSavedImageAsTestImage(const char* name)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    return SetStringNodeValue("TestImageSaveImportName", name ? name : "")
        && SetLastError(m_camera->SetCommandNodeValue("TestImageSaveImport"));
}

bool TqLoControl::SetTestImageEnable(bool enable)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    if (m_grabbing)
        StopGrabbing();
    if (!SetBoolNodeValue("CommandImageMode", false))
        return false;
    if (!SetLastError(m_camera->SetBoolNodeValue("TestImageEnable", enable)))
        return false;
    m_testImageEnabled = enable;
    return true;
}

bool TqLoControl::SetTestImageRunPos(int position)
{
    return SetLastError(m_camera ? unsigned(m_camera->SetIntegerNodeValue("TestImgCurrentRunPos", position))
                                 : kCameraMissing);
}

bool TqLoControl::GetTestImageRunPos(int* out)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    _OXA_STRUCT_INTVALUE_ value{};
    if (!GetIntegerNodeValue("TestImgCurrentRunPos", &value, true))
        return false;
    if (out)
        *out = int(value.nCurValue);
    return true;
}

bool TqLoControl::ChangeTestImagePos(int currentPos, int movePos)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    const QString command = QStringLiteral("{\"CurrentPos\":%1,\"MovePos\":%2}").arg(currentPos).arg(movePos);
    return SetLastError(m_camera->SetStringNodeValue("TestImageChgImgPos", command.toUtf8().constData()));
}
