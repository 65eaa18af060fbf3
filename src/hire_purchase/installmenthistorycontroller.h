#pragma once

#include "hire_purchase/installmentstore.h"

#include <QList>
#include <QString>

namespace HirePurchase {

// The installment history of contracts found by the customer's name or by
// the contract number, exactly as typed. It only reads.
class InstallmentHistoryController
{
public:
    InstallmentHistoryController(HistoryKey key, const InstallmentStore &store) : m_key(key), m_store(store) {}

    HistoryKey key() const { return m_key; }
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text) { m_search = text; }

    // Runs the search with the box's text; an empty result is no error.
    // False (after a message) when the tables cannot be read.
    bool search();
    const QList<ContractListRow> &results() const { return m_results; }
    int current() const { return m_current; }
    const ContractListRow *currentContract() const;
    // Highlights a result row and reads its schedule again.
    bool setCurrent(int row);
    const QList<PaymentRow> &installments() const { return m_installments; }

    // A click on a result row: its key goes into the search box.
    void pickResult(int row);

    // Every hire-purchase contract, for the list-all page.
    // Stopped through progress: false without a message.
    bool listAll(const Data::Progress &progress = {});
    const QList<ContractListRow> &all() const { return m_all; }
    // Back from the list-all page with a row: its key is searched.
    bool pickFromAll(int row);

    // The key of a row as this window searches it.
    QString keyOf(const ContractListRow &row) const;

private:
    HistoryKey m_key;
    const InstallmentStore &m_store;
    QString m_search;
    QList<ContractListRow> m_results;
    QList<ContractListRow> m_all;
    QList<PaymentRow> m_installments;
    int m_current = -1;
};

} // namespace HirePurchase
