#pragma once

#include "data/connection.h"

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace App {
class AppState;
}

namespace Tools {

class DataToolsController;

// The database maintenance window: Pack, Reindex, backup and restore, with a
// progress bar and a status line naming the table being worked on.
class Tdata_tools : public QWidget
{
    Q_OBJECT
public:
    explicit Tdata_tools(App::AppState &state, QWidget *parent = nullptr);
    Tdata_tools(App::AppState &state, const Data::AliasTarget &target, QWidget *parent = nullptr);
    ~Tdata_tools() override;

    DataToolsController &controller() const { return *m_controller; }

    // Asks for a file name: save true for a new backup, false to pick one to
    // restore; empty when the user cancels. Tests replace it.
    using FileChooser = std::function<QString(QWidget *parent, bool save, const QString &caption,
                                              const QString &suggested)>;
    static void setFileChooser(FileChooser chooser);

public Q_SLOTS:
    void pack();
    void reindex();
    void backup();
    void restore();
    void copyToServer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void showState();
    void closeWindow();
    void refocus();

    App::AppState &m_state;
    DataToolsController *m_controller = nullptr;
    bool m_firstShow = true;

    QPushButton *m_pack = nullptr;
    QPushButton *m_reindex = nullptr;
    QPushButton *m_backup = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_lastButton = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace Tools
