#pragma once

#include "data/connection.h"
#include "data/reporttable.h"
#include "widgets/busyjob.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QProgressDialog;

namespace Printing {

class PageSource;
class ReportTableModel;

// What every report window shares: the choices on top, a row of buttons, a
// grid of the report's rows with its totals underneath, the busy cursor and
// a progress box that can stop a long run, and the preview of the printed
// report. Each window adds its choices, buttons and totals and fills the
// grid from its report's table; the rows and totals come from a headless
// query.
class ReportWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows printouts; tests replace it so that no modal preview opens.
    using PageShower = std::function<void(const PageSource &, const QString &title, QWidget *parent)>;
    static void setPageShower(PageShower shower);
    static void showPages(const PageSource &source, const QString &title, QWidget *parent);

    // The preview of a report, its pages laid out under a progress box that
    // can stop a long layout (the preview then shows the pages done so far).
    void preview(const PageSource &source, const QString &title);

    QTableView *grid() const { return m_grid; }
    ReportTableModel *model() const { return m_model; }
    // "ส่งออก Excel": the grid's table as a workbook; usable once it has rows.
    QPushButton *excelButton() const { return m_excel; }

public Q_SLOTS:
    void exportExcel();

protected:
    explicit ReportWindow(const QString &caption, QWidget *parent = nullptr);

    QVBoxLayout *choicesArea() const { return m_choices; }
    QHBoxLayout *buttonRow() const { return m_buttons; }
    QPushButton *addButton(const QString &caption, const QString &objectName);
    // A close button ("เ&ลิก") in the button row.
    QPushButton *addCloseButton(const QString &objectName = QStringLiteral("closeButton"));
    void addTotals(QWidget *totals);
    void hideGrid();

    // The grid column (by caption) that takes the width the others leave.
    void setStretchColumn(const QString &caption) { m_stretchColumn = caption; }
    void showTable(const Data::ReportTable &table);
    void clearTable();

    // The window's own connection on the alias, opened on first use; nullptr
    // (after a message) when it cannot be opened.
    const Data::Connection *connection();

    // The size the window asks for when it opens.
    void setPreferredSize(QSize size) { m_preferred = size; }
    QSize sizeHint() const override;

    // Where the window's frame goes in the main window when it first shows.
    void setPlacement(QPoint topLeft) { m_placement = topLeft; }

    // What the workbook holds; by default the grid's table. A window whose
    // export carries more (a heading) gives its own.
    virtual Data::ReportTable exportTable() const;

    // Called once, when the window first shows.
    virtual void firstShown() {}
    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_choices = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QVBoxLayout *m_lower = nullptr;
    void placeExcelButton();

    QTableView *m_grid = nullptr;
    ReportTableModel *m_model = nullptr;
    QPushButton *m_excel = nullptr;
    std::optional<QPoint> m_placement;
    QSize m_preferred;
    QString m_stretchColumn;
    std::optional<Data::Connection> m_connection;
    bool m_shown = false;
};

// Captioned figures under a grid ("รวม 1,234.00  ภาษี 86.38"), in a row or
// one under another.
class TotalsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TotalsPanel(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);
    // Adds a caption (none when empty) and its figure box; returns the box's index.
    int addFigure(const QString &caption, const QString &objectName);
    // Any widget after the figures (in a row: at the right end).
    void addWidget(QWidget *widget);
    void addStretch();
    void setFigure(int index, const QString &text);
    QString figure(int index) const;
    QLabel *figureLabel(int index) const { return m_figures.value(index); }

private:
    Qt::Orientation m_orientation;
    QBoxLayout *m_box = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QLabel *> m_figures;
};

} // namespace Printing
