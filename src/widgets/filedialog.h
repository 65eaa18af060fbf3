#pragma once

#include <QString>

class QAbstractFileIconProvider;
class QFileDialog;
class QWidget;

namespace Widgets {

// The program's file dialogs. A dialog lists a folder with an icon and a type
// for every file; Qt finds the type of a file by opening it and reading its
// first bytes when the name alone does not tell, and on POSIX systems closing
// any handle of a file drops every lock the process holds on it. Shown on
// the folder of the SQLite database, that silently cut this program's
// connections loose from the file: another program closing last then
// checkpointed and removed the -wal file under them, and later saves went to
// a deleted file. These dialogs tell types by the name alone.
namespace FileDialog {

enum class Purpose { Save, Open };

// Asks for a file name (empty when cancelled).
QString ask(QWidget *parent, Purpose purpose, const QString &caption, const QString &proposed,
            const QString &filter = QString());

// The dialog ask() shows, for tests that look at it without running it.
QFileDialog *create(QWidget *parent, Purpose purpose, const QString &caption, const QString &proposed,
                    const QString &filter = QString());

// The icons and types those dialogs use: from the file name only, never by
// opening the file.
const QAbstractFileIconProvider &iconProvider();

} // namespace FileDialog
} // namespace Widgets
