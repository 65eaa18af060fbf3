#pragma once

#include <functional>

namespace Prompt {

// The whole close question of an entry window ("บันทึกหรือไม่"): true when the
// window may close. Yes saves and closes unless the save was refused (then
// stillEditing() stays true and the window keeps its entry), No discards,
// Cancel stays.
bool entryMayClose(const std::function<void()> &save, const std::function<void()> &discard,
                   const std::function<bool()> &stillEditing);

} // namespace Prompt
