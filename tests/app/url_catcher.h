#pragma once
#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's handler of a URL scheme (QDesktopServices::setUrlHandler) and
// records what the editor asked it to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> seen;
public slots:
    void open(const QUrl& url);
};
