#include "Utf8Configuration.h"

#include <log4cxx/consoleappender.h>
#include <log4cxx/helpers/fileinputstream.h>
#include <log4cxx/helpers/properties.h>
#include <log4cxx/helpers/stringhelper.h>
#include <log4cxx/helpers/transcoder.h>
#include <log4cxx/helpers/writer.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/propertyconfigurator.h>

#include <cstdio>
#include <set>

using log4cxx::LogString;
using log4cxx::helpers::StringHelper;
using log4cxx::helpers::Transcoder;

// Log text is handed over and written out unchanged only if the library
// keeps it as UTF-8 bytes.
static_assert(LOG4CXX_LOGCHAR_IS_UTF8, "log4cxx must be built with UTF-8 log strings");

namespace logplugin {
namespace helpers = log4cxx::helpers; // log4cxx's class macros name it unqualified

// The library's console writer encodes for the locale and ignores the
// appender's Encoding.
class Utf8ConsoleWriter final : public helpers::Writer {
public:
    DECLARE_ABSTRACT_LOG4CXX_OBJECT(Utf8ConsoleWriter)
    BEGIN_LOG4CXX_CAST_MAP()
    LOG4CXX_CAST_ENTRY(Utf8ConsoleWriter)
    LOG4CXX_CAST_ENTRY_CHAIN(Writer)
    END_LOG4CXX_CAST_MAP()

    explicit Utf8ConsoleWriter(std::FILE* stream) : m_stream(stream) {}

    void close(helpers::Pool&) override {}
    void flush(helpers::Pool&) override { std::fflush(m_stream); }
    void write(const LogString& text, helpers::Pool&) override { std::fwrite(text.data(), 1, text.size(), m_stream); }

private:
    std::FILE* m_stream;
};

namespace {

const LogString kAppenderPrefix = LOG4CXX_STR("log4j.appender.");

bool Load(const log4cxx::File& file, helpers::Properties& properties)
{
    try {
        properties.load(std::make_shared<helpers::FileInputStream>(file));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

constexpr unsigned int kNotUtf8 = 0xFFFF; // the library's mark for a broken sequence

bool IsUtf8(const std::string& bytes)
{
    for (auto it = bytes.cbegin(); it != bytes.cend();) {
        if (Transcoder::decode(bytes, it) == kNotUtf8)
            return false;
    }
    return true;
}

// The library reads the file as ISO-8859-1, one character per byte. The
// client writes it as UTF-8, a user folder with Chinese in it included: the
// bytes behind those characters are the text when they form UTF-8. Other
// text, as in a file truly written in ISO-8859-1, keeps the library's reading.
LogString AsWrittenInUtf8(const LogString& latin1)
{
    std::string bytes;
    for (auto it = latin1.cbegin(); it != latin1.cend();) {
        const unsigned int c = Transcoder::decode(latin1, it);
        if (c > 0xFF)
            return latin1;
        bytes.push_back(static_cast<char>(c));
    }
    return IsUtf8(bytes) ? bytes : latin1;
}

void ReadAsUtf8(helpers::Properties& latin1, helpers::Properties& text)
{
    for (const LogString& key : latin1.propertyNames())
        text.setProperty(AsWrittenInUtf8(key), AsWrittenInUtf8(latin1.getProperty(key)));
}

void RequestUtf8Encoding(helpers::Properties& properties)
{
    std::set<LogString> declared;
    std::set<LogString> encoded;
    for (const LogString& key : properties.propertyNames()) {
        if (key.compare(0, kAppenderPrefix.size(), kAppenderPrefix) != 0)
            continue;
        const LogString rest = key.substr(kAppenderPrefix.size());
        const auto dot = rest.find('.');
        if (dot == LogString::npos)
            declared.insert(rest);
        else if (StringHelper::equalsIgnoreCase(rest.substr(dot + 1), LOG4CXX_STR("ENCODING"), LOG4CXX_STR("encoding")))
            encoded.insert(rest.substr(0, dot));
    }
    for (const LogString& name : declared) {
        if (!encoded.count(name))
            properties.setProperty(kAppenderPrefix + name + LOG4CXX_STR(".Encoding"), LOG4CXX_STR("UTF-8"));
    }
}

void WriteConsolesAsUtf8(const log4cxx::AppenderList& appenders)
{
    for (const log4cxx::AppenderPtr& appender : appenders) {
        if (auto console = log4cxx::cast<log4cxx::ConsoleAppender>(appender)) {
            const bool err = StringHelper::equalsIgnoreCase(console->getTarget(), LOG4CXX_STR("SYSTEM.ERR"),
                                                            LOG4CXX_STR("system.err"));
            console->setWriter(std::make_shared<Utf8ConsoleWriter>(err ? stderr : stdout));
        } else if (auto nested = log4cxx::cast<log4cxx::spi::AppenderAttachable>(appender)) {
            WriteConsolesAsUtf8(nested->getAllAppenders());
        }
    }
}

} // namespace

void ConfigureUtf8Logging(const log4cxx::File& file)
{
    helpers::Properties loaded;
    if (!Load(file, loaded)) {
        // The library's own load reports the file and marks the
        // configuration done, as it always did.
        log4cxx::PropertyConfigurator::configure(file);
        return;
    }
    helpers::Properties properties;
    ReadAsUtf8(loaded, properties);
    RequestUtf8Encoding(properties);
    log4cxx::PropertyConfigurator::configure(properties);
    WriteConsolesAsUtf8(log4cxx::Logger::getRootLogger()->getAllAppenders());
    for (const log4cxx::LoggerPtr& logger : log4cxx::LogManager::getCurrentLoggers())
        WriteConsolesAsUtf8(logger->getAllAppenders());
}

// Last in the file: it opens a nested namespace log4cxx that would hide ::log4cxx.
IMPLEMENT_LOG4CXX_OBJECT(Utf8ConsoleWriter)

} // namespace logplugin
