#pragma once

#include "store/HostsText.h"
#include "store/HostsWrite.h"
#include "hosts/HostsWriter.h"

#include <QDialog>

#include <functional>

class MaskList;
class Program;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The hosts-file manager: lists the entries of the system's hosts file, adds
// entries that block or redirect a domain, removes them, and writes the list
// back (after a backup) or resets the file to its stock lines. The list is
// the working copy; only Save and Reset write, and either tells its success
// only once every file is written.
class HostsManagerWindow : public QDialog
{
    Q_OBJECT
public:
    // `owner` is the window that opened it, which it stays above.
    HostsManagerWindow(Program &program, QWidget *owner);

    const HostsPaths &paths() const { return m_paths; }

private:
    void build();
    void load();
    void readSystemFolder();
    void readHostsFile();

    void addEntry();
    void removeEntry();
    void save();
    void reset(bool ask);
    void write(HostsChange change, const QByteArray &text, const char *failure,
               const std::function<void()> &written);
    void tell(const QString &text);

    Program &m_program;
    HostsWriter m_writer;
    HostsPaths m_paths;
    bool m_writing = false;

    QWidget *m_panel = nullptr;
    QCheckBox *m_localhost = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_domain = nullptr;
    QLineEdit *m_comment = nullptr;
    MaskList *m_list = nullptr;
};
