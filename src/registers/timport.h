#pragma once

#include "data/csvreader.h"
#include "registers/registerimport.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace Registers {

// Importing a register from a CSV file: the file's first rows, which column
// fills which field (remembered per register), a check of every row, and
// only after the user confirms, all accepted rows in one transaction.
class TImport : public QDialog
{
    Q_OBJECT
public:
    TImport(Import::Kind kind, QWidget *parent = nullptr);

    // Asks for a file name (save true for the refused rows); empty when the
    // user cancels. Tests replace it.
    using FileChooser = std::function<QString(QWidget *parent, bool save, const QString &caption,
                                              const QString &suggested)>;
    static void setFileChooser(FileChooser chooser);

    const Import::Plan &plan() const { return m_plan; }
    QComboBox *columnBox(const QString &field) const { return m_boxes.value(field); }

public Q_SLOTS:
    void chooseFile();
    bool openFile(const QString &path);
    void checkRows();
    void importRows();
    void saveRefused();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Import::Mapping chosenMapping() const;
    void rememberMapping() const;
    void showPlan();

    Import::Kind m_kind;
    Data::CsvTable m_table;
    QString m_path;   // the file read
    Import::Plan m_plan;
    bool m_checked = false;

    QLabel *m_file = nullptr;
    QTabWidget *m_pages = nullptr;
    QTableWidget *m_preview = nullptr;
    QHash<QString, QComboBox *> m_boxes;
    QRadioButton *m_skip = nullptr;
    QRadioButton *m_update = nullptr;
    QLabel *m_summary = nullptr;
    QTableWidget *m_refused = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_saveRefused = nullptr;
};

} // namespace Registers
