/*
 * Resolves a libpq function by name at run time; QLibrary returns nullptr when the library or the
 * symbol is missing.
 */
#include "data/libpq.h"

#include <QLibrary>

namespace Data {

QFunctionPointer libpqFunction(const char *name)
{
#ifdef Q_OS_WIN
    QLibrary lib(QStringLiteral("libpq"));
#else
    QLibrary lib(QStringLiteral("pq"), 5);
#endif
    return lib.resolve(name);
}

} // namespace Data
