#pragma once

class QWidget;

namespace Reports {

// The salesperson register report: no window of its own, straight into its
// preview.
class TrepSale
{
public:
    static void preview(QWidget *parent = nullptr);
};

} // namespace Reports
