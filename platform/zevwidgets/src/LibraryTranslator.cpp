#include "LibraryTranslator.h"

#include <QHash>

namespace zev {

QString LibraryTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    static const QHash<QString, QString> chinese = {
        {QStringLiteral("OK"), QStringLiteral("确定")},
        {QStringLiteral("Cancel"), QStringLiteral("取消")},
        {QStringLiteral("Close"), QStringLiteral("关闭")},
        {QStringLiteral("Minimize"), QStringLiteral("最小化")},
        {QStringLiteral("Maximize"), QStringLiteral("最大化")},
        {QStringLiteral("Prompt"), QStringLiteral("提示")},
        {QStringLiteral("Error"), QStringLiteral("错误")},
        {QStringLiteral("Warning"), QStringLiteral("警告")},
        {QStringLiteral("Open Folder"), QStringLiteral("打开文件夹")},
        {QStringLiteral("Browse"), QStringLiteral("浏览")},
        {QStringLiteral("Search"), QStringLiteral("搜索")},
        {QStringLiteral("Start"), QStringLiteral("开始")},
        {QStringLiteral("End"), QStringLiteral("结束")},
    };
    if (qstrcmp(context, "ZEVCustom") != 0)
        return QString();
    return chinese.value(QString::fromUtf8(sourceText));
}

} // namespace zev
