#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The system's hosts file as the hosts-file manager and its privileged
// helper both see it: where it lives, how its entries are read and what
// text may be written to it. Qt Core only, so that the helper shares these
// rules without any window code.

// The folder of the system's own hosts file; the only one the helper writes.
inline constexpr char SystemHostsFolder[] = "/etc";

// Nothing larger is read into the list, written or accepted by the helper.
// Published block lists run to several MiB, so the bound leaves them room.
inline constexpr qsizetype MaxHostsFileBytes = 16 * 1024 * 1024;

// The hosts file and its two backups, all in one folder.
struct HostsPaths
{
    QString hosts;       // "hosts"
    QString saveBackup;  // "hosts.brndl.bak", written before every save
    QString resetBackup; // "hosts.bak", the file as it was before a reset

    static HostsPaths in(const QString &folder);
    friend bool operator==(const HostsPaths &, const HostsPaths &) = default;
};

// The hosts folder for the system folder ("SystemRoot"): below it as the
// system keeps it there, or the system's own folder when there is none.
QString hostsFolderFor(const QString &systemRoot);

// The entries of a hosts file, in file order: every line that is not empty
// and does not begin with "#", exactly as it stands (a line beginning with a
// space is an entry, whatever follows). A line ends at LF, CR or CR LF.
// Bytes that are no UTF-8 and control characters other than tab come back
// as U+FFFD, so nothing read can end a line or hide in it. Pure: any bytes
// give a list.
QStringList readHostsEntries(QByteArrayView bytes);

// The lines as the file holds them, every one ended by CR LF.
QByteArray hostsFileBytes(const QStringList &lines);

// Whether bytes are hosts-file text: at most MaxHostsFileBytes of UTF-8,
// every line ended by LF or CR LF, no control characters but tab, and every
// line blank, a comment, or an address followed by at least one name.
enum class HostsTextFault { None, TooLarge, NotUtf8, ControlCharacter, NotAnEntry, UnendedLine };
struct HostsTextCheck
{
    HostsTextFault fault = HostsTextFault::None;
    qsizetype line = 0; // the first faulty line, counted from 1; 0 for the whole text
    bool ok() const { return fault == HostsTextFault::None; }
};
HostsTextCheck checkHostsText(QByteArrayView bytes);

// Whether a field is written as an address may be: hexadecimal digits, dots
// and colons, with an optional "%" zone (IPv6 scope) of letters, digits,
// "_", "." and "-". Says nothing of whether the address exists.
bool isHostsAddressField(QStringView field);
