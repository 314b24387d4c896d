#pragma once
// The two log replies a log table reads:
//   camera: {"TotleNum":"<n>","stLogParamList":[{"strLogIndex","strLogDate",
//            "nLogType","strLogInfo"}, ...]}
//   client: {"Results":[{"TIME","LEVEL","MSG"}, ...]} from the log history.
// Both come from outside the client, so every member is checked; a member of
// another JSON type reads as empty text.
#include <QString>
#include <QVector>

struct LogReplyRow
{
    QString index;
    QString type;
    QString time;
    QString content;
};

struct LogReplyDocument
{
    enum Error {
        NoError,
        NotAnObject,  // not JSON (also a repeated member name), or not an object
        EmptyObject,
        TotalNotText, // camera: "TotleNum" missing or not a string
        ListNotArray, // "stLogParamList" / "Results" missing or not an array
        ListEmpty,
        NoText,       // client: no reply text at all
        EmptyText,    // client: a reply text of no characters
    };

    Error error = NoError;
    QString parserError; // the JSON parser's text for NotAnObject
    // Camera: valid from ListNotArray on; 0 for a text that is no number or a
    // negative one. A total of 0 leaves the list unread.
    bool totalRead = false;
    int total = 0;
    // Non-object elements are skipped.
    QVector<LogReplyRow> rows;

    bool ok() const { return error == NoError; }
    enum Kind { Device, Client };
    // The log text of the error ("" for none), worded for the reply's kind.
    QString errorText(Kind kind) const;

    // "nLogType" 0 Info, 1 Warning, 2 Error, other numbers none; a text that is
    // no number counts as 0.
    static QString DeviceLogType(const QString& type);
    // The log history's "LEVEL" in the words of the software log's type
    // filter: TRACE Track, DEBUG Debug, INFO Information, WARN Alarm, ERROR
    // Error, FATAL Fatal; another text is kept as it is.
    static QString ClientLogType(const QString& level);
    static LogReplyDocument ParseDevice(const char* data, int length);
    // Rows are numbered from (page - 1) * pageSize + 1; the content is "MSG"
    // after its first comma (the house log line's prefix).
    static LogReplyDocument ParseClient(const char* text, int page, int pageSize);
};
