#pragma once

#include <QString>

namespace Data {

// The folder of the help pages, the About text and the pictures: beside the
// program in a build tree or a copied folder, or the shared data folder of
// an installed package (../share/velmora from the program's folder).
QString programFilesFolder();
// A file in that folder.
QString programFile(const QString &relativePath);

} // namespace Data
