#pragma once

#include "data/schema.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The SQL of the e-Tax files: which documents a number or a month names, and
// the record of the files already issued.
namespace Etax {

enum class SourceKind { Sale, Receipt };

// A document a number or a month names. contractNo is set for receipts.
struct SourceRef
{
    SourceKind kind = SourceKind::Sale;
    QString number;
    QString contractNo;
};

// A file issued before.
struct IssueRecord
{
    QString number;
    QString typeCode;
    QDate documentDate;
    QString madeAt;  // yyyy-mm-ddThh:mm:ss
    QString reason;
};

class EtaxStore
{
public:
    explicit EtaxStore(QSqlDatabase db) : m_db(std::move(db)) {}

    QSqlDatabase db() const { return m_db; }

    // The sale document or the installment receipt of the number; nullopt
    // with *error empty when there is none.
    std::optional<SourceRef> find(const QString &number, QString *error) const;
    // Every sale document dated in the month and every installment receipt
    // issued in it, in number order (sales first). nullopt on failure.
    std::optional<QList<SourceRef>> month(int month, int gregorianYear, QString *error) const;

    // CUST_BRANCH of a customer; empty when none is stated or there is no
    // such customer, nullopt on failure.
    std::optional<QString> customerBranch(const QString &custNo, QString *error) const;

    // The files issued for the number, oldest first.
    std::optional<QList<IssueRecord>> issued(const QString &number, QString *error) const;
    bool record(const IssueRecord &issue, QString *error) const;

private:
    QSqlDatabase m_db;
};

} // namespace Etax
