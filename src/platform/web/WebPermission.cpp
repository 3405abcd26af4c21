/*
 * Brings the two permission interfaces of Qt WebEngine down to one Request with an origin, a Kind
 * and a function that takes the answer. follow() connects to the page's signal and builds the
 * Request, with kindOf() translating the engine's type. The remaining functions work on Kind alone
 * and are the same for both Qt versions: the wording, whether an answer is kept, and how a
 * combined request can be settled from answers to its parts.
 */
#include "platform/web/WebPermission.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEnginePermission>
#endif

namespace WebPermission {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

Kind kindOf(QWebEnginePermission::PermissionType type)
{
    using T = QWebEnginePermission::PermissionType;
    switch (type) {
    case T::Notifications: return Kind::Notifications;
    case T::Geolocation: return Kind::Location;
    case T::MediaAudioCapture: return Kind::Microphone;
    case T::MediaVideoCapture: return Kind::Camera;
    case T::MediaAudioVideoCapture: return Kind::CameraAndMicrophone;
    case T::MouseLock: return Kind::MousePointer;
    case T::DesktopVideoCapture: return Kind::Screen;
    case T::DesktopAudioVideoCapture: return Kind::ScreenAndSound;
    case T::ClipboardReadWrite: return Kind::Clipboard;
    case T::LocalFontsAccess: return Kind::LocalFonts;
    // Types without a Kind of their own end up together in Other, which remembered() excludes from
    // being kept.
    default: return Kind::Other;
    }
}

#else

namespace {

// The older interface has no clipboard or font features here, so those two kinds never come from
// it.
Kind kindOf(QWebEnginePage::Feature feature)
{
    switch (feature) {
    case QWebEnginePage::Notifications: return Kind::Notifications;
    case QWebEnginePage::Geolocation: return Kind::Location;
    case QWebEnginePage::MediaAudioCapture: return Kind::Microphone;
    case QWebEnginePage::MediaVideoCapture: return Kind::Camera;
    case QWebEnginePage::MediaAudioVideoCapture: return Kind::CameraAndMicrophone;
    case QWebEnginePage::MouseLock: return Kind::MousePointer;
    case QWebEnginePage::DesktopVideoCapture: return Kind::Screen;
    case QWebEnginePage::DesktopAudioVideoCapture: return Kind::ScreenAndSound;
    }
    return Kind::Other;
}

} // namespace

#endif


// The connection is tied to `context`: it ends when that object is destroyed, and onRequest is not
// called after that.
void follow(QWebEnginePage *page, QObject *context, std::function<void(const Request &)> onRequest)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QObject::connect(page, &QWebEnginePage::permissionRequested, context,
                     [onRequest = std::move(onRequest)](QWebEnginePermission permission) {
                         // The permission is captured by value, so the answer can be given after
                         // the signal handler has returned, for instance once the user has
                         // decided.
                         onRequest({permission.origin(), kindOf(permission.permissionType()),
                                    [permission](bool allowed) {
                                        if (allowed)
                                            permission.grant();
                                        else
                                            permission.deny();
                                    }});
                     });
#else
    QObject::connect(page, &QWebEnginePage::featurePermissionRequested, context,
                     [page = QPointer<QWebEnginePage>(page), onRequest = std::move(onRequest)](
                         const QUrl &origin, QWebEnginePage::Feature feature) {
                         // Here the answer goes back through the page, which may be destroyed
                         // while the question is open. The QPointer is then null and the answer is
                         // dropped.
                         onRequest({origin, kindOf(feature), [page, origin, feature](bool allowed) {
                                        if (page)
                                            page->setFeaturePermission(
                                                origin, feature,
                                                allowed ? QWebEnginePage::PermissionGrantedByUser
                                                        : QWebEnginePage::PermissionDeniedByUser);
                                    }});
                     });
#endif
}

// Each phrase is a verb phrase without subject or full stop, to fit into a longer sentence.
QString text(Kind kind)
{
    switch (kind) {
    case Kind::Notifications: return QStringLiteral("show notifications");
    case Kind::Location: return QStringLiteral("know your location");
    case Kind::Microphone: return QStringLiteral("use your microphone");
    case Kind::Camera: return QStringLiteral("use your camera");
    case Kind::CameraAndMicrophone: return QStringLiteral("use your camera and microphone");
    case Kind::MousePointer: return QStringLiteral("hide and hold the mouse pointer");
    case Kind::Screen: return QStringLiteral("share your screen");
    case Kind::ScreenAndSound: return QStringLiteral("share your screen and its sound");
    case Kind::Clipboard: return QStringLiteral("read and change what you copy");
    case Kind::LocalFonts: return QStringLiteral("see the fonts of this computer");
    // There is no default label, so a compiler that checks enum switches can point out a new Kind
    // without words.
    case Kind::Other: break;
    }
    return QStringLiteral("use a feature of this computer");
}

bool remembered(Kind kind)
{
    return kind != Kind::Other;
}

// ScreenAndSound is not split, so an answer for Screen alone does not count towards it.
QList<Kind> partsOf(Kind kind)
{
    if (kind == Kind::CameraAndMicrophone)
        return {Kind::Camera, Kind::Microphone};
    return {};
}

// With the camera allowed and the microphone refused the result is no; with the camera allowed and
// the microphone not yet answered it is none, and the user has to be asked.
std::optional<bool> answerFromParts(Kind kind, const std::function<std::optional<bool>(Kind)> &answered)
{
    const QList<Kind> parts = partsOf(kind);
    // Without this return a kind that has no parts would pass the loop untouched and come out as
    // allowed.
    if (parts.isEmpty())
        return std::nullopt;
    bool all = true;
    for (Kind part : parts) {
        const std::optional<bool> given = answered(part);
        // One refusal settles the whole request, even if an earlier part is still unanswered.
        if (given && !*given)
            return false;
        all = all && given.has_value();
    }
    return all ? std::optional<bool>(true) : std::nullopt;
}

} // namespace WebPermission
