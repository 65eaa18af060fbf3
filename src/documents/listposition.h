#pragma once

#include <QAbstractItemView>

class QSqlQueryModel;
class QTableView;

namespace Documents {

// Makes a row of a list that fetches lazily current, fetching only up to it.
// A row past the end stands on the last one.
void positionList(QTableView &view, QSqlQueryModel &model, int row,
                  QAbstractItemView::ScrollHint hint = QAbstractItemView::PositionAtTop);

} // namespace Documents
