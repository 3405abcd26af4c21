#pragma once

#include "browser/BrowserBody.h"

class QLabel;
class ReviewAddressBox;

// One quarter of the review window: a small browser on the shared browser
// body with its own name label on the toolbar. It differs from the browser
// windows in that it keeps no record of where its page goes (no
// navigateComplete: its address box and name keep their text while links
// move the page on), takes no dropped links, loads the history file into
// its box only when the focus leaves the box, and never closes itself.
// Its window drives it only through the four members below.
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
    ReviewAddressBox *addressBoxVariant() const { return m_address; }

private:
    QLabel *m_name = nullptr;
    ReviewAddressBox *m_address = nullptr;
};

// How a pane's body differs from the browser windows'. New-window requests
// name the primary single browser window as their host in the single-window
// mode and open in a further single window; in the MDI mode the host is a
// new child in the frame, which also takes the request (the primary single
// window would close the frame's primary child as it loads).
BrowserBehaviour reviewPaneBehaviour();
