/*
 * Entry point of the admin tool. It chooses the application object, handles help, and dispatches
 * the first argument to the matching function in kCommands, passing it the remaining arguments.
 * Only etax gets a GUI application; every other command gets a core one. An empty command line
 * prints usage and exits 2, help or --help exits 0, and an unknown name prints an error and usage
 * and exits 2.
 */
#include "adminmessages.h"
#include "commands.h"

namespace Admin {
int runDemo(const QStringList &args);
int runReport(const QStringList &args);
int runEtax(const QStringList &args);
int runImport(const QStringList &args);
}

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>
#include <memory>

namespace {

// One subcommand: the name as typed on the command line and the function that receives the
// remaining arguments and returns the exit code.
struct Command
{
    const char *name;
    int (*run)(const QStringList &args);
};

// Every subcommand is one row here.
constexpr Command kCommands[] = {
    {"init", Admin::runInit},
    {"check", Admin::runCheck},
    {"backup", Admin::runBackup},
    {"restore", Admin::runRestore},
    {"demo", Admin::runDemo},
    {"report", Admin::runReport},
    {"etax", Admin::runEtax},
    {"import", Admin::runImport},
    {"copy", Admin::runCopy},
};

} // namespace

int main(int argc, char **argv)
{
    // The e-Tax PDF is a painted form: it needs fonts, hence a GUI
    // application, and no display for it.
    std::unique_ptr<QCoreApplication> app;
    // argv is checked by hand because the application type must be chosen before any application
    // object exists.
    if (argc > 1 && std::strcmp(argv[1], "etax") == 0) {
        // A platform the user set is left alone; otherwise offscreen lets the GUI application
        // start without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("velmora-admin"));
    // mid(1) drops the program path.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("help") || args.first() == QLatin1String("--help")) {
        Admin::out(Admin::Messages::usage());
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    // The table is searched in order, and the first matching name runs.
    for (const Command &c : kCommands)
        if (name == QLatin1String(c.name))
            return c.run(args);
    Admin::err(Admin::Messages::unknownCommand(name));
    Admin::err(Admin::Messages::usage());
    return 2;
}
