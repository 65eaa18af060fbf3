#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// Reads a workbook's files back the way a spreadsheet program would find
// them: `unzip` gives one member, the sheet's XML gives rows of cell texts
// (inline strings as written, numbers as their stored text).
namespace XlsxRead {

inline QByteArray member(const QString &file, const QString &name)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

struct Cell
{
    QString text;
    bool number = false;
    int style = 0;
};

// Column index from a reference such as "C12".
inline int columnOf(const QString &ref)
{
    int c = 0;
    for (const QChar ch : ref) {
        if (!ch.isLetter())
            break;
        c = c * 26 + (ch.toLatin1() - 'A' + 1);
    }
    return c - 1;
}

inline QList<QList<Cell>> sheetRows(const QByteArray &xml)
{
    QList<QList<Cell>> rows;
    QXmlStreamReader r(xml);
    int row = -1, col = -1;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == QLatin1String("row")) {
            row = r.attributes().value(QLatin1String("r")).toInt() - 1;
            while (rows.size() <= row)
                rows.append(QList<Cell>());
        } else if (r.name() == QLatin1String("c")) {
            col = columnOf(r.attributes().value(QLatin1String("r")).toString());
            while (rows[row].size() <= col)
                rows[row].append(Cell());
            rows[row][col].number = r.attributes().value(QLatin1String("t")).isEmpty();
            rows[row][col].style = r.attributes().value(QLatin1String("s")).toInt();
        } else if (r.name() == QLatin1String("v") || r.name() == QLatin1String("t")) {
            rows[row][col].text = r.readElementText();
        }
    }
    return rows;
}

} // namespace XlsxRead
