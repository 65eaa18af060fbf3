/*
 * Provides the two report exports, `billing` for sales and `received-bills` for purchases. Each
 * builds the same note list as its window. An export's typed values are read into a NoteFilter,
 * which checkFilter judges before BillingStore loads the notes. The rows are then laid out by
 * noteColumns into a table whose only total is the amount column. Sales take a date range, a kind
 * and a state, while purchases take a month, a year and a kind.
 */
#include "billing/billingexports.h"

#include "billing/billingrules.h"
#include "billing/billingstore.h"
#include "billing/messages.h"
#include "data/connection.h"

namespace Billing {

namespace {

using Data::CellValue;
using Data::ExportOption;
using Data::ExportOptionKind;
using Data::ExportValues;
using Data::ReportColumn;

// These keys join the option lists in exports() to the values the export lambdas read, so a key
// must be spelled the same in both places.
const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");
const QString kMonth = QStringLiteral("month");
const QString kYear = QStringLiteral("year");
const QString kType = QStringLiteral("type");
const QString kStatus = QStringLiteral("status");

// "1" delivery notes, "2" tax invoices, as the window's type choice reads.
ExportOption typeOption()
{
    return {kType, ExportOptionKind::Choice, {QStringLiteral("1"), QStringLiteral("2")}};
}

// The columns in the order the window's note grid shows them, with the
// party code that tells two parties of one name apart.
Data::ColumnSet<NoteRow> noteColumns(Side side)
{
    Data::ColumnSet<NoteRow> c;
    // The party column comes first on the sales side but after the count on the purchases side.
    // The party code is always the last column.
    const ReportColumn party{side == Side::Sales ? Tx::ColCustomer : Tx::ColSupplier};
    const auto name = [](const NoteRow &r) { return CellValue(r.partyName.trimmed()); };
    if (side == Side::Sales)
        c.add(party, name);
    c.add({Tx::ColKey}, [](const NoteRow &r) { return CellValue(r.key); });
    c.add({Tx::ColCount, Data::CellKind::Number}, [](const NoteRow &r) { return CellValue(double(r.documents)); });
    if (side == Side::Purchases)
        c.add(party, name);
    c.add({Tx::ColAmount, Data::CellKind::Amount}, [](const NoteRow &r) { return CellValue(r.amount); });
    c.add({Tx::ColPartyCode}, [](const NoteRow &r) { return CellValue(r.partyCode); });
    return c;
}

std::optional<Data::ReportTable> noteTable(const Data::Connection &conn, const NoteFilter &filter, QString *error)
{
    // A rejected filter never reaches the store. Its message is copied out only when the caller
    // passed an error string.
    if (const auto bad = checkFilter(filter)) {
        if (error)
            *error = bad->message;
        return std::nullopt;
    }
    const BillingStore store(conn.db(), conn.engine());
    const auto list = store.loadNotes(filter, error);
    if (!list)
        return std::nullopt;
    const Data::ColumnSet<NoteRow> columns = noteColumns(filter.side);
    // There is one cell per column, and only the amount column's cell is filled; the others keep a
    // default CellValue.
    QList<CellValue> totals(columns.size());
    totals[columns.indexOf(Tx::ColAmount)] = list->total;
    return Data::tableOf(columns, list->rows, totals);
}

DocKind kindOf(const ExportValues &v)
{
    // Only "2" selects tax invoices; any other value, including a missing one, gives delivery
    // notes.
    return v.value(kType) == QLatin1String("2") ? DocKind::TaxInvoice : DocKind::Delivery;
}

} // namespace

QList<Data::ReportExport> exports()
{
    const QList<ExportOption> sales{
        {kFrom, ExportOptionKind::Date},
        {kTo, ExportOptionKind::Date},
        typeOption(),
        {kStatus, ExportOptionKind::Choice, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}},
    };
    const QList<ExportOption> purchases{
        {kMonth, ExportOptionKind::Month},
        {kYear, ExportOptionKind::Year},
        typeOption(),
    };
    return {
        {QStringLiteral("billing"), sales, QStringLiteral("ใบวางบิล ตามวันครบกำหนด ประเภท และสถานะเงิน / billing notes by due date, type and payment state"),
         [](const Data::Connection &c, const ExportValues &v, QString *error) {
             NoteFilter f;
             f.side = Side::Sales;
             f.kind = kindOf(v);
             f.fromDate = v.value(kFrom);
             f.toDate = v.value(kTo);
             // QString::toInt gives 0 for a missing or non-numeric value, so this export always
             // filters by a state, with 0 as the fallback.
             f.status = v.value(kStatus).toInt();
             return noteTable(c, f, error);
         }},
        {QStringLiteral("received-bills"), purchases, QStringLiteral("รับวางบิล ตามเดือนที่ครบกำหนด และประเภท / received bills of a due month, by type"),
         [](const Data::Connection &c, const ExportValues &v, QString *error) {
             NoteFilter f;
             f.side = Side::Purchases;
             f.kind = kindOf(v);
             // A missing or non-numeric month or year becomes 0 and is left for checkFilter to
             // judge.
             f.month = v.value(kMonth).toInt();
             f.year = v.value(kYear).toInt();
             return noteTable(c, f, error);
         }},
    };
}

} // namespace Billing
