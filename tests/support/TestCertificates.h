#pragma once

#include <QByteArray>

// Certificates made for the tests, in PEM, none issued by an authority the
// engine trusts. Each is valid for 127.0.0.1 unless its name says otherwise.
namespace TestCertificates {

// Self-signed, valid from 2025 to 2124, for 127.0.0.1 and localhost; with
// its private key, for a test server.
QByteArray site();
QByteArray siteKey();
// Another self-signed certificate for the same addresses, with the same key.
QByteArray otherSite();
// Valid only in the year 2000.
QByteArray expired();
// For wrong.example and *.wrong.example.
QByteArray otherName();
// Issued by "Brindlemar Test Authority", which no one trusts.
QByteArray issued();

} // namespace TestCertificates
