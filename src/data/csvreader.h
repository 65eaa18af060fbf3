#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Data {

// A CSV file as spreadsheet programs save it: UTF-8 with or without a
// byte-order mark, or Thai code page 874; fields parted by commas or by
// semicolons; quoted fields that may hold the separator, doubled quotes and
// line breaks.
struct CsvRow
{
    int line = 0;        // the file's line on which the row starts, from 1
    QStringList fields;
};

struct CsvTable
{
    QList<CsvRow> rows;  // blank lines left out
    QChar separator = QLatin1Char(',');
    QString encoding;    // "UTF-8" or "windows-874"
    QString error;       // set when the text cannot be read at all
};

CsvTable parseCsv(const QByteArray &bytes);
CsvTable readCsvFile(const QString &path);

} // namespace Data
