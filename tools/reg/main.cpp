// brindlemar-reg: the program's registry store from the command line.

#include "RegTool.h"

#include "core/FileSizeSignal.h"
#include "core/Paths.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    ignoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    RegTool tool(Paths::registryFile(), out, err);
    return tool.run(app.arguments().mid(1));
}
