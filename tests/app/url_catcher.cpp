/*
 * Keeps the URLs it is handed in a list, in the order they come.
 */
#include "url_catcher.h"

void UrlCatcher::open(const QUrl& url) {
    seen << url;
}
