#pragma once

class QWidget;

namespace Reports {

// The salesperson register report: no window of its own, straight into its
// preview, which stays open beside the other windows until closed.
class TrepSale
{
public:
    // The preview, not yet shown; nullptr after a message when the register
    // cannot be read.
    static QWidget *create(QWidget *parent = nullptr);
};

} // namespace Reports
