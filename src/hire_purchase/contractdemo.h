#pragma once

#include "data/schema.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace HirePurchase {

struct ContractDemoOptions
{
    int contracts = 60;
    quint32 seed = 2551;
    int firstYear = 2563;  // Buddhist era; contracts spread over five years
};

struct ContractDemoResult
{
    bool ok = false;
    QString error;
    int contracts = 0;
    int scheduleRows = 0;
};

// Files reproducible demo contracts of both modes over the registers already
// in the database, through the same arithmetic and repository as the window:
// several payment periods, some with discounts, down payments and interest,
// a few cash sales without installments.
ContractDemoResult fillDemo(const QSqlDatabase &db, Data::Engine engine, const ContractDemoOptions &options,
                    const std::function<void(int done)> &progress = {});

struct DemoPaymentsResult
{
    bool ok = false;
    QString error;
    int payments = 0;
    int late = 0;
    int incomplete = 0;
    int cancelled = 0;
};

// Records payments on the demo contracts through the payment window's
// controller, in date order: most down payments, a random run of
// installments per contract (most on time, some late with a fine, a few
// incomplete), and a few receipts cancelled afterwards.
DemoPaymentsResult fillDemoPayments(const QSqlDatabase &db, Data::Engine engine, quint32 seed);

} // namespace HirePurchase
