#pragma once

#include <functional>

class QLineEdit;

namespace Widgets {

// Warns (through the prompt) when the user leaves a tax-ID box holding a
// number whose check digit is wrong. The number is kept as typed; the same
// text is warned about only once. `editing` tells whether the box is being
// edited (browsing never warns).
void warnOnWrongTaxId(QLineEdit *box, std::function<bool()> editing);

// A branch box takes digits only, five at most.
void acceptBranchDigits(QLineEdit *box);

} // namespace Widgets
