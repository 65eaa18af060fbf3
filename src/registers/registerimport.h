#pragma once

#include "data/csvreader.h"
#include "registers/record.h"
#include "registers/registerstore.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QIODevice;

namespace Data {
class Connection;
}

namespace Registers {

// Products, customers or suppliers from a spreadsheet's CSV file: headings
// matched to fields, every row checked as the register window checks a save,
// then all rows written in one transaction or none.
namespace Import {

enum class Kind { Products, Customers, Suppliers };

// "products", "customers", "suppliers".
std::optional<Kind> kindNamed(const QString &name);
QString kindName(Kind kind);
const RegisterTableDef &tableOf(Kind kind);

// A field a file may fill, with the caption of its box in the register window.
struct Column
{
    QString field;
    QString caption;
};
QList<Column> columnsOf(Kind kind);

// Field name -> column of the file (0 first).
using Mapping = QMap<QString, int>;

// Headings matched to fields by the window's captions or by the field
// names, letter case and surrounding blanks ignored.
Mapping matchHeadings(Kind kind, const QStringList &headings);
// FIELD=COLUMN choices, COLUMN a heading of the file or a column number
// counted from 1. False with the Thai reason when one cannot be used.
bool applyChoices(Kind kind, const QStringList &headings, const QStringList &choices, Mapping *mapping,
                  QString *error);
// Why a mapping cannot be used (no column for the code), or nothing.
std::optional<QString> mappingProblem(Kind kind, const Mapping &mapping);

enum class Existing { Skip, Update };

struct Refused
{
    int line = 0;
    QString reason;
    QStringList fields;   // the row as the file has it
};

struct Notice
{
    int line = 0;
    QString text;
};

// What a run would do, worked out without writing anything.
struct Plan
{
    QList<Record> inserts;
    // The stored code of each update, then the record as it will be.
    QList<QPair<QString, Record>> updates;
    QList<int> skippedLines;   // codes already in the register, left alone
    QList<Refused> refused;
    QList<Notice> notices;     // accepted rows with a warning (tax ID check digit)

    int accepted() const { return int(inserts.size() + updates.size()); }
};

// The record stored under a code, as the register's duplicate check finds
// it (products ignore letter case); nothing when the code is free.
using Lookup = std::function<Fetched(const QString &code)>;

// Checks every data row (the heading row left out by the caller).
Plan check(Kind kind, const QList<Data::CsvRow> &rows, const Mapping &mapping, Existing existing,
           const Lookup &lookup);

// The register's own lookup for check().
Lookup storeLookup(const RegisterStore &store, Kind kind);

// Writes the plan in one transaction; on any failure nothing stays written.
bool write(const Data::Connection &connection, Kind kind, const Plan &plan, QString *error);

// The refused rows as CSV to correct and import again: the file's headings
// and each row as it stood, with the line and the reason in two more columns
// at the end (their headings match no field).
bool writeRefused(QIODevice &out, const QStringList &headings, const QList<Refused> &refused, QString *error);

} // namespace Import
} // namespace Registers
