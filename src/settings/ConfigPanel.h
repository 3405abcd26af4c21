#pragma once

#include "settings/TweakRules.h"

#include <QWidget>

class ConfigCheckBox;
class InternetTweaks;
class Program;
class QLineEdit;
class QPushButton;

// The configuration panel: the program's own preferences in the left
// column, the API level, the hosts manager, the Internet tweaks and the
// desktop's proxy settings in the right one. Check box clicks write their
// value at once; "&Save Settings" writes everything.
class ConfigPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 8115;
    static constexpr int DesignHeight = 6000;

    explicit ConfigPanel(Program &program, QWidget *parent = nullptr);

    // Fills every control from the settings; a value that cannot be read
    // leaves its control as it is.
    void getConfig();
    // "&Save Settings".
    void save();

    InternetTweaks *tweaks() const { return m_tweaks; }

private:
    void buildSettings(QWidget *column);
    void buildTweaks(QWidget *column);
    void wireClickWrites();
    void openProxySettings();
    void openHostsManager();
    void showProxyHelp();
    void saveProxy(const TweakRules::ProxySave &decision);

    Program &m_program;
    QLineEdit *m_homepage = nullptr;
    ConfigCheckBox *m_proxyBox = nullptr;
    QLineEdit *m_proxy = nullptr;
    int m_proxyLoadedState = 0;
    ConfigCheckBox *m_popup = nullptr;
    ConfigCheckBox *m_bug = nullptr;
    ConfigCheckBox *m_online = nullptr;
    ConfigCheckBox *m_mdi = nullptr;
    ConfigCheckBox *m_apiLevel = nullptr;
    QPushButton *m_hostsButton = nullptr;
    InternetTweaks *m_tweaks = nullptr;
};
