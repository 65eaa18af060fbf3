#pragma once

#include "data/reporttable.h"

#include <QString>

#include <functional>

class QWidget;

namespace Printing {

// "ส่งออก Excel": asks where to save, writes the table as an .xlsx workbook
// and says how it went. Nothing is written when the user cancels.
class ExcelExport
{
public:
    // Asks for the file; an empty text means the user cancelled. Tests
    // replace it so that no dialog opens.
    using FileAsker = std::function<QString(QWidget *parent, const QString &proposed)>;
    static void setFileAsker(FileAsker asker);

    static QString caption();

    // True when the workbook was written. `name` proposes the file name.
    static bool run(QWidget *parent, const Data::ReportTable &table, const QString &name);
};

} // namespace Printing
