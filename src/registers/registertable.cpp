/*
 * Turns a register's records into the export table: one column per defined field, headed by its
 * label with any '&' shortcut marker removed, and a cell function that reads the captured records
 * by row and column only when the table is written.
 */
#include "registers/registertable.h"

namespace Registers {

Data::ReportTable registerTable(const RegisterTableDef &def, const QList<Record> &records,
                                const QHash<QString, QString> &labels)
{
    Data::ReportTable t;
    QList<RegisterFieldDef> fields = def.fields;
    for (const RegisterFieldDef &f : std::as_const(fields)) {
        QString caption = labels.value(f.name).trimmed();
        caption.remove(QLatin1Char('&'));
        Data::ReportColumn column;
        column.caption = caption.isEmpty() ? f.name : caption;
        column.kind = f.isNumber() ? Data::CellKind::Number : Data::CellKind::Text;
        t.columns.append(column);
    }
    t.rowCount = int(records.size());
    // The lambda keeps its own copies of the fields and records, so the table stays usable after
    // this call returns; column indexes follow the order the columns were appended above.
    t.cell = [fields, records](int row, int column) -> Data::CellValue {
        const RegisterFieldDef &f = fields.at(column);
        const Record &r = records.at(row);
        if (!f.isNumber())
            return r.text(f.name);
        const QVariant v = r.value(f.name);
        // A null or invalid number gives an empty cell rather than 0.
        if (v.isNull() || !v.isValid())
            return std::monostate{};
        return v.toDouble();
    };
    return t;
}

} // namespace Registers
