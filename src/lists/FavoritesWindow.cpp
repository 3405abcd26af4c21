/*
 * Keeps the favourites in the list's entries and writes the whole list back after a change made
 * here. m_unsaved links the steps: a failed rewrite or an address appended from outside sets it,
 * and a rewrite that works clears it. closeEvent tries once more and uses the flag to decide
 * whether closing could lose entries.
 */
#include "lists/FavoritesWindow.h"

#include "store/Identity.h"
#include "lists/ListEntries.h"
#include "lists/ListTexts.h"
#include "lists/SimpleComboBox.h"
#include "platform/desktop/Dialogs.h"
#include "program/Program.h"
#include "store/Settings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

using namespace FavoritesTexts;

FavoritesWindow::FavoritesWindow(Program &program)
    : ListWindow(program, program.favoritesFile(),
                 {"WebFavoritesForm", HeaderCaption, CaptionCount, "WebFavoritesList",
                  ListDesign::favoritesPlaces()})
{
    m_urlAddress = new QLineEdit(QString::fromLatin1(UrlStart), panel());
    place(m_urlAddress, "URL_ADDRESS");
    m_addFromUrl = makeButton("CMD_ADDURL", AddFromUrl);
    m_add = makeButton("CMD_ADDONLY", Add);
    m_remove = makeButton("CMD_REMOVE", Remove);

    connect(m_addFromUrl, &QPushButton::clicked, this, &FavoritesWindow::addFromUrl);
    connect(m_add, &QPushButton::clicked, this, &FavoritesWindow::addOnly);
    connect(m_remove, &QPushButton::clicked, this,
            [this] { m_unsaved = !removeChosen(NothingToRemove, NothingChosen); });
    // Ending at once runs no window's closing steps; the list is saved first.
    connect(&m_program, &Program::aboutToEndNow, this, [this] { m_unsaved = !rewrite(); });

    load();
}

void FavoritesWindow::appendAddress(const QString &address)
{
    entries()->append(address);
    // Nothing is written here, so the flag stays set until a later rewrite succeeds.
    m_unsaved = true;
}

void FavoritesWindow::addFromUrl()
{
    // The start mode's primary browser window, whichever window the user
    // works in; one that is closed has no address to give.
    const qint32 mode = Settings::readLeadingNumber(m_program.registry(), Settings::ExplorerMDI);
    // A mode of 40000 is outside the 16-bit range and ends here with a message; 5 passes, adds no
    // entry, and still leads to the rewrite below.
    if (mode < std::numeric_limits<qint16>::min() || mode > std::numeric_limits<qint16>::max()) {
        tell(QString::fromLatin1(ChoosingFailed));
        return;
    }
    if (mode == 0 || mode == 1) {
        QWidget *window = mode == 0 ? m_program.windows().window(WindowRegistry::Slot::PrimaryExplorer)
                                    : m_program.windows().window(WindowRegistry::Slot::PrimaryMdiChild);
        const auto *box =
            window ? window->findChild<QComboBox *>(QStringLiteral("TXT_NAVIGATEURL")) : nullptr;
        // A null box covers both a closed window and a window without that field.
        if (!box) {
            tell(QString::fromLatin1(ChoosingFailed));
            return;
        }
        entries()->append(box->currentText());
    }
    m_unsaved = !rewrite();
    setCaption();
}

void FavoritesWindow::addOnly()
{
    // One click adds two entries, the address box's text and then the list's edit field, and one
    // rewrite stores both.
    entries()->append(m_urlAddress->text());
    entries()->append(list()->editField()->text());
    m_unsaved = !rewrite();
    setCaption();
}

void FavoritesWindow::closeEvent(QCloseEvent *event)
{
    // The quiet form leaves the telling to the code below, which words it by what would be lost.
    if (rewriteQuietly()) {
        m_unsaved = false;
        event->accept();
        return;
    }
    // The old file stayed whole. What only this list holds goes with the
    // window, unless the user keeps it open.
    if (!m_unsaved) {
        tell(QString::fromLatin1(ListFileTexts::NotSaved).arg(path()));
        event->accept();
        return;
    }
    // A hidden window cannot own the question, so it is then asked without an owner.
    const Dialogs::Answer answer = m_program.dialogs().ask(
        isVisible() ? this : nullptr, QString::fromLatin1(CloseUnsaved).arg(path()),
        QString::fromLatin1(Identity::Title), Dialogs::Icon::Question);
    if (answer == Dialogs::Answer::No) {
        event->ignore();
        // The close may have reached a hidden window; keeping it open must also bring it into
        // view.
        show();
        raise();
        return;
    }
    event->accept();
}
