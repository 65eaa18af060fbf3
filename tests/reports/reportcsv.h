#pragma once

#include "data/csvwriter.h"

#include <QBuffer>

// A report table as the export writes it, or the writer's message.
inline QString csvOf(const Data::ReportTable &table)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QString error;
    if (!Data::writeCsv(b, table, &error))
        return error;
    return QString::fromUtf8(b.data());
}
