/*
 * Creates the program folder before the Program that uses it.
 */
#include "support/TempProgram.h"

#include <QDir>

TempProgram::TempProgram()
{
    QDir().mkpath(folder());
    m_program = std::make_unique<Program>(folder(), registryFile());
}

TempProgram::~TempProgram() = default;
