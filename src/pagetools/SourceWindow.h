#pragma once

#include "pagetools/SourceCodeLayout.h"

#include <QWidget>

class HeaderBand;
class Program;
class QPushButton;
class SourceTextBox;
struct ActivePage;

// The page source window: the markup of a browser window's page as
// editable text, which the user can copy to the clipboard or save as an
// HTML file in the program's folder. One for the whole program; the source
// of another page replaces its text.
class SourceWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows the program's source window, loading it when it is not open,
    // and asks the page for its markup. Without a page or a document the
    // window keeps the text it had.
    static SourceWindow *showSource(Program &program, const ActivePage &page);

    explicit SourceWindow(Program &program);

    QString sourceText() const;
    // The page the text is of; its caption names the saved file.
    QString pageTitle() const { return m_pageTitle; }
    void setSource(const QString &markup, const QString &pageTitle);

    // "&Copy into Memory" and "&Save the code". Saving answers the file
    // written, or empty when it could not be (and the user has been told).
    void copyIntoMemory();
    QString saveTheCode();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void applyGeometry();

    Program &m_program;
    SourceCodeGeometry m_geometry;
    QString m_pageTitle;
    HeaderBand *m_header = nullptr;
    QWidget *m_strip = nullptr;
    QPushButton *m_copyButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    SourceTextBox *m_text = nullptr;
};

// Lets other windows open the source window for their page through the program.
void registerPageToolWindows(Program &program);
