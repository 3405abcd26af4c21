#pragma once

#include "program/Program.h"

#include <QTemporaryDir>

#include <memory>

// A Program over a fresh temporary program folder and registry file, for one
// test. The folder and the file disappear with the fixture.
class TempProgram
{
public:
    TempProgram();
    ~TempProgram();

    Program &program() { return *m_program; }
    QString folder() const { return m_dir.path() + QStringLiteral("/home"); }
    QString registryFile() const { return m_dir.path() + QStringLiteral("/registry.sqlite3"); }
    QString path(const QString &name) const { return folder() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Program> m_program;
};
