#pragma once
// The log configuration: written at start-up from the template shipped in the
// application's plugins folder, then handed to the log library.
#include <QString>

namespace lotqr::startup {

// The text every occurrence of which the log folder replaces.
inline constexpr const char* kLogFolderPlaceholder = "$CurrentUserDataPath";

// Writes <logFolder>/log4cxx.properties from the template with every
// placeholder replaced by logFolder (forward slashes), creating logFolder
// (one level). Returns the written file, or empty when the template cannot
// be read or the file cannot be written.
QString WriteLogConfigurationFile(const QString& templatePath, const QString& logFolder);

// The start-up step: "<appDir>/plugins/log4cxx.properties.backup" into the
// "Log" folder of the user data path, then OXA_LOG_SetConfigureFile with the
// result. Nothing is configured when either file fails.
void WriteLogConfiguration(const QString& appDir);

} // namespace lotqr::startup
