#pragma once

#include <QString>

class Program;
class QWidget;

// The two updater controls of the about window: the server the updater tool
// is fetched from, and the removal of the tool so that the next update
// command fetches it afresh.
namespace UpdaterChoice {

enum class Server { Default = 0, Mirror = 1 };

// Where the updater tool lies on `server`: its "/download/ZODUZODO.EXE".
QString updaterAddressOn(const QString &server);
// The tool's address on the maker's download server or on its mirror.
QString updaterAddressFor(Server server);
// The server menu item's caption.
QString serverCaption(Server server);

// Sets the program's updater download address to the server's, for the rest
// of the run, and says so.
void chooseServer(Program &program, Server server, QWidget *parent);

// The updater tool in the program's folder.
QString updaterToolFile(Program &program);
// Deletes the updater tool when it is a file there and says whether it went;
// a missing tool, or a folder of its name, is left as it is and reported.
void deleteUpdaterTool(Program &program, QWidget *parent);

} // namespace UpdaterChoice
