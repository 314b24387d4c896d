#pragma once
// The plugins the main program loads on demand, and its translations.
// Each getter caches a found instance for the life of the process; a null
// result is not remembered, so the next call tries again.

class ITqLoParseUIXmlInterface;
class ITqLoToolBoxInterface;
class TqLoCamSettingInterface;
class TqLoBaseImageInterface;

ITqLoParseUIXmlInterface* GetParseUIXmlPlugin();
ITqLoToolBoxInterface* GetToolBoxPlugin();
TqLoCamSettingInterface* GetCamSettingPlugin();
TqLoBaseImageInterface* GetBaseImagePlugin();

// Installs the Chinese translations found in the application's translation
// folder (a missing file is skipped); RemoveTranslators goes back to English.
void LoadTranslators();
void RemoveTranslators();
