#pragma once

#include "browser/BrowserBody.h"

class QLabel;

// One quarter of the review window: a small browser on the shared browser
// body with its own name label on the toolbar. It has no window part: it
// keeps no record of where its page goes (its address box and name keep
// their text while links move the page on), its caption is its window's,
// and a page that closes itself leaves the pane on a blank page. Its box
// loads the history file only when the focus leaves it for a control other
// than the pane's page, and its view takes no dropped links. Its window
// drives it only through the four members below.
class ReviewPane : public BrowserBody
{
    Q_OBJECT
    Q_PROPERTY(QString SetNavURL READ SetNavURL WRITE setSetNavURL)
    Q_PROPERTY(QString SetReviewName READ SetReviewName WRITE setSetReviewName)
public:
    // The pane lives in `reviewWindow`, which also owns its message boxes.
    ReviewPane(Program &program, QWidget *reviewWindow);
    ~ReviewPane() override;

    // The address box's text; writing it puts the text into the box and
    // navigates to it at once.
    QString SetNavURL() const;
    void setSetNavURL(const QString &New_SetNavURL);
    // The text of the name label LBL_REVIEWNAME, which takes its size.
    QString SetReviewName() const;
    void setSetReviewName(const QString &New_SetReviewName);
    // Lays the pane's controls out over its present size.
    void reviewResize();
    // The pane's view settings: no chrome of its own, silent, no named
    // new-window target, no drops.
    void setAttribWebGUIDefault();

    QLabel *nameLabel() const { return m_name; }

private:
    // What a closing page leaves: a pane cannot close by itself.
    void showBlankPage();

    QLabel *m_name = nullptr;
};
