#pragma once
// Opening a web address from a control: only http and https addresses are
// opened (in the user's browser); any other text - a local file, a program,
// a different scheme - is refused, since addresses come from stored or
// downloaded movie data.
#include <QString>
#include <QUrl>
#include <functional>

// True when the address was handed to the browser.
bool OpenWebAddress(const QString& address);
// The address as a web URL, or an empty URL when it is not one.
QUrl WebUrlOf(const QString& address);

// Tests replace the browser.
using WebOpener = std::function<bool(const QUrl&)>;
WebOpener SetWebOpener(WebOpener opener);
