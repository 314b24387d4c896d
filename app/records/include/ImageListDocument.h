#pragma once
// The camera's image-list document, as a list query returns it:
//   {"TotleNum":"<n>","stImageParamList":[{"strImageIndex","strImageName",
//    "strImageDate","strImageType","strImageRunStatus"}, ...]}
// It comes from the camera, so every member is checked; nothing in it
// decides more than what is listed.
#include <QByteArray>
#include <QString>
#include <QVector>

struct ImageListEntry
{
    QString index;
    QString name;
    QString date;
    QString type;
    QString runStatus;
};

struct ImageListDocument
{
    enum Error {
        NoError,
        NotAnObject,     // not JSON, or not an object
        EmptyObject,
        TotalNotText,    // "TotleNum" missing or not a string
        ListNotArray,    // "stImageParamList" missing or not an array
        ListEmpty,       // also when no element is an object
    };

    Error error = NoError;
    QString parserError;  // the JSON parser's text for NotAnObject
    // Valid from TotalNotText on (the total is read before the list); 0 for
    // a text that is no number or a negative one. A total of 0 leaves the list
    // unread unless the caller asks for it.
    bool totalRead = false;
    int total = 0;
    // Non-object elements are skipped; members that are not strings read
    // as empty.
    QVector<ImageListEntry> entries;

    bool ok() const { return error == NoError; }
    // The log text of the error ("" for none).
    QString errorText() const;

    // readEmptyTotal: read the list also under a total of 0 (the test-image
    // strip lists whatever the camera sends).
    static ImageListDocument Parse(const char* data, int length, bool readEmptyTotal = false);
};
