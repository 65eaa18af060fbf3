#pragma once

#include <QFunctionPointer>

namespace Data {

// A function of libpq, which is already in the process once Qt's PostgreSQL
// driver is loaded: the program asks it for what the driver does not expose
// (a connection's socket, a result's values). nullptr when it is not there.
QFunctionPointer libpqFunction(const char *name);

} // namespace Data
