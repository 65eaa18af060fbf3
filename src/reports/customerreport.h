#pragma once

#include "data/reporttable.h"
#include "printing/pagesink.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The customer list window's rows: the key choice, its pick list and the
// selection, the printed list and labels, and the customer.csv export; and
// the rows of the customer search over document headers.
namespace Reports {

// "เรียงลำดับโดย", in the order the window lists them.
enum class CustomerKey { Code, Name, Province, Add5, Grade };

QStringList customerKeyCaptions();
// The key is a range (start and end box) or a prefix of the end box alone.
bool customerKeyIsRange(CustomerKey key);
// "สิ้นสุด" for ranges, "ค้นหา" for prefixes.
QString customerEndButton(CustomerKey key);

struct CustomerRecord
{
    QString code;
    QString name;
    QString add1, add2, add4, add5, zip;
    QString tel;
    QString group;
};

// One pick-list row: the key value (code, name, province, the one-letter
// field or grade) and, for codes and names, the customer's name.
struct CustomerPick
{
    QString key;
    QString name;
};

// A checked selection: a range whose ends are in order, or a prefix.
struct CustomerSelection
{
    CustomerKey key = CustomerKey::Code;
    QString begin;  // ranges only
    QString end;    // range end, or the prefix
    bool all = false; // every customer, in code order
};

// The ends of a range are swapped when the end sorts before the start, so
// that a reversed range is never empty for being reversed.
CustomerSelection customerSelection(CustomerKey key, const QString &start, const QString &end);

// Grid and export columns of the selection.
const Data::ColumnSet<CustomerRecord> &customerColumns();
Data::ReportTable customerTable(const QList<CustomerRecord> &rows);
Data::ReportTable customerPickTable(CustomerKey key, const QList<CustomerPick> &picks);

// "รายงานข้อมูลลูกค้า": running number, name, address and province with zip.
void layoutCustomerList(const QList<CustomerRecord> &rows, Printing::PageSink &sink,
                        const QDateTime &printedAt = QDateTime::currentDateTime());
Printing::PageProducer customerListPages(const QList<CustomerRecord> &rows);
// Address labels, two across, one a customer.
void layoutCustomerLabels(const QList<CustomerRecord> &rows, Printing::PageSink &sink);
Printing::PageProducer customerLabelPages(const QList<CustomerRecord> &rows);
// The lines of a label under "กรุณาส่ง".
QStringList customerLabelLines(const CustomerRecord &r);

// customer.csv: code, name and telephone of each customer, one line each,
// fields holding a comma, a quote or a line break quoted, in code page 874
// with CR LF line ends. std::nullopt with a Thai message when a field holds
// a character code page 874 cannot write.
std::optional<QByteArray> customerCsv(const QList<CustomerRecord> &rows, QString *error);
// Writes it through a temporary file renamed into place, so that a failed
// write leaves an earlier file whole; false with a Thai message.
bool saveCustomerCsv(const QString &path, const QList<CustomerRecord> &rows, QString *error);
QString customerCsvName();

// One document header with its customer, for the customer search.
struct CustomerDocument
{
    QString custNo;
    QString custName;
    QString custCard;
    QString custBirth;
    QString invDate;
    QString invNo;
};

const Data::ColumnSet<CustomerDocument> &customerDocumentColumns();
Data::ReportTable customerDocumentTable(const QList<CustomerDocument> &rows);

// The row the search moves to, -1 when none: the first whose name (or
// national ID) begins with the text, or the first whose code is not below it.
int findCustomerNamePrefix(const QList<CustomerDocument> &rows, const QString &text);
int findCustomerCardPrefix(const QList<CustomerDocument> &rows, const QString &text);
int findCustomerCodeFrom(const QList<CustomerDocument> &rows, const QString &text);

} // namespace Reports
