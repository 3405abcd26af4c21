#pragma once

// Ending the program at once: leave the event loop without any window's
// close handling. Every file the program writes is complete by then, since
// each write finishes before it returns.
class ProgramExit
{
public:
    virtual ~ProgramExit() = default;
    virtual void endNow() = 0;
};

class QtProgramExit final : public ProgramExit
{
public:
    void endNow() override;
};
