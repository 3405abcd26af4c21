# Addresses of the maker's services and other values fixed at build time.
# Each can also be overridden at run time by the environment variable of the
# same name (see src/app/BuildSettings.cpp).
set(BRINDLEMAR_UPDATE_CHECK_URL "http://update.tallowmere.example/l/brindlemar"
    CACHE STRING "Update-check address")
set(BRINDLEMAR_DOWNLOAD_SERVER "http://download.tallowmere.example"
    CACHE STRING "Download server (the updater tool lives under /download/)")
set(BRINDLEMAR_DOWNLOAD_MIRROR "http://mirror.tallowmere.example"
    CACHE STRING "Secondary mirror of the download server")
set(BRINDLEMAR_SHORT_LINK "http://tallowmere.example/l/webdbrindlemar"
    CACHE STRING "Short link written into UPDATE.CFG")
set(BRINDLEMAR_HTTPS_DOWNLOAD_FOLDER "https://download.tallowmere.example/download/"
    CACHE STRING "HTTPS download folder written into UPDATE.CFG")
set(BRINDLEMAR_TRANSLATE_HOST "translate.googleusercontent.com"
    CACHE STRING "Host of the page-translation service")
# A search engine's home page over HTTP, a social network's over HTTPS, a
# web portal's over HTTP and the maker's web site over HTTP.
set(BRINDLEMAR_REVIEW_START_PAGES "http://www.google.com/;https://www.facebook.com/;http://www.yahoo.com/;http://tallowmere.example/"
    CACHE STRING "Start pages of the four review panes, separated by ;")
set(BRINDLEMAR_HOME_PAGE "qrc:/start/index.html"
    CACHE STRING "Default home page written at first run")
set(BRINDLEMAR_SIGNING_PUBLIC_KEY ""
    CACHE STRING "Maker's minisign public key (base64 line of a minisign .pub file); empty: no download is trusted")
set(BRINDLEMAR_UPDATE_MAX_BYTES "268435456"
    CACHE STRING "Largest update package or updater tool downloaded, in bytes")

set(BRINDLEMAR_MAKER_SITE "http://tallowmere.example"
    CACHE STRING "Maker's web site, shown in the about window")
set(BRINDLEMAR_MAKER_BLOG "http://blog.tallowmere.example"
    CACHE STRING "Maker's blog, shown in the about window")
set(BRINDLEMAR_COUNTRY_ARTICLE "https://en.wikipedia.org/wiki/Malaysia"
    CACHE STRING "Encyclopedia article on the country of development")
set(BRINDLEMAR_AUTHOR_PAGES "http://tallowmere.example/author;http://tallowmere.example/author/notes;http://tallowmere.example/author/photos;http://tallowmere.example/author/guestbook"
    CACHE STRING "The author's four personal pages of the old credit window, separated by ;")

configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
