#pragma once

#include "etax/etaxexport.h"

#include <QString>

#include <functional>

class QWidget;

// The e-Tax buttons of the document window and the installment payment
// window: the pair of files for the document shown, in a folder the user picks.
namespace Etax {

// Asks for the folder; an empty answer cancels. Tests replace it; an empty
// chooser restores the folder dialog.
using FolderChooser = std::function<QString(QWidget *parent, const QString &caption)>;
void setFolderChooser(FolderChooser chooser);

// Writes the pair of the number; messages and the reason question go through
// the prompt seam. Never throws.
Outcome issueFromWindow(const QString &number, QWidget *parent);

} // namespace Etax
