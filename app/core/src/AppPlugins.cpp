#include "AppPlugins.h"

#include <QCoreApplication>
#include <QTranslator>
#include <array>

#include "ITqLoParseUIXmlInterface.h"
#include "ITqLoToolBoxInterface.h"
#include "PluginLoader.h"
#include "TqLoBaseImageInterface.h"
#include "TqLoCamSettingInterface.h"

namespace {

template <typename T>
T* CachedPlugin(T*& cache, const char* baseName)
{
    if (!cache)
        cache = lotqr::LoadPluginInterface<T>(QString::fromLatin1(baseName));
    return cache;
}

constexpr std::array<const char*, 8> kTranslationFiles = {
    "Client_zh_CN.qm",          "ZevWidgets_zh_CN.qm",     "ZevTools_zh_CN.qm", "tqlobaseimagesetting_zh.qm",
    "tqlocontrol_zh.qm",        "tqloiosetting_zh.qm",     "tqloparseuixml_zh.qm", "tqlotoolbox_zh.qm",
};

// Created once and reused by every load and removal.
std::array<QTranslator, kTranslationFiles.size()>& translators()
{
    static std::array<QTranslator, kTranslationFiles.size()> instance;
    return instance;
}

} // namespace

ITqLoParseUIXmlInterface* GetParseUIXmlPlugin()
{
    static ITqLoParseUIXmlInterface* cache = nullptr;
    return CachedPlugin(cache, "TqLoParseUIXml");
}

ITqLoToolBoxInterface* GetToolBoxPlugin()
{
    static ITqLoToolBoxInterface* cache = nullptr;
    return CachedPlugin(cache, "TqLoToolBox");
}

TqLoCamSettingInterface* GetCamSettingPlugin()
{
    static TqLoCamSettingInterface* cache = nullptr;
    return CachedPlugin(cache, "TqLoCamSetting");
}

TqLoBaseImageInterface* GetBaseImagePlugin()
{
    static TqLoBaseImageInterface* cache = nullptr;
    return CachedPlugin(cache, "TqLoBaseImageSetting");
}

void LoadTranslators()
{
    const QString folder = lotqr::ApplicationDirectory() + QStringLiteral("/translation/");
    for (std::size_t i = 0; i < kTranslationFiles.size(); ++i) {
        QTranslator& translator = translators()[i];
        if (translator.load(folder + QString::fromLatin1(kTranslationFiles[i])))
            QCoreApplication::installTranslator(&translator);
    }
}

void RemoveTranslators()
{
    for (QTranslator& translator : translators())
        QCoreApplication::removeTranslator(&translator);
}
