#pragma once

#include "hire_purchase/installments.h"

#include "data/reporttable.h"
#include "data/schema.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace HirePurchase {

enum class HistoryKey { CustomerName, ContractNumber };

// The reads of the history windows, the outstanding report and their
// exports. Contracts are the Invoice headers whose type digit (fifth
// character) is 6 or 7, whatever their prefix. Each read gives nullopt with
// the engine's text on failure.
class InstallmentStore
{
public:
    InstallmentStore(QSqlDatabase db, Data::Engine engine) : m_db(std::move(db)), m_engine(engine) {}

    // Contracts whose name or number equals the key exactly.
    std::optional<QList<ContractListRow>> contracts(HistoryKey key, const QString &text, QString *error) const;
    // progress may stop the read: std::nullopt with *error empty.
    std::optional<QList<ContractListRow>> allContracts(QString *error, const Data::Progress &progress = {}) const;
    // A contract's schedule rows in installment order.
    std::optional<QList<PaymentRow>> installments(const QString &contractNo, QString *error) const;
    // The installments outstanding at the choice's survey date.
    std::optional<OutstandingResult> outstanding(const OutstandingChoice &choice, QString *error) const;

private:
    std::optional<QList<ContractListRow>> contractRows(const QString &where, const QString &value, QString *error,
                                                       const Data::Progress &progress = {}) const;

    QSqlDatabase m_db;
    Data::Engine m_engine;
};

} // namespace HirePurchase
