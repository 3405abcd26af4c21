#pragma once

#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEnginePermission>
#endif

#include <QString>
#include <QUrl>

#include <QList>

#include <functional>
#include <optional>

class QObject;
class QWebEnginePage;

// A site asking to use something of this computer, as the engine puts it:
// Qt 6.8 hands out a QWebEnginePermission to grant or deny, Qt 6.4 names a
// feature that the page is then told about. The difference is kept here;
// the view asks and answers the same on both.
namespace WebPermission {

// What is asked for; also the key of the run's decisions.
enum class Kind {
    Notifications,
    Location,
    Microphone,
    Camera,
    CameraAndMicrophone,
    MousePointer,
    Screen,
    ScreenAndSound,
    Clipboard,
    LocalFonts,
    // Whatever else an engine may ask for: asked each time, as its answer
    // cannot say which of those things it was for.
    Other,
};

// Whether the user's answer is kept for the site for the rest of the run.
bool remembered(Kind kind);

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
Kind kindOf(QWebEnginePermission::PermissionType type);
#endif

struct Request {
    QUrl origin;
    Kind kind = Kind::Other;
    // Gives the engine the user's answer; harmless once the page has gone.
    std::function<void(bool allowed)> answer;
};

// Calls `onRequest` for each request of `page`, while `context` lives.
void follow(QWebEnginePage *page, QObject *context, std::function<void(const Request &)> onRequest);

// What the site wants to do, in the question's words.
QString text(Kind kind);

// What a request for several things asks for one by one: the camera and the
// microphone of a call; nothing for the others.
QList<Kind> partsOf(Kind kind);
// The answer a request for several things already has from the answers for
// its parts, `answered` giving each part's: no when any part was refused,
// yes when every part was allowed, else none yet.
std::optional<bool> answerFromParts(Kind kind, const std::function<std::optional<bool>(Kind)> &answered);

} // namespace WebPermission
