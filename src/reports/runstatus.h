#pragma once

#include <QString>

#include <optional>

namespace Reports {

// What became of a report run: done, refused before any query (with the
// message and the box at fault), stopped by the user, or failed.
struct RunStatus
{
    enum class Outcome { Done, Refused, Cancelled, Failed };
    enum class Field { None, From, To, Month, Year };

    Outcome outcome = Outcome::Done;
    QString message;
    Field field = Field::None;

    bool done() const { return outcome == Outcome::Done; }
    static RunStatus ok() { return {}; }
    static RunStatus refused(const QString &message, Field field) { return {Outcome::Refused, message, field}; }
    // After a store call that gave nothing: an empty error means the user stopped it.
    static RunStatus fromError(const QString &error);
};

// Both dates must be real dates (dd/mm/yyyy, Buddhist era).
std::optional<RunStatus> checkPeriod(const QString &from, const QString &to);

} // namespace Reports
