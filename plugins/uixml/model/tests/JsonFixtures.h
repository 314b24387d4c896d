#pragma once
// Comparing JSON the code writes with fixtures by parsed value, through jq.
#include <QByteArray>
#include <QString>

namespace uixmltest {

// jq's sorted form of a JSON text; empty when jq refuses it.
QString ByJq(const QString& jq, const QByteArray& json);
// A file of tests/fixtures/ of the model.
QByteArray Fixture(const char* name);

} // namespace uixmltest
