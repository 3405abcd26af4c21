#pragma once

#include <QWidget>

class ConfigPanel;
class AppMenuStrip;
class HeaderBand;
class Program;

// The configuration window: the title band, the app menu strip and the
// configuration panel, stacked. One at a time; opening it again brings
// the open one forward without reading the settings again.
class ConfigForm : public QWidget
{
    Q_OBJECT
public:
    // Its client area, in 1/1440 inch: as high as the three pieces it stacks.
    static constexpr int DesignWidth = 8100;
    static constexpr int DesignHeight = 7305;

    static ConfigForm *showWindow(Program &program);

    explicit ConfigForm(Program &program);

    HeaderBand *header() const { return m_header; }
    AppMenuStrip *strip() const { return m_strip; }
    ConfigPanel *panel() const { return m_panel; }

private:
    void build();
    void load();

    Program &m_program;
    HeaderBand *m_header = nullptr;
    AppMenuStrip *m_strip = nullptr;
    ConfigPanel *m_panel = nullptr;
};

// Gives the program its opener for the configuration window.
void registerSettingsWindows(Program &program);
