#pragma once
// Loads a log4cxx property file so that every appender writes the client's
// UTF-8 text as UTF-8 whatever the process locale is. The library's default
// coders follow the locale, which under C turns each non-ASCII character
// into '?'.
#include <log4cxx/file.h>

namespace logplugin {

// The file is read as UTF-8 (text that is not UTF-8 as ISO-8859-1, the
// library's reading). Appenders declared without an Encoding get "UTF-8";
// console appenders, which ignore that option, get a writer that passes the
// text through.
// A file that cannot be read is reported on log4cxx's own channel.
void ConfigureUtf8Logging(const log4cxx::File& properties);

} // namespace logplugin
