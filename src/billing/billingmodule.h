#pragma once

#include "billing/billingdata.h"

#include <optional>

namespace Billing {

// What a billing window last listed and the note it stands on, kept for the
// life of the program so that the print forms read what the window shows.
// It holds no connection: the window fills it on every refresh.
class BillingModule
{
public:
    explicit BillingModule(Side side) : m_side(side) {}
    virtual ~BillingModule() = default;

    Side side() const { return m_side; }

    NoteFilter filter;        // the choices the list was built with
    NoteList list;
    int current = -1;         // row of list.rows, -1 for none
    std::optional<Note> note; // the current row's note
    const void *publisher = nullptr; // the window whose lists these are

    const NoteRow *currentRow() const
    {
        return current >= 0 && current < list.rows.size() ? &list.rows.at(current) : nullptr;
    }
    // The window closed: nothing is listed any more.
    void close()
    {
        list = NoteList();
        current = -1;
        note.reset();
        publisher = nullptr;
    }

private:
    Side m_side;
};

} // namespace Billing
