/*
 * Answers every value through one lookup, setting(), which prefers the environment to the text
 * compiled in. Nothing is cached, so a variable changed while the program runs shows at the next
 * call. The two page lists are brought to exactly four entries, with gaps filled from another
 * setting that can itself be overridden.
 */
#include "store/BuildSettings.h"

#include "build_settings.h"

#include <QtGlobal>

namespace {

// A variable that is set but empty still wins, so a value can be blanked from outside; only an
// unset one falls back to the built-in text.
QString setting(const char *name, const char *builtIn)
{
    if (qEnvironmentVariableIsSet(name))
        return qEnvironmentVariable(name);
    return QString::fromUtf8(builtIn);
}

} // namespace

namespace BuildSettings {

QString updateCheckUrl() { return setting("BRINDLEMAR_UPDATE_CHECK_URL", BRINDLEMAR_DEFAULT_UPDATE_CHECK_URL); }
QString downloadServer() { return setting("BRINDLEMAR_DOWNLOAD_SERVER", BRINDLEMAR_DEFAULT_DOWNLOAD_SERVER); }
QString downloadMirror() { return setting("BRINDLEMAR_DOWNLOAD_MIRROR", BRINDLEMAR_DEFAULT_DOWNLOAD_MIRROR); }
QString shortLink() { return setting("BRINDLEMAR_SHORT_LINK", BRINDLEMAR_DEFAULT_SHORT_LINK); }
QString httpsDownloadFolder() { return setting("BRINDLEMAR_HTTPS_DOWNLOAD_FOLDER", BRINDLEMAR_DEFAULT_HTTPS_DOWNLOAD_FOLDER); }
QString translateHost() { return setting("BRINDLEMAR_TRANSLATE_HOST", BRINDLEMAR_DEFAULT_TRANSLATE_HOST); }
QString defaultHomePage() { return setting("BRINDLEMAR_HOME_PAGE", BRINDLEMAR_DEFAULT_HOME_PAGE); }
QString signingPublicKey() { return setting("BRINDLEMAR_SIGNING_PUBLIC_KEY", BRINDLEMAR_DEFAULT_SIGNING_PUBLIC_KEY); }

qint64 updateMaxBytes()
{
    bool ok = false;
    const qint64 bytes = setting("BRINDLEMAR_UPDATE_MAX_BYTES", BRINDLEMAR_DEFAULT_UPDATE_MAX_BYTES)
                             .trimmed()
                             .toLongLong(&ok);
    // Zero, a negative, or a number too large for 64 bits ends here as well, giving 256 << 20 =
    // 268435456.
    return ok && bytes > 0 ? bytes : qint64(256) << 20;
}

QStringList reviewStartPages()
{
    QStringList pages = setting("BRINDLEMAR_REVIEW_START_PAGES", BRINDLEMAR_DEFAULT_REVIEW_START_PAGES)
                            .split(u';');
    // "a;b" becomes a, b and the home page twice; of five addresses the fifth is dropped. An empty
    // piece between two ";" counts as a page and is not filled.
    while (pages.size() < 4)
        pages.append(defaultHomePage());
    return pages.mid(0, 4);
}

QString makerSite() { return setting("BRINDLEMAR_MAKER_SITE", BRINDLEMAR_DEFAULT_MAKER_SITE); }
QString makerBlog() { return setting("BRINDLEMAR_MAKER_BLOG", BRINDLEMAR_DEFAULT_MAKER_BLOG); }
QString countryArticle() { return setting("BRINDLEMAR_COUNTRY_ARTICLE", BRINDLEMAR_DEFAULT_COUNTRY_ARTICLE); }

QStringList authorPages()
{
    QStringList pages = setting("BRINDLEMAR_AUTHOR_PAGES", BRINDLEMAR_DEFAULT_AUTHOR_PAGES).split(u';');
    // A list too short keeps the menu's items: the missing ones open the site.
    while (pages.size() < 4)
        pages.append(makerSite());
    return pages.mid(0, 4);
}

} // namespace BuildSettings
