#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Programs the tests read printouts back with (poppler-utils, zbar-tools).
// A missing one stops the test run with what to install: a skipped check
// would pass unseen.
QString findTool(const char *name);
// The program's standard output; empty when it did not finish in a minute.
QString runTool(const char *name, const QStringList &args);
// Every symbol zbarimg finds in an image, as "TYPE:data" lines.
QStringList decodeSymbols(const QImage &image);
