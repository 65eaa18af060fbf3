#pragma once

#include "etax/etaxdocument.h"
#include "etax/etaxsources.h"
#include "etax/etaxstore.h"

#include "data/schema.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

// Writes the e-Tax pair of one document or of a month: <number>.pdf with the
// XML inside and <number>.xml beside it, and keeps the record that lets a
// number be issued a second time only with a reason.
namespace Etax {

struct ExportOptions
{
    QString folder;
    // Given: a number already issued is issued again, the reason in the file.
    QString reason;
    // Nobody chose: the sale's default type (receipts are always T03).
    std::optional<DocType> type;
    // Invalid: now.
    QDateTime now;
};

struct Outcome
{
    QString number;
    bool written = false;
    QString pdfPath;
    QString xmlPath;
    QString refusal;
    // Refused only because the number was issued before: a reason lets it through.
    bool needsReason = false;
};

// The file name of a document's pair, without the extension.
QString baseName(const QString &number);

class Exporter
{
public:
    Exporter(QSqlDatabase db, Data::Engine engine) : m_db(std::move(db)), m_engine(engine), m_store(m_db) {}

    Outcome exportNumber(const QString &number, const ExportOptions &options) const;
    // A month of the Gregorian year. `each` hears every outcome as it comes
    // (the list keeps growing for the caller that only wants the end).
    std::optional<QList<Outcome>> exportMonth(int month, int year, const ExportOptions &options, QString *error,
                                              const std::function<void(const Outcome &)> &each = {}) const;

    // The e-Tax document of a number, without writing anything.
    EtaxPreparation prepare(const SourceRef &ref, const ExportOptions &options, QString *error) const;

private:
    Outcome exportRef(const SourceRef &ref, const ExportOptions &options) const;

    QSqlDatabase m_db;
    Data::Engine m_engine;
    EtaxStore m_store;
};

} // namespace Etax
