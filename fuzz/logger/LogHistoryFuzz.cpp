// Rows of the log table read back as the history query reads them. The
// input is a little program: a filter (begin, end, module, level, page size
// and index), then rows whose every column is text, an integer, a real, a
// blob or NULL as the input says. Rows are stored with bound values or hex
// and number literals only; then the count, the page and its JSON are made.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "LogHistoryStatements.h"
#include "SqliteDatabase.h"

namespace {

using namespace logplugin;

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string text()
    {
        const size_t length = std::min<size_t>(byte(), m_size - std::min(m_at, m_size));
        std::string s(reinterpret_cast<const char*>(m_data + m_at), length);
        m_at += length;
        return s;
    }
    uint64_t word()
    {
        uint64_t w = 0;
        for (int i = 0; i < 8; ++i)
            w = w << 8 | byte();
        return w;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

std::optional<std::string> MaybeText(Input& in)
{
    const uint8_t kind = in.byte();
    if (kind % 2)
        return std::nullopt;
    return in.text();
}

// One column's value: bound text or integer, or a literal the input cannot steer.
void StoreColumn(Input& in, SqliteDatabase& db, int64_t rowid, const char* column)
{
    const std::string where = " WHERE rowid=" + std::to_string(rowid);
    const std::string set = std::string("UPDATE LOG SET ") + column + "=";
    switch (in.byte() % 5) {
    case 0: {
        SqliteStatement s = db.prepare(set + "?1" + where);
        if (s.isValid() && s.bind(1, in.text()))
            s.step();
        break;
    }
    case 1: {
        SqliteStatement s = db.prepare(set + "?1" + where);
        if (s.isValid() && s.bind(1, int64_t(in.word())))
            s.step();
        break;
    }
    case 2: {
        double real;
        const uint64_t bits = in.word();
        std::memcpy(&real, &bits, sizeof real);
        char literal[40];
        std::snprintf(literal, sizeof literal, "%.17g", std::isfinite(real) ? real : 0.0);
        db.execute((set + literal + where).c_str());
        break;
    }
    case 3: {
        static const char kHex[] = "0123456789ABCDEF";
        std::string blob = "X'";
        for (unsigned char c : in.text())
            blob += {kHex[c >> 4], kHex[c & 15]};
        db.execute((set + blob + "'" + where).c_str());
        break;
    }
    default:
        db.execute((set + "NULL" + where).c_str());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One connection for the run: opening a database costs more than a query.
    static const auto sqlite = SqliteApi::Shared();
    if (!sqlite)
        return 0;
    static SqliteDatabase db(sqlite, ":memory:", 100);
    if (!db.execute("DROP TABLE IF EXISTS LOG; CREATE TABLE LOG (TIME TEXT, LEVEL TEXT, MODULE TEXT, MSG TEXT, EXTRA);"))
        return 0;
    Input in(data, size);
    LogHistoryFilter filter;
    filter.begin = MaybeText(in);
    filter.end = MaybeText(in);
    filter.module = MaybeText(in);
    filter.level = int8_t(in.byte());
    const int pageSize = int8_t(in.byte());
    const int pageIndex = int8_t(in.byte());
    for (int64_t row = 1; !in.empty() && row <= 64; ++row) {
        db.execute("INSERT INTO LOG DEFAULT VALUES;");
        for (const char* column : {"TIME", "LEVEL", "MODULE", "MSG", "EXTRA"})
            StoreColumn(in, db, row, column);
    }
    LogHistoryStatements statements(db, "LOG");
    const auto total = statements.count(filter);
    if (!total || *total == 0)
        return 0;
    const PageBounds bounds = BoundsOf(*total, pageSize, pageIndex);
    if (const auto rows = statements.page(filter, bounds.limit, bounds.offset))
        PageJson(*rows);
    return 0;
}
