#pragma once

#include <QString>
#include <QStringList>

// Values fixed when the program is built (the maker's addresses, the default
// home page, the signing key). Each one can be overridden by the environment
// variable of the same name, so tests and deployments can point elsewhere.
namespace BuildSettings {

QString updateCheckUrl();        // BRINDLEMAR_UPDATE_CHECK_URL
QString downloadServer();        // BRINDLEMAR_DOWNLOAD_SERVER
QString downloadMirror();        // BRINDLEMAR_DOWNLOAD_MIRROR
QString shortLink();             // BRINDLEMAR_SHORT_LINK
QString httpsDownloadFolder();   // BRINDLEMAR_HTTPS_DOWNLOAD_FOLDER
QString translateHost();         // BRINDLEMAR_TRANSLATE_HOST
QStringList reviewStartPages();  // BRINDLEMAR_REVIEW_START_PAGES, four addresses split at ';'
QString defaultHomePage();       // BRINDLEMAR_HOME_PAGE
QString signingPublicKey();      // BRINDLEMAR_SIGNING_PUBLIC_KEY
QString makerSite();             // BRINDLEMAR_MAKER_SITE
QString makerBlog();             // BRINDLEMAR_MAKER_BLOG
QString countryArticle();        // BRINDLEMAR_COUNTRY_ARTICLE
QStringList authorPages();       // BRINDLEMAR_AUTHOR_PAGES, four addresses split at ';'
qint64 updateMaxBytes();         // BRINDLEMAR_UPDATE_MAX_BYTES; 256 MiB when not a positive number

} // namespace BuildSettings
