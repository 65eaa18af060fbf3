#pragma once

#include "printing/reportwindow.h"
#include "reports/bookcontroller.h"

#include <memory>

class QPushButton;

namespace App {
class AppState;
}
namespace Widgets {
class PeriodPanel;
class TotalsPanel;
}

namespace Reports {

class ReportStore;

// The purchase book or the sales book, as the book selector says when the
// window first shows: the lines of a period, their totals, and a detailed
// and a summary report.
class Trbuy_sale : public Printing::ReportWindow
{
    Q_OBJECT
public:
    explicit Trbuy_sale(App::AppState &state, QWidget *parent = nullptr);
    ~Trbuy_sale() override;

    const BookController *controller() const { return m_controller.get(); }
    Widgets::PeriodPanel *period() const { return m_period; }
    Printing::TotalsPanel *totals() const { return m_totals; }

public Q_SLOTS:
    void processBook();
    void previewDetailed();
    void previewSummary();

protected:
    void firstShown() override;

private:
    void showResult();
    void previewBook(BookForm form);

    App::AppState &m_state;
    std::unique_ptr<BookController> m_controller;
    std::unique_ptr<ReportStore> m_store;
    Widgets::PeriodPanel *m_period = nullptr;
    Printing::TotalsPanel *m_totals = nullptr;
    QPushButton *m_report = nullptr;
    QPushButton *m_summary = nullptr;
};

} // namespace Reports
