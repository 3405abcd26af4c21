#pragma once

#include "lists/ListDesign.h"
#include "store/ListFileLines.h"

#include <QString>
#include <QWidget>

class AddressList;
class ListEntries;
class Program;
class QPushButton;
class SimpleComboBox;

// What the favourites and history windows share: the dialog frame with its
// title band, the list of one list file as an edit field over an open list,
// the caption with the number of entries, the rewrite of the file, and the
// opening of an entry in a new browser window. Every
// rewrite first takes in, under the list-file lock, the lines that others
// appended to the file since this window read it, so that none is lost.
class ListWindow : public QWidget
{
    Q_OBJECT
public:
    SimpleComboBox *list() const { return m_list; }
    ListEntries *entries() const { return m_entries; }
    QString path() const;

protected:
    struct Design {
        const char *objectName;
        const char *headerCaption;
        const char *captionCount; // between the title and the number
        const char *listName;
        QList<ListDesign::Place> places;
        // What assistive technology calls the list and its edit field.
        const char *listAccessibleName;
        const char *entryAccessibleName;
    };
    // The window shows and rewrites `list`, which Program owns.
    ListWindow(Program &program, AddressList &list, const Design &design);

    QWidget *panel() const { return m_panel; }
    // A control of the panel at its place.
    void place(QWidget *control, const char *name);
    QPushButton *makeButton(const char *name, const char *text);

    // The load steps: the file's lines into the list, then the caption. A
    // missing file that cannot be made is told only with `tellMaking`.
    void load(bool tellMaking = true);
    // Rewrites the file from the list; tells the user when that fails. With
    // takeInAppended false the file gets the list alone.
    bool rewrite(bool takeInAppended = true);
    // The same without telling the user; `why` gets the reason of a failure.
    bool rewriteQuietly(bool takeInAppended = true, QString *why = nullptr);
    // Appends the text as the file's new last line, then adds it to the
    // list; false, with the reason in `why`, when the file did not take it.
    bool appendToFile(const QString &text, QString *why);
    void setCaption();
    // Removes the chosen entry; says so when the list is empty or nothing
    // is chosen. The file is rewritten in every case; answers whether it was.
    bool removeChosen(const char *nothingToRemove, const char *nothingChosen);
    // Opens the text of the list's edit field, unchanged, in a new browser
    // window of the start mode the setting names now; says `choosingFailed`
    // when the setting is no number or no window could be opened.
    void openEntry(const char *choosingFailed);
    // A message box with the program's title, OK and no icon.
    void tell(const QString &text);

    Program &m_program;

private:
    AddressList &m_file;
    const char *m_captionCount;
    QList<ListDesign::Place> m_places;
    QWidget *m_panel = nullptr;
    ListEntries *m_entries = nullptr;
    SimpleComboBox *m_list = nullptr;
};
