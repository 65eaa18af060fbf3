/*
 * Turns the answer to the save question into whether an entry window may close.
 */
#include "text/closequestion.h"

#include "text/prompt.h"

namespace Prompt {

bool entryMayClose(const std::function<void()> &save, const std::function<void()> &discard,
                   const std::function<bool()> &stillEditing)
{
    switch (askToSave()) {
    case Answer::Cancel:
        return false;
    case Answer::No:
        discard();
        return true;
    case Answer::Yes:
        save();
        return !stillEditing();
    }
    // Reached only for an answer outside the three cases; the window then stays open.
    return false;
}

} // namespace Prompt
