#pragma once
// The UI-XML plugin as the tool box's dialogs find it: the file
// "TqLoParseUIXml" in the application's plugins folder.
#include <QString>

class ITqLoParseUIXmlInterface;

namespace TqLoToolBox {

// The plugin's instance cast to its interface, or null when the file is
// missing or offers another interface. The library stays loaded.
ITqLoParseUIXmlInterface* LoadUiXmlPlugin();
// The application folder the plugin is looked for in; empty (the default)
// is the program's own folder. Tests point it elsewhere.
void SetUiXmlApplicationDir(const QString& dir);

} // namespace TqLoToolBox
