/*
 * Fetches lazy batches only until the wanted row exists, puts a row past the end on the last one,
 * and does nothing at all when the list is empty.
 */
#include "documents/listposition.h"

#include <QSqlQueryModel>
#include <QTableView>

namespace Documents {

void positionList(QTableView &view, QSqlQueryModel &model, int row, QAbstractItemView::ScrollHint hint)
{
    while (model.rowCount() <= row && model.canFetchMore())
        model.fetchMore();
    row = qMin(row, model.rowCount() - 1);
    if (row < 0)
        return;
    view.setCurrentIndex(model.index(row, 0));
    view.scrollTo(model.index(row, 0), hint);
}

} // namespace Documents
