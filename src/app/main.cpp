/*
 * Builds the application, sends prompts to widget dialogs, creates the shared state, the window
 * catalogue and the backup scheduler, then runs the maximised main window until the event loop
 * ends. The prompt handler is registered by address, so it is cleared before prompt goes out of
 * scope.
 */
#include "app/application.h"
#include "data/appstate.h"
#include "app/autobackup.h"
#include "app/tmain.h"
#include "app/widgetprompt.h"
#include "app/windowcatalog.h"

int main(int argc, char **argv)
{
    App::Application app(argc, argv);
    App::WidgetPrompt prompt;
    Prompt::setHandler(&prompt);

    App::AppState state;
    App::WindowCatalog catalog;
    App::AutoBackup backup;
    App::TMAIN mainWindow(state, catalog);
    mainWindow.setAutoBackup(&backup);
    mainWindow.showMaximized();
    const int rc = app.exec();
    Prompt::setHandler(nullptr);
    return rc;
}
