#pragma once
// Readable Qt values in GoogleTest's failure messages. Without these,
// GoogleTest prints a QString or QByteArray as a container: one number per
// character or byte. Every test program that links lotqr_test_support has
// this header included before its first line (see tests/support), so the
// overloads are found by argument-dependent lookup wherever a value is printed.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const QJsonValue& value, std::ostream* out);
void PrintTo(const QJsonObject& object, std::ostream* out);
void PrintTo(const QJsonArray& array, std::ostream* out);
