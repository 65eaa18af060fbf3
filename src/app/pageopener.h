#pragma once

#include <QString>

#include <functional>

class QObject;

namespace App {

// Asks the desktop to open a local page with its own program. `failed` runs,
// at once or later, when the desktop has no opener or its opener gives up,
// so the caller can show the page itself; it never runs after `context` is
// gone.
void openWithDesktop(const QString &path, QObject *context, std::function<void()> failed);

} // namespace App
