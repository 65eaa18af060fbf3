#pragma once

#include "hire_purchase/installmentstore.h"

#include <optional>

namespace HirePurchase {

// The outstanding-installments report: the choices, the last run and what
// it printed. The survey date stays as the user set it; the printout shows
// the date its rows were selected with.
class OutstandingController
{
public:
    explicit OutstandingController(const InstallmentStore &store) : m_store(store) {}

    const OutstandingChoice &choice() const { return m_choice; }
    void setSurveyDate(const QString &date) { m_choice.surveyDate = date; }
    // A change of type or order runs again once a run was made.
    bool chooseType(OutstandingType type);
    bool chooseOrder(OutstandingOrder order);

    // Runs with the current choices; false (after a message) when the survey
    // date is not a date or the tables cannot be read.
    bool run();
    bool hasRun() const { return m_result.has_value(); }
    const OutstandingResult &result() const;
    int count() const { return hasRun() ? int(m_result->rows.size()) : 0; }
    QString totalText() const;

private:
    const InstallmentStore &m_store;
    OutstandingChoice m_choice;
    std::optional<OutstandingResult> m_result;
};

} // namespace HirePurchase
