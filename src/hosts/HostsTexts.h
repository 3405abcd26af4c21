#pragma once

#include <QString>

struct HostsWriteOutcome;

// What the hosts-file manager shows, spelt as the user reads it.
namespace HostsTexts {

inline constexpr char CaptionSuffix[] = " - IP Manager";
inline constexpr char Header[] = "Domain Router";

inline constexpr char LocalhostBox[] = "IP Address (localhost)";
inline constexpr char Localhost[] = "127.0.0.1";
inline constexpr char To[] = "to";
inline constexpr char DomainAddress[] = "Domain address";
inline constexpr char AddressExample[] = "Exp : 127.0.0.1";
inline constexpr char DomainExample[] = "Exp  : ads.example.com";
inline constexpr char CommentLabel[] = "* Optional Comment or Describe the domain";
inline constexpr char CommentExample[] = "Exp : #This website is prohibited";
inline constexpr char Add[] = "Add Domain/IP to list";
inline constexpr char ListLabel[] = "Mask IP List";
inline constexpr char Remove[] = "Remove IP";
inline constexpr char Save[] = "Save Configuration";
inline constexpr char Reset[] = "Reset";

// What assistive technology calls the fields, after the captions over them.
inline constexpr char AddressName[] = "IP Address";
inline constexpr char CommentName[] = "Optional Comment or Describe the domain";
inline constexpr char ListSearchName[] = "Mask IP List search";

inline constexpr char AddressMissing[] = "IP address must be filled";
inline constexpr char DomainMissing[] = "URL address must be filled";
inline constexpr char AddressInvalid[] = "IP address must be an IPv4 or IPv6 address, like 127.0.0.1";
inline constexpr char DomainInvalid[] =
    "URL address must be a host name without spaces or \"/\", like www.example.com";
inline constexpr char NothingSelected[] = "Can't remove,while listed IP is not selected";
inline constexpr char Saved[] = "STATUS : Your configuration value had been saved";
inline constexpr char ResetQuestion[] =
    "Are sure to reset HOSTS file ?,some blocked IP and domain might lost..";
inline constexpr char ResetCancelled[] = "Reset HOSTS file canceled";
inline constexpr char ResetDone[] =
    "HOSTS file Successfully reset,The old HOSTS had backup as 'hosts.bak'";

// A save the list itself stops; %1 is the entry.
inline constexpr char EntryRefused[] =
    "ERROR : Can't save,this entry is not an address followed by a domain :\n%1";
inline constexpr char ListTooLarge[] = "ERROR : Can't save,the list is larger than a HOSTS file may be";

// A hosts file the list could not be filled from; %1 is the file, %2 says
// why. Neither Save nor Reset may then write over it.
inline constexpr char ReadFailed[] =
    "ERROR : The HOSTS file %1 could not be read (%2). Save Configuration and Reset will leave it as it is.";
inline constexpr char SaveUnread[] = "ERROR : Can't save,the HOSTS file %1 could not be read (%2). It is as it was.";
inline constexpr char ResetUnread[] = "ERROR : Can't reset,the HOSTS file %1 could not be read (%2). It is as it was.";
// The reasons the system does not give itself.
inline constexpr char NotARegularFile[] = "it is not a regular file";
inline constexpr char TooLargeToRead[] = "it is larger than %1 MiB";

// A write that did not happen; %1 says why. Every file is then as it was.
inline constexpr char SaveFailed[] =
    "ERROR : The HOSTS file could not be saved (%1). The HOSTS file and its backup are as they were.";
inline constexpr char ResetFailed[] =
    "ERROR : The HOSTS file could not be reset (%1). The HOSTS file and its backup are as they were.";
// The reasons.
inline constexpr char NoRight[] =
    "you may not write it, and no helper that asks for the administrator's right is installed";
inline constexpr char RightCancelled[] = "the request for the administrator's right was cancelled";
inline constexpr char RightRefused[] = "the administrator's right was not given";
inline constexpr char NotAFile[] = "%1 is not a regular file";
inline constexpr char HelperFailed[] = "the helper failed: %1";
inline constexpr char HelperDidNotRun[] = "the helper could not be run";

// Why a write did not happen, for SaveFailed and ResetFailed.
QString reasonOf(const HostsWriteOutcome &outcome);

} // namespace HostsTexts
