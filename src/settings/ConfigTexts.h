#pragma once

#include <QString>

// What the configuration window shows, spelt exactly.
namespace ConfigTexts {

inline constexpr auto CaptionSuffix = " - Setup Configuration";
inline constexpr auto HeaderCaption = "Configuration";

// The program's own preferences.
inline constexpr auto MainSettings = " Main Settings";
inline constexpr auto SetupHomepage = "Setup Homepage ";
inline constexpr auto EnabledProxy = "Enabled Proxy Server";
inline constexpr auto ProxyHelpButton = "?";
inline constexpr auto ManagePopup = " Manage Popup Browser";
inline constexpr auto PopupBox = "If Popup Windows show up,Turn off the popup automatic";
inline constexpr auto ErrorHandler = " Error Handler";
inline constexpr auto BugBox = "If problem occur,show this Brindlemar Bug window";
inline constexpr auto WorkingStatus = " Working Status";
inline constexpr auto OnlineBox = "Brindlemar always working Online status";
inline constexpr auto WindowsLayout = " Windows Layout";
inline constexpr auto MdiBox = "Brindlemar always using MDI Window";
inline constexpr auto SaveSettings = "&Save Settings";

// What assistive technology calls the controls that show no caption of
// their own (the proxy field and the buffer lists are named after the box
// above them).
inline constexpr auto ProxyServerName = "Proxy Server";
inline constexpr auto ProxyHelpName = "Proxy Server Help";

// The right column.
inline constexpr auto ApiLevel = " API Level";
inline constexpr auto ApiLevelBox = "Brindlemar using API Level 1 instead using default API";
inline constexpr auto IpMaskManager = " Manage IP Mask Manager";
inline constexpr auto LaunchIpManager = "Launch IP Manager";
inline constexpr auto OpenIeConfig = "Open IE Config";

// The Internet tweaks.
inline constexpr auto SecureConnectionBit = " SSL/TLS Secure Connection Bit";
inline constexpr auto SelectAllSsl = "Select All SSL/TLS Type";
inline constexpr auto UpdateSsl = "Update SSL";
inline constexpr auto BufferHeading = " Buffer Send Recive (WinHTTPRequest)";
inline constexpr auto BufferSend = "Buffer Send (Upload)";
inline constexpr auto BufferReceive = "Buffer Receive (Download)";

// Messages.
inline constexpr auto ProxyHelp =
    "Examples for entering ip addresses for proxies are: 192.168.1.1:80 where 80 is a proxy socket for "
    "HTTP protocols and ip addresses are addresses for proxy server hosts";
inline constexpr auto Saved = "STATUS : Your configuration value had been saved,it's better to restart Brindlemar";
// %1 the settings store's file, %2 why it refused the writes.
inline constexpr auto SaveFailed = "ERROR : Sorry, your configuration could not be saved in \"%1\" (%2). "
                                   "The window keeps what you chose: save again once the file can be written.";
inline constexpr auto SslUpdated = "Successfully update SSL/TLS on registry";
// %1 what was typed, %2 why it is no proxy.
inline constexpr auto ProxyRefused =
    "ERROR : The proxy server \"%1\" cannot be used: %2. Give it as host:port (for example "
    "192.168.1.1:80) or as http=host:port;https=host:port. Nothing was saved.";
// %1 the programs looked for.
inline constexpr auto NoProxyTool =
    "ERROR : No network proxy settings of the desktop were found to open (looked for %1).";
// %1 the program.
inline constexpr auto ProxyToolFailed = "ERROR : The desktop's network proxy settings (%1) could not be started.";

// A typed text as a message quotes it: cut short after 60 characters.
QString quoted(const QString &typed);

} // namespace ConfigTexts
