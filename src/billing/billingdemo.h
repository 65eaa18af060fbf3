#pragma once

#include "data/schema.h"

#include <QSqlDatabase>
#include <QString>

namespace Billing {

struct DemoStatesResult
{
    bool ok = false;
    QString error;
    int collected = 0; // notes set to 1, with a payment record
    int waiting = 0;   // notes set to 2
    int untouched = 0; // notes left at 0
};

// Gives the demo's billing notes and received bills a realistic spread of
// states through the billing windows' own controller: most notes of past
// months collected or paid (cash or cheque recorded), some waiting, the
// latest months mostly not dealt with yet. firstYear is the Buddhist year of
// the first demo document; years the span of the documents.
DemoStatesResult fillDemoStates(const QSqlDatabase &db, Data::Engine engine, int firstYear, int years,
                                quint32 seed);

} // namespace Billing
