/*
 * Counts requests to end the program instead of ending it.
 */
#pragma once

#include "platform/desktop/ProgramExit.h"

class RecordingExit final : public ProgramExit
{
public:
    void endNow() override { ++calls; }
    int calls = 0;
};
