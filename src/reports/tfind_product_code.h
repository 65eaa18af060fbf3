/*
 * Declares a window built on RegisterReportWindow that owns a ProductSearchController by value and
 * gives callers its widgets through read-only accessors. Four public slots cover searching,
 * choosing the kind and the order, and printing the valuation.
 */
#pragma once

#include "reports/productsearchcontroller.h"
#include "reports/registerreportwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Reports {

class RadioChoice;

// The product search: by name, code or group, with on-hand quantities, and
// the stock valuation list of the result.
class Tfind_product_code : public RegisterReportWindow
{
    Q_OBJECT
public:
    explicit Tfind_product_code(QWidget *parent = nullptr);

    const ProductSearchController &controller() const { return m_c; }
    QLineEdit *searchBox() const { return m_box; }
    QLabel *promptLine() const { return m_prompt; }
    RadioChoice *kindChoice() const { return m_kind; }
    RadioChoice *orderChoice() const { return m_order; }
    QPushButton *printButton() const { return m_print; }

public Q_SLOTS:
    void search();
    void chooseKind(int kind);
    void chooseOrder(int order);
    void printValuation();

protected:
    void firstShown() override;

private:
    void cellClicked(const QModelIndex &index);
    void rowDoubleClicked(const QModelIndex &index);
    // Takes a step that is given a ProductReportStore and returns a RunStatus.
    void run(const std::function<RunStatus(const ProductReportStore &)> &step);
    void showResult();

    ProductSearchController m_c;
    // The widget pointers start null, and the accessors return whatever is stored here.
    QLabel *m_prompt = nullptr;
    QLineEdit *m_box = nullptr;
    RadioChoice *m_kind = nullptr;
    RadioChoice *m_order = nullptr;
    QPushButton *m_print = nullptr;
};

} // namespace Reports
