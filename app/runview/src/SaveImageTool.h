#pragma once
// The device control plugin's image-recording tool, as the preview's saving
// widgets reach it; null while the plugin is missing.
#include "TqLoControlManager.h"
#include "TqLoControlPluginInterface.h"

inline TqLoControlPluginInterface* SaveImageTool()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->GetPlugin() : nullptr;
}
