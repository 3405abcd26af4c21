#pragma once

#include "review/ReviewLayout.h"

#include <QWidget>

#include <array>

class ReviewPane;
class Program;

// The review window: four independent browser panes CTL_REVIEW1(0) to (3)
// in a two-by-two grid (0 top left, 1 top right, 2 bottom left, 3 bottom
// right), each loading its start page as the window loads. One per run,
// opened maximised; closing it discards the panes and saves nothing.
class ReviewWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ReviewWindow(Program &program);
    ~ReviewWindow() override;

    ReviewPane *pane(int index) const { return m_panes.at(std::size_t(index)); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void load();

    Program &m_program;
    std::array<ReviewPane *, ReviewPaneCount> m_panes {};
    ReviewPaneRects m_paneUnits {};
};

// Shows the program's review window, loading it first when it is not open;
// a minimised one comes back as it was before.
ReviewWindow *showReview(Program &program);

// Lets the browser windows' "Show WebReview" open the review window.
void registerReviewWindows(Program &program);
