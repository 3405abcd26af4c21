#pragma once

#include <QList>

#include <functional>

class BrowserBody;
class QWidget;

// How a twin shows its body's page alone in its top-level window.
struct FullScreenScene {
    // The window's controls besides the body, hidden while the page fills
    // the screen (those already hidden stay hidden after).
    QList<QWidget *> hidden;
    // Makes the body's place fill the window (true), and puts it back as it
    // was (false).
    std::function<void(bool fill)> arrange;
};

// Shows `body`'s page alone over the whole screen in the body's top-level
// window, as the page asked: the window's controls and the body's own give
// way. Answers whether it did. Another page of the window shown so gives
// way first.
bool showPageFullScreen(BrowserBody *body, const FullScreenScene &scene);
// Puts the window of `body` back as it was before its page filled the
// screen: its state (maximised stays maximised), its controls and the
// body's. Nothing when the page does not fill the screen.
void leavePageFullScreen(BrowserBody *body);
